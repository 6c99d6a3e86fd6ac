#include <sys/sysinfo.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/platform.h"

namespace corvane::platform {

// The first line of /proc/stat counts clock ticks of all processors since boot.
std::optional<SystemTimes> systemTimes() noexcept {
    try {
        std::ifstream stat("/proc/stat");
        std::string label;
        std::uint64_t user = 0, nice = 0, system = 0, idle = 0, ioWait = 0, irq = 0, softIrq = 0, steal = 0;
        if (!(stat >> label >> user >> nice >> system >> idle >> ioWait >> irq >> softIrq) ||
            label != "cpu") {
            return std::nullopt;
        }
        stat >> steal;  // absent on old kernels
        const long ticksPerSecond = ::sysconf(_SC_CLK_TCK);
        if (ticksPerSecond <= 0) {
            return std::nullopt;
        }
        const std::uint64_t unitsPerTick = 10'000'000U / static_cast<std::uint64_t>(ticksPerSecond);
        const std::uint64_t idleTicks = idle + ioWait;
        return SystemTimes{.idle = idleTicks * unitsPerTick,
                           .kernel = (system + irq + softIrq + steal + idleTicks) * unitsPerTick,
                           .user = (user + nice) * unitsPerTick};
    } catch (...) {
        return std::nullopt;
    }
}

// Memory in use is what the kernel could not hand out without swapping (MemAvailable).
std::optional<MemoryStatus> memoryStatus() noexcept {
    try {
        std::ifstream info("/proc/meminfo");
        std::string line;
        std::uint64_t totalKb = 0;
        std::uint64_t availableKb = 0;
        bool haveAvailable = false;
        while (std::getline(info, line)) {
            std::istringstream fields(line);
            std::string key;
            std::uint64_t value = 0;
            if (!(fields >> key >> value)) {
                continue;
            }
            if (key == "MemTotal:") {
                totalKb = value;
            } else if (key == "MemAvailable:") {
                availableKb = value;
                haveAvailable = true;
            }
        }
        if (totalKb == 0 || !haveAvailable) {
            struct sysinfo system {};
            if (::sysinfo(&system) != 0 || system.totalram == 0) {
                return std::nullopt;
            }
            totalKb = static_cast<std::uint64_t>(system.totalram) * system.mem_unit / 1024U;
            availableKb =
                static_cast<std::uint64_t>(system.freeram + system.bufferram) * system.mem_unit / 1024U;
        }
        availableKb = std::min(availableKb, totalKb);
        return MemoryStatus{
            .loadPercent = static_cast<std::uint32_t>((totalKb - availableKb) * 100U / totalKb),
            .totalPhysical = totalKb * 1024U,
        };
    } catch (...) {
        return std::nullopt;
    }
}

}  // namespace corvane::platform
