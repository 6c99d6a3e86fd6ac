#include "platform/sockets.h"

#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace corvane::platform {

bool startSocketLibrary() noexcept { return true; }

void stopSocketLibrary() noexcept {}

NativeSocket retainSocket(NativeSocket socket) noexcept {
    if (socket < 0) {
        return kNoSocket;
    }
    const int copy = ::fcntl(static_cast<int>(socket), F_DUPFD_CLOEXEC, 0);
    return copy < 0 ? kNoSocket : copy;
}

void shutdownSocket(NativeSocket retained) noexcept {
    if (retained >= 0) {
        ::shutdown(static_cast<int>(retained), SHUT_RDWR);
    }
}

void releaseSocket(NativeSocket retained) noexcept {
    if (retained >= 0) {
        ::close(static_cast<int>(retained));
    }
}

}  // namespace corvane::platform
