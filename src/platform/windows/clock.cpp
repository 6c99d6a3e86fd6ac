#include <windows.h>

#include <ctime>

#include "platform/platform.h"

namespace corvane::platform {

std::uint64_t currentThreadId() noexcept { return GetCurrentThreadId(); }

std::uint32_t tickCount() noexcept { return GetTickCount(); }

std::tm localTime(std::int64_t seconds) noexcept {
    // The 64-bit form: time_t has 32 bits on 32-bit Windows.
    const __time64_t time = seconds;
    std::tm local{};
    _localtime64_s(&local, &time);
    return local;
}

}  // namespace corvane::platform
