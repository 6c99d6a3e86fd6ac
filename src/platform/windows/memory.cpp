#include <windows.h>

#include "platform/platform.h"

namespace corvane::platform {

std::optional<MemoryStatus> memoryStatus() noexcept {
    MEMORYSTATUSEX status{};
    status.dwLength = sizeof(status);
    if (!GlobalMemoryStatusEx(&status)) {
        return std::nullopt;
    }
    return MemoryStatus{.loadPercent = status.dwMemoryLoad, .totalPhysical = status.ullTotalPhys};
}

}  // namespace corvane::platform
