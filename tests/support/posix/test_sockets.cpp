/*
 * Wraps POSIX stream sockets on the loopback address for the test server and its clients. A
 * failure to listen, accept or connect comes back as kNoSocket, while sendSome and receiveSome
 * pass on the system's count, which is negative on error.
 */
#include "support/test_sockets.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace corvane::test::sockets {
namespace {

constexpr int kBacklog = 64;

sockaddr_in loopbackAddress(int port) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    return address;
}

int native(Socket socket) { return static_cast<int>(socket); }

}  // namespace

Socket listenOnLoopback(int& port) {
    // Close-on-exec keeps a program started meanwhile from inheriting the socket and holding it
    // open after it is closed here.
    const int listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    // Port 0 lets the system pick a free port, which getsockname then reports, so servers running
    // at once do not collide.
    sockaddr_in address = loopbackAddress(0);
    socklen_t length = sizeof address;
    if (listener < 0 || ::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(listener, kBacklog) != 0 ||
        ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        closeSocket(listener);
        return kNoSocket;
    }
    port = ntohs(address.sin_port);
    return listener;
}

Socket acceptConnection(Socket listener) {
    const int socket = ::accept4(native(listener), nullptr, nullptr, SOCK_CLOEXEC);
    return socket < 0 ? kNoSocket : socket;
}

Socket connectToLoopback(int port) {
    const int socket = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const sockaddr_in address = loopbackAddress(port);
    if (socket < 0 || ::connect(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        closeSocket(socket);
        return kNoSocket;
    }
    return socket;
}

// POSIX sockets need no start.
void startSockets() {}

long sendSome(Socket socket, const char* data, std::size_t size) {
    // MSG_NOSIGNAL turns a write to a closed peer into an EPIPE error instead of a SIGPIPE.
    return ::send(native(socket), data, size, MSG_NOSIGNAL);
}

long receiveSome(Socket socket, char* buffer, std::size_t size) {
    return ::recv(native(socket), buffer, size, 0);
}

// Ends a recv that is blocked in another thread but leaves the descriptor open, so it must still
// be closed with closeSocket.
void shutdownBoth(Socket socket) {
    if (socket != kNoSocket) {
        ::shutdown(native(socket), SHUT_RDWR);
    }
}

void closeSocket(Socket socket) {
    if (socket != kNoSocket) {
        ::close(native(socket));
    }
}

}  // namespace corvane::test::sockets
