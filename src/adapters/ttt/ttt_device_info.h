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

// The rest of getCurDeviceInfo: the current device (`current`, into a buffer as the vendor wrote
// it) among the `count()` that `listed` reads. The current device is read first, so that the list
// is not refreshed when it cannot be.
template <typename Current, typename Count>
bool describeCurrentOf(Current current, Count count, const corvane::adapters::DeviceReader& listed,
                       char* name, char* id, const corvane::adapters::CurrentDeviceWords& words,
                       corvane::log::Site site = LOG_SITE()) {
    corvane::adapters::DeviceText currentId{};
    if (!current(currentId)) {
        return false;
    }
    return corvane::adapters::describeCurrentDevice(currentId, count(), listed, name, id, words, site);
}

// The current device of the microphone and speaker managers, as the vendor wrote it: the vendor's
// current device of `devices`, else the listed default that `listed` reads.
inline bool currentOrDefault(AudioDevices& devices, const corvane::adapters::DeviceReader& listed,
                             corvane::adapters::DeviceText& id) {
    if (!devices) {
        return false;
    }
    if (devices.vendorCurrentId(id) == 0) {
        return true;
    }
    corvane::adapters::DeviceEntry fallback;
    if (!listed(TTTRtc::DEFAULT_DEVICE_INDEX, fallback)) {
        return false;
    }
    id = fallback.id;
    return true;
}

}  // namespace rtc::ttt_devices
