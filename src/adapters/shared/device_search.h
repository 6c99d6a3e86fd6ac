#pragma once
// What the device managers of every adapter do alike with a vendor's device list: reading a listed
// device by index, choosing one by a text that its name contains (setCurDeviceName: the first of
// the listed devices whose name contains the text, byte for byte, is the one), and finding the
// listed entry of the current device. Listed devices are read as the engine wrote them
// (device_text.h); one whose id is known only in part is never chosen or found.

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "adapters/shared/device_text.h"
#include "adapters/shared/text.h"
#include "common/log_site.h"

namespace corvane::adapters {

// Devices beyond this many in a list are never considered.
constexpr int kMaxSearchedDevices = 16;

// Devices that an operation walks: the listed count, at most kMaxSearchedDevices and never negative.
inline int walkedCount(int count) { return std::clamp(count, 0, kMaxSearchedDevices); }

// Listed device `index` of `collection`, which lists `count` devices, as the engine wrote it.
template <typename Collection>
bool readDevice(Collection* collection, int count, unsigned index, DeviceEntry& entry) {
    if (collection == nullptr || count <= 0 || index >= static_cast<unsigned>(count)) {
        return false;
    }
    return collection->getDevice(static_cast<int>(index), entry.name.data(), entry.id.data()) == 0;
}

// Reads listed device `index` as the engine wrote it; false when it cannot.
using DeviceReader = std::function<bool(unsigned index, DeviceEntry& entry)>;
// Makes the device with this id the current one; the vendor's result, 0 for success.
using DeviceSelector = std::function<int(const char* id)>;

// Selects listed device `index`, read through `read`, by its id; false without calling `select`
// when the device cannot be read or its id is known only in part. True when `select` answered 0.
bool selectByIndex(unsigned index, const DeviceReader& read, const DeviceSelector& select);

// The id of the first of the first `count` devices (at most kMaxSearchedDevices) whose name
// contains `text`; nothing when none does, or when that device's id is known only in part (it
// cannot be selected, and no other device is chosen in its place). A null text is empty and so
// matches the first device that can be read.
std::optional<std::string> findDeviceIdByName(int count, const char* text, const DeviceReader& read);

// The first of the first `count` devices whose id is `id`, read through `read`; `onOther` sees each
// device read before it. Nothing when none is.
std::optional<DeviceEntry> findDeviceById(int count, std::string_view id, const DeviceReader& read,
                                          const std::function<void(const DeviceEntry&)>& onOther = {});

// How getCurDeviceInfo words what it found: the texts before the name and before the id, and
// whether each other device read on the way is logged too.
struct CurrentDeviceWords {
    std::string_view name;
    std::string_view id;
    bool logOthers = false;
};

// getCurDeviceInfo of the managers that answer it: the first of the first `count` devices whose id
// is `current`, the current device's id as the engine wrote it, its name and id copied into the
// caller's buffers of kDeviceTextBytes and logged. False, with nothing read, when the current id
// is known only in part.
bool describeCurrentDevice(const DeviceText& current, int count, const DeviceReader& read, char* name,
                           char* id, const CurrentDeviceWords& words, corvane::log::Site site = LOG_SITE());

// Finds the device as above and selects it, then logs `label` followed by the text and "result"
// followed by the selector's result (-1 when nothing was selected). True exactly when that result
// is 0.
bool selectDeviceByName(std::string_view label, const char* text, int count, const DeviceReader& read,
                        const DeviceSelector& select, corvane::log::Site site = LOG_SITE());

}  // namespace corvane::adapters
