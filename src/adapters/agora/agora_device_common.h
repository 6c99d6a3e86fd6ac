#pragma once
// What the three device managers of engine type 1 do alike: their failure texts, the index check
// of a device read and the selection by index.

#include <algorithm>
#include <array>

#include "adapters/shared/device_search.h"
#include "agora/rtc_engine.h"

namespace rtc::agora_devices {

constexpr const char* kNoDeviceManager = "m_ptrDeviceManager == NULL || m_ptrDeviceManager->get() == NULL";
constexpr const char* kNoDeviceManagerForMute = "m_ptrDeviceManager == NULL || *m_ptrDeviceManager == NULL";
constexpr const char* kNoCollection = "m_lpCollection == NULL";

// A device-manager operation whose 0 means success answers this without a vendor manager.
constexpr int kNoVendorManager = -1;
constexpr int kVolumeReadFailed = -1;

using DeviceText = std::array<char, agora::rtc::kMaxDeviceIdLength>;

// Devices that an operation walks: the listed count, at most 16 and never negative.
inline int walkedCount(int count) {
    return std::clamp(count, 0, corvane::adapters::kMaxSearchedDevices);
}

// Name and id of listed device `index` from `collection`, which lists `count` devices.
template <typename Collection>
bool readDevice(Collection* collection, int count, unsigned index, char* name, char* id) {
    if (collection == nullptr || count <= 0 || index >= static_cast<unsigned>(count)) {
        return false;
    }
    return collection->getDevice(static_cast<int>(index), name, id) == 0;
}

// Selects listed device `index` of `manager` by its id, once the manager could read it.
template <typename Manager, typename Select>
bool selectByIndex(Manager& manager, unsigned index, Select select) {
    DeviceText name{};
    DeviceText id{};
    if (!manager.getDevice(index, name.data(), id.data())) {
        return false;
    }
    return select(id.data()) == 0;
}

inline const char* orEmpty(const char* text) {
    return text != nullptr ? text : "";
}

}  // namespace rtc::agora_devices
