#pragma once
// Keeps signals that the library's own I/O raises away from the host process.

namespace corvane::platform {

// While it lives, a write to a connection that the peer has closed does not raise SIGPIPE for the
// calling thread; on destruction a SIGPIPE raised meanwhile is consumed and the thread's signal mask
// is restored. Create it on the thread that does the I/O. Does nothing where there is no SIGPIPE.
class BrokenPipeGuard {
  public:
    BrokenPipeGuard() noexcept;
    ~BrokenPipeGuard();
    BrokenPipeGuard(const BrokenPipeGuard&) = delete;
    BrokenPipeGuard& operator=(const BrokenPipeGuard&) = delete;

  private:
    bool m_wasBlocked = false;  // the thread already blocked SIGPIPE
    bool m_wasPending = false;  // a SIGPIPE was pending before: not ours to consume
};

}  // namespace corvane::platform
