#include <algorithm>
#include <array>
#include <cstring>
#include <mutex>

#include "diagnostics/system/system_info.h"

namespace {

constexpr std::uint32_t kHighestExtendedLeaf = 0x80000000;
constexpr std::uint32_t kFirstBrandLeaf = 0x80000002;
constexpr std::uint32_t kLastBrandLeaf = 0x80000004;

struct SharedCpuLoad {
    std::mutex mutex;  // guards state
    corvane::system::CpuLoadState state;
};

SharedCpuLoad& sharedCpuLoad() {
    static SharedCpuLoad* const shared = new SharedCpuLoad;  // read until the process ends
    return *shared;
}

}  // namespace

namespace corvane::system {

double cpuLoadSince(CpuLoadState& state, const std::optional<platform::SystemTimes>& now) {
    if (now) {
        const std::uint64_t idle = now->idle - state.previous.idle;
        const std::uint64_t total = (now->kernel - state.previous.kernel) + (now->user - state.previous.user);
        state.previous = *now;
        if (total != 0) {
            const double busy = static_cast<double>(total) - static_cast<double>(idle);
            state.lastLoad = static_cast<float>(busy * 100.0 / static_cast<double>(total));
        }
    }
    return std::clamp(static_cast<double>(state.lastLoad), 0.0, 100.0);
}

}  // namespace corvane::system

std::string getCpuBrand() {
    namespace platform = corvane::platform;
    if (platform::cpuid(kHighestExtendedLeaf).eax < kLastBrandLeaf) {
        return {};
    }
    constexpr std::size_t kBrandLength = 48;  // three leaves of four 4-byte registers
    std::array<char, kBrandLength + 1> brand{};
    std::size_t offset = 0;
    for (std::uint32_t leaf = kFirstBrandLeaf; leaf <= kLastBrandLeaf; ++leaf) {
        const platform::CpuidRegisters r = platform::cpuid(leaf);
        for (const std::uint32_t word : {r.eax, r.ebx, r.ecx, r.edx}) {
            std::memcpy(brand.data() + offset, &word, sizeof word);
            offset += sizeof word;
        }
    }
    return brand.data();
}

double getCpuUsage() {
    SharedCpuLoad& shared = sharedCpuLoad();
    const std::optional<corvane::platform::SystemTimes> now = corvane::platform::systemTimes();
    const std::lock_guard lock(shared.mutex);
    return corvane::system::cpuLoadSince(shared.state, now);
}
