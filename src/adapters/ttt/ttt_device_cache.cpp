#include "adapters/ttt/ttt_device_cache.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include "adapters/shared/device_search.h"
#include "common/log.h"

namespace rtc::ttt_devices {

namespace {

using corvane::adapters::DeviceEntry;

void store(const DeviceEntry& device, int entry, TTTDeviceTexts& names, TTTDeviceTexts& ids) {
    const auto slot = static_cast<std::size_t>(entry);
    std::memcpy(names[slot].data(), device.name.data(), device.name.size());
    std::memcpy(ids[slot].data(), device.id.data(), device.id.size());
}

bool readDevice(TTTRtc::IAudioDeviceCollection& collection, int index, DeviceEntry& device) {
    if (collection.getDevice(index, device.name.data(), device.id.data()) != 0) {
        return false;
    }
    device.name.back() = '\0';
    device.id.back() = '\0';
    return true;
}

}  // namespace

int refreshDeviceTexts(TTTRtc::IAudioDeviceCollection& collection, ExcludedName excluded, TTTDeviceTexts& names,
                       TTTDeviceTexts& ids, corvane::log::Site site) {
    constexpr int kMaxEntries = static_cast<int>(kMaxDeviceInfoCount);
    const int available = std::min(collection.getCount(), kMaxEntries);
    int count = 0;
    DeviceEntry fallback;
    const bool haveDefault = readDevice(collection, TTTRtc::DEFAULT_DEVICE_INDEX, fallback);
    if (haveDefault) {
        store(fallback, count++, names, ids);  // the name filter does not apply to the default
    }
    for (int index = 0; index < available && count < kMaxEntries; ++index) {
        DeviceEntry device;
        if (!readDevice(collection, index, device) || excluded(device.name.data())) {
            continue;
        }
        if (haveDefault && std::string_view(device.id.data()) == fallback.id.data()) {
            continue;  // listed already, first
        }
        store(device, count++, names, ids);
        LOG_AT(site, corvane::log::Level::Info) << "deviceName:" << device.name.data() << " deviceID:" << device.id.data();
    }
    return count;
}

bool readListedDevice(TTTRtc::IAudioDeviceCollection& collection, int count, const TTTDeviceTexts& names,
                      const TTTDeviceTexts& ids, unsigned index, char* name, char* id) {
    if (count > 0 && index < static_cast<unsigned>(count)) {
        std::memcpy(name, names[index].data(), names[index].size());
        std::memcpy(id, ids[index].data(), ids[index].size());
        return true;
    }
    return collection.getDevice(static_cast<int>(index), name, id) == 0;
}

}  // namespace rtc::ttt_devices
