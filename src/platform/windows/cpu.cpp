#include <windows.h>

#include <intrin.h>

#include <array>

#include "platform/platform.h"

namespace corvane::platform {

namespace {

std::array<int, 4> cpuidRaw(std::uint32_t leaf) noexcept {
    std::array<int, 4> registers{};
    __cpuid(registers.data(), static_cast<int>(leaf));
    return registers;
}

std::uint64_t ticks(const FILETIME& time) noexcept {
    return (static_cast<std::uint64_t>(time.dwHighDateTime) << 32U) | time.dwLowDateTime;
}

}  // namespace

CpuidRegisters cpuid(std::uint32_t leaf) noexcept {
    // A leaf above the highest of its range (basic or extended) answers with unrelated data.
    const std::uint32_t rangeStart = leaf & 0x80000000U;
    if (static_cast<std::uint32_t>(cpuidRaw(rangeStart)[0]) < leaf) {
        return {};
    }
    const auto registers = cpuidRaw(leaf);
    return {.eax = static_cast<std::uint32_t>(registers[0]),
            .ebx = static_cast<std::uint32_t>(registers[1]),
            .ecx = static_cast<std::uint32_t>(registers[2]),
            .edx = static_cast<std::uint32_t>(registers[3])};
}

std::optional<SystemTimes> systemTimes() noexcept {
    FILETIME idle{};
    FILETIME kernel{};
    FILETIME user{};
    if (!GetSystemTimes(&idle, &kernel, &user)) {
        return std::nullopt;
    }
    return SystemTimes{.idle = ticks(idle), .kernel = ticks(kernel), .user = ticks(user)};
}

}  // namespace corvane::platform
