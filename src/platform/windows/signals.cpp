#include "platform/signals.h"

namespace corvane::platform {

// Windows has no SIGPIPE: a write to a closed connection fails with an error code only.
BrokenPipeGuard::BrokenPipeGuard() noexcept = default;

BrokenPipeGuard::~BrokenPipeGuard() = default;

}  // namespace corvane::platform
