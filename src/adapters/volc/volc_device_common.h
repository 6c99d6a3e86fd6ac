#pragma once
// What the three device managers of engine type 8 share: the virtual audio plug-in device that
// they never pick, and the reading of the vendor's current device.

#include <cstring>

#include "adapters/shared/device_search.h"

namespace rtc::volc_devices {

using corvane::adapters::copyDeviceText;
using corvane::adapters::copyReadEntry;
using corvane::adapters::copyReadText;
using corvane::adapters::DeviceEntry;
using corvane::adapters::DeviceText;
using corvane::adapters::engineText;
using corvane::adapters::isId;
using corvane::adapters::orEmpty;
using corvane::adapters::wholeId;

// A virtual audio plug-in device that some machines list; never selected.
constexpr const char* kPluginDeviceId = "TRTCAudioPluginDevice_UID";
constexpr const char* kAlreadyCurrent = "The device you want to set up is already working well";
// A device-manager operation whose 0 means success answers this without a vendor manager.
constexpr int kNoVendorManager = -1;

// The current device's id through `read` (the manager's own reading of it), as the vendor wrote
// it; empty when it cannot be read.
template <typename Read>
DeviceText currentDeviceId(Read read) {
    DeviceText current{};
    if (!read(current)) {
        current.fill('\0');
    }
    return current;
}

// Two ids that the engine hands over as zero-terminated texts, such as those of its device events.
inline bool sameId(const char* a, const char* b) { return std::strcmp(orEmpty(a), orEmpty(b)) == 0; }

}  // namespace rtc::volc_devices
