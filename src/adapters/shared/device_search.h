#pragma once
// What the device managers of every adapter do alike with a vendor's device list: reading a listed
// device by index, choosing one by a text that its name contains (setCurDeviceName: the first of
// the listed devices whose name contains the text, byte for byte, is the one), and finding the
// listed entry of the current device.

#include <algorithm>
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "adapters/shared/text.h"
#include "common/log_site.h"

namespace corvane::adapters {

// Devices beyond this many in a list are never considered.
constexpr int kMaxSearchedDevices = 16;
// Size of the name and id buffers that a device read fills.
constexpr std::size_t kDeviceTextBytes = 512;

using DeviceText = std::array<char, kDeviceTextBytes>;

// A listed device as a manager reads it.
struct DeviceEntry {
    DeviceText name{};
    DeviceText id{};
};

// Devices that an operation walks: the listed count, at most kMaxSearchedDevices and never negative.
inline int walkedCount(int count) { return std::clamp(count, 0, kMaxSearchedDevices); }

// Copies at most kDeviceTextBytes - 1 bytes of `text` into a buffer of kDeviceTextBytes and ends it.
void copyDeviceText(char* out, const char* text);

// Name and id of listed device `index` from `collection`, which lists `count` devices.
template <typename Collection>
bool readDevice(Collection* collection, int count, unsigned index, char* name, char* id) {
    if (collection == nullptr || count <= 0 || index >= static_cast<unsigned>(count)) {
        return false;
    }
    return collection->getDevice(static_cast<int>(index), name, id) == 0;
}

// Selects listed device `index` of `manager` by its id, once the manager could read it; true when
// `select` answered 0.
template <typename Manager, typename Select>
bool selectByIndex(Manager& manager, unsigned index, Select select) {
    DeviceEntry entry;
    if (!manager.getDevice(index, entry.name.data(), entry.id.data())) {
        return false;
    }
    return select(entry.id.data()) == 0;
}

// Reads listed device `index` into a name and an id buffer of kDeviceTextBytes each; false when
// it cannot.
using DeviceReader = std::function<bool(unsigned index, char* name, char* id)>;
// Makes the device with this id the current one; the vendor's result, 0 for success.
using DeviceSelector = std::function<int(const char* id)>;

// The id of the first of the first `count` devices (at most kMaxSearchedDevices) whose name
// contains `text`; nothing when none does. A null text is empty and so matches the first device
// that can be read.
std::optional<std::string> findDeviceIdByName(int count, const char* text, const DeviceReader& read);

// The first of the first `count` devices whose id is `id`, read through `read`; `onOther` sees each
// device read before it. Nothing when none is.
std::optional<DeviceEntry> findDeviceById(int count, const char* id, const DeviceReader& read,
                                          const std::function<void(const DeviceEntry&)>& onOther = {});

// How getCurDeviceInfo words what it found: the texts before the name and before the id, and
// whether each other device read on the way is logged too.
struct CurrentDeviceWords {
    std::string_view name;
    std::string_view id;
    bool logOthers = false;
};

// getCurDeviceInfo of the managers that answer it: the first of the first `count` devices whose id
// is `currentId`, its name and id copied into the caller's buffers of kDeviceTextBytes and logged.
bool describeCurrentDevice(const char* currentId, int count, const DeviceReader& read, char* name, char* id,
                           const CurrentDeviceWords& words, corvane::log::Site site = LOG_SITE());

// The same for `manager`'s own current device (getCurDeviceID) among its first `count` devices
// (getDevice).
template <typename Manager>
bool describeCurrentDeviceOf(Manager& manager, int count, char* name, char* id,
                             const CurrentDeviceWords& words, corvane::log::Site site = LOG_SITE()) {
    DeviceText current{};
    if (!manager.getCurDeviceID(current.data())) {
        return false;
    }
    return describeCurrentDevice(
        current.data(), count,
        [&manager](unsigned index, char* found, char* foundId) {
            return manager.getDevice(index, found, foundId);
        },
        name, id, words, site);
}

// Finds the device as above and selects it, then logs `label` followed by the text and "result"
// followed by the selector's result (-1 when nothing matched). True exactly when that result is 0.
bool selectDeviceByName(std::string_view label, const char* text, int count, const DeviceReader& read,
                        const DeviceSelector& select, corvane::log::Site site = LOG_SITE());

}  // namespace corvane::adapters
