#include "diagnostics/system/system_info.h"

double getMemoryLoad() {
    const auto status = corvane::platform::memoryStatus();
    return status ? static_cast<double>(status->loadPercent) : 0.0;
}

int getTotalMemoryMB() {
    const auto status = corvane::platform::memoryStatus();
    return status ? static_cast<int>(status->totalPhysical / 1024 / 1024) : 0;
}

int getTotalMemoryKB() {
    const auto status = corvane::platform::memoryStatus();
    return status ? static_cast<int>(static_cast<std::uint32_t>(status->totalPhysical / 1024)) : 0;
}

int getAudioPermission() { return 1; }

int getVideoPermission() { return 1; }
