#include "platform/signals.h"

#include <pthread.h>
#include <signal.h>
#include <time.h>

#include <cerrno>

namespace corvane::platform {
namespace {

sigset_t brokenPipeSet() noexcept {
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGPIPE);
    return set;
}

}  // namespace

BrokenPipeGuard::BrokenPipeGuard() noexcept {
    const sigset_t brokenPipe = brokenPipeSet();
    sigset_t previous;
    sigemptyset(&previous);
    pthread_sigmask(SIG_BLOCK, &brokenPipe, &previous);
    m_wasBlocked = sigismember(&previous, SIGPIPE) == 1;
    sigset_t pending;
    sigemptyset(&pending);
    m_wasPending = sigpending(&pending) == 0 && sigismember(&pending, SIGPIPE) == 1;
}

BrokenPipeGuard::~BrokenPipeGuard() {
    const sigset_t brokenPipe = brokenPipeSet();
    if (!m_wasPending) {
        const timespec noWait{};
        while (sigtimedwait(&brokenPipe, nullptr, &noWait) == -1 && errno == EINTR) {
        }
    }
    if (!m_wasBlocked) {
        pthread_sigmask(SIG_UNBLOCK, &brokenPipe, nullptr);
    }
}

}  // namespace corvane::platform
