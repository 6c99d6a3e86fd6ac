#include "adapters/ttt/ttt_audio_devices.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include "adapters/shared/device_search.h"
#include "common/log.h"

namespace rtc::ttt_devices {

namespace {

using corvane::adapters::DeviceEntry;
using corvane::adapters::engineText;

constexpr int kVolumeReadFailed = -1;

bool readEntry(TTTRtc::IAudioDeviceCollection& collection, int index, DeviceEntry& device) {
    return collection.getDevice(index, device.name.data(), device.id.data()) == 0;
}

}  // namespace

int readVolume(int result, int volume, const char* failure, corvane::log::Site site) {
    if (result == 0) {
        return volume;
    }
    LOG_AT(site, corvane::log::Level::Info) << failure;
    return kVolumeReadFailed;
}

AudioDevices::AudioDevices(TTTRtc::IRtcEngine* engine, const Side& side) : m_side(side) {
    if (m_manager.queryInterface(engine, TTTRtc::IID_AUDIO_DEVICE_MANAGER)) {
        m_collection = (m_manager.get()->*m_side.enumerate)();
    }
    if (m_collection == nullptr) {
        m_manager.reset();
    }
}

AudioDevices::~AudioDevices() {
    if (m_collection != nullptr) {
        m_collection->release();
    }
}

int AudioDevices::refresh(corvane::log::Site site) {
    if (m_collection == nullptr) {
        return m_count = 0;
    }
    constexpr int kMaxEntries = static_cast<int>(kMaxDeviceInfoCount);
    const int available = std::min(m_collection->getCount(), kMaxEntries);
    const auto store = [this](const DeviceEntry& device) {
        const auto slot = static_cast<std::size_t>(m_count++);
        std::memcpy(m_names[slot].data(), device.name.data(), device.name.size());
        std::memcpy(m_ids[slot].data(), device.id.data(), device.id.size());
    };
    m_count = 0;
    DeviceEntry fallback;
    const bool haveDefault = readEntry(*m_collection, TTTRtc::DEFAULT_DEVICE_INDEX, fallback);
    if (haveDefault) {
        store(fallback);  // the name filter does not apply to the default
    }
    for (int index = 0; index < available && m_count < kMaxEntries; ++index) {
        DeviceEntry device;
        if (!readEntry(*m_collection, index, device) || m_side.excluded(engineText(device.name))) {
            continue;
        }
        if (haveDefault && engineText(device.id) == engineText(fallback.id)) {
            continue;  // listed already, first: the vendor wrote the same id for both
        }
        store(device);
        LOG_AT(site, corvane::log::Level::Info)
            << "deviceName:" << engineText(device.name) << " deviceID:" << engineText(device.id);
    }
    return m_count;
}

bool AudioDevices::device(unsigned index, int count, DeviceEntry& device) {
    if (m_collection == nullptr) {
        return false;
    }
    if (index < static_cast<unsigned>(count)) {
        device = entry(index);
        return true;
    }
    return readEntry(*m_collection, static_cast<int>(index), device);
}

DeviceEntry AudioDevices::entry(unsigned index) const { return {.name = m_names[index], .id = m_ids[index]}; }

int AudioDevices::vendorCurrentId(corvane::adapters::DeviceText& id) {
    return m_manager ? (m_manager.get()->*m_side.current)(id.data()) : kNoVendorManager;
}

bool AudioDevices::selectIndex(unsigned index, int count) {
    if (!m_manager || index >= static_cast<unsigned>(count) || !corvane::adapters::wholeId(m_ids[index])) {
        return false;
    }
    return (m_manager.get()->*m_side.select)(m_ids[index].data()) == 0;
}

bool AudioDevices::selectName(const char* name, int count, corvane::log::Site site) {
    return corvane::adapters::selectDeviceByName(
        m_side.nameLabel, name, count,
        [this, count](unsigned index, DeviceEntry& found) {
            if (index >= static_cast<unsigned>(count)) return false;
            found = entry(index);
            return true;
        },
        [this](const char* id) { return (m_manager.get()->*m_side.select)(id); }, site);
}

}  // namespace rtc::ttt_devices
