#pragma once
// What all three device managers of engine type 7 answer alike about their current device:
// getCurDeviceID of the microphone and speaker managers, and getCurDeviceInfo.

#include "adapters/shared/device_search.h"
#include "adapters/ttt/ttt_audio_devices.h"
#include "common/log.h"

namespace rtc::ttt_devices {

// Logged by getCurDeviceInfo of the managers that name a missing buffer.
constexpr const char* kNullBuffers = "deviceName or deviceID is nullptr.";

// The checks that open getCurDeviceInfo: both buffers given, else `nullBuffers` at ERROR when it
// is not null; then a vendor manager, else kNoDeviceManager at INFO.
inline bool canDescribe(bool hasManager, const char* name, const char* id, const char* nullBuffers,
                        corvane::log::Site site = LOG_SITE()) {
    if (name == nullptr || id == nullptr) {
        if (nullBuffers != nullptr) {
            LOG_AT(site, corvane::log::Level::Error) << nullBuffers;
        }
        return false;
    }
    if (!hasManager) {
        LOG_AT(site, corvane::log::Level::Info) << kNoDeviceManager;
        return false;
    }
    return true;
}

// The rest of getCurDeviceInfo: `manager`'s current device (getCurDeviceID) among the `count()`
// it lists (getDevice). The current device is read first, so that the list is not refreshed when
// it cannot be.
template <typename Manager, typename Count>
bool describeCurrentOf(Manager& manager, Count count, char* name, char* id,
                       const corvane::adapters::CurrentDeviceWords& words,
                       corvane::log::Site site = LOG_SITE()) {
    corvane::adapters::DeviceText current{};
    if (!manager.getCurDeviceID(current.data())) {
        return false;
    }
    return corvane::adapters::describeCurrentDevice(
        current.data(), count(),
        [&manager](unsigned index, char* found, char* foundId) {
            return manager.getDevice(index, found, foundId);
        },
        name, id, words, site);
}

// getCurDeviceID of the microphone and speaker managers: the vendor's current device of `devices`,
// else `manager`'s listed default.
template <typename Manager>
bool currentOrDefaultId(Manager& manager, AudioDevices& devices, char* id) {
    if (id == nullptr || !devices) {
        return false;
    }
    if (devices.vendorCurrentId(id) == 0) {
        return true;
    }
    corvane::adapters::DeviceText name{};
    return manager.getDevice(TTTRtc::DEFAULT_DEVICE_INDEX, name.data(), id);
}

}  // namespace rtc::ttt_devices
