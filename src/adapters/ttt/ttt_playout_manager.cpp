// The playout manager of engine type 7: speakers, and this process's volume in the vendor's mixer.
#include <cstring>

#include "adapters/shared/device_names.h"
#include "adapters/shared/device_search.h"
#include "adapters/ttt/ttt_device_cache.h"
#include "adapters/ttt/ttt_device_managers.h"
#include "common/log.h"

using namespace rtc::ttt_devices;
using corvane::adapters::DeviceText;

namespace {

constexpr const char* kNoCollection = "m_lpCollection == NULL";

char* slot(char* texts, unsigned index) {
    return texts + static_cast<std::size_t>(index) * rtc::kDeviceTextSize;
}

}  // namespace

CTTTPlayoutManager::CTTTPlayoutManager(TTTRtc::IRtcEngine* engine) {
    if (m_deviceManager.queryInterface(engine, TTTRtc::IID_AUDIO_DEVICE_MANAGER)) {
        m_collection = m_deviceManager->enumeratePlaybackDevices();
    }
    if (m_collection == nullptr) {
        m_deviceManager.reset();
    }
}

CTTTPlayoutManager::~CTTTPlayoutManager() {
    if (m_collection != nullptr) {
        m_collection->release();
    }
}

int CTTTPlayoutManager::getVolume() {
    if (!m_deviceManager) {
        return 0;
    }
    int volume = 0;
    if (m_deviceManager->getPlaybackDeviceVolume(&volume) == 0) {
        return volume;
    }
    LOG_INFO << "getPlaybackDeviceVolume failed";
    return kVolumeReadFailed;
}

bool CTTTPlayoutManager::setVolume(unsigned int volume) {
    if (!m_deviceManager) {
        return false;
    }
    LOG_INFO << "volume = " << volume;
    return m_deviceManager->setPlaybackDeviceVolume(static_cast<int>(volume)) == 0;
}

int CTTTPlayoutManager::getAppVolume() {
    if (!m_deviceManager) {
        return 0;
    }
    int volume = 0;
    return m_deviceManager->getApplicationVolume(&volume) == 0 ? volume : kVolumeReadFailed;
}

bool CTTTPlayoutManager::setAppVolume(unsigned int volume) {
    return m_deviceManager && m_deviceManager->setApplicationVolume(static_cast<int>(volume)) == 0;
}

int CTTTPlayoutManager::getDeviceCount() {
    return m_deviceManager ? updateDeviceInfo() : 0;
}

bool CTTTPlayoutManager::getCurDeviceID(char* deviceId) {
    if (deviceId == nullptr || !m_deviceManager) {
        return false;
    }
    if (m_deviceManager->getPlaybackDevice(deviceId) == 0) {
        return true;
    }
    DeviceText name{};
    return getDevice(TTTRtc::DEFAULT_DEVICE_INDEX, name.data(), deviceId);
}

bool CTTTPlayoutManager::setCurDevice(unsigned int deviceIndex) {
    LOG_INFO << "CTTTPlayoutManager deviceIndex:" << deviceIndex;
    if (!m_deviceManager) {
        return false;
    }
    const int count = updateDeviceInfo();
    if (deviceIndex >= static_cast<unsigned>(count)) {
        return false;
    }
    return m_deviceManager->setPlaybackDevice(m_deviceIds[deviceIndex].data()) == 0;
}

bool CTTTPlayoutManager::setCurDeviceID(const char* deviceId) {
    LOG_INFO << "CTTTPlayoutManager deviceId:" << corvane::adapters::orEmpty(deviceId);
    if (!m_deviceManager) {
        LOG_INFO << kNoDeviceManager;
        return false;
    }
    return m_deviceManager->setPlaybackDevice(corvane::adapters::orEmpty(deviceId)) == 0;
}

bool CTTTPlayoutManager::setCurDeviceName(const char* deviceName) {
    if (!m_deviceManager) {
        LOG_INFO << kNoDeviceManager;
        return false;
    }
    if (deviceName == nullptr) {
        return false;
    }
    const int count = updateDeviceInfo();
    return corvane::adapters::selectDeviceByName(
        "CurPlayoutName", deviceName, count,
        [this, count](unsigned index, char* name, char* id) {
            return readListedDevice(*m_collection, count, m_deviceNames, m_deviceIds, index, name, id);
        },
        [this](const char* id) { return m_deviceManager->setPlaybackDevice(id); });
}

bool CTTTPlayoutManager::getDevice(unsigned int index, char* deviceName, char* deviceId) {
    if (deviceName == nullptr || deviceId == nullptr || !m_deviceManager) {
        return false;
    }
    const int count = updateDeviceInfo();
    return readListedDevice(*m_collection, count, m_deviceNames, m_deviceIds, index, deviceName, deviceId);
}

int CTTTPlayoutManager::getAllDeviceInfo(char* deviceNames, char* deviceIds) {
    if (!m_deviceManager) {
        LOG_INFO << kNoDeviceManager;
        return 0;
    }
    if (deviceNames == nullptr || deviceIds == nullptr) {
        return 0;
    }
    const int count = updateDeviceInfo();
    for (unsigned index = 0; index < static_cast<unsigned>(count); ++index) {
        std::memcpy(slot(deviceNames, index), m_deviceNames[index].data(), m_deviceNames[index].size());
        std::memcpy(slot(deviceIds, index), m_deviceIds[index].data(), m_deviceIds[index].size());
    }
    return count;
}

bool CTTTPlayoutManager::getCurDeviceInfo(char* deviceName, char* deviceId) {
    if (deviceName == nullptr || deviceId == nullptr) {
        return false;
    }
    if (!m_deviceManager) {
        LOG_INFO << kNoDeviceManager;
        return false;
    }
    DeviceText current{};
    if (!getCurDeviceID(current.data())) {
        return false;
    }
    return corvane::adapters::describeCurrentDevice(
        current.data(), corvane::adapters::walkedCount(getDeviceCount()),
        [this](unsigned index, char* name, char* id) { return getDevice(index, name, id); }, deviceName, deviceId,
        {.name = "cur deviceName:", .id = " cur deviceID:", .logOthers = true});
}

int CTTTPlayoutManager::setApplicationVolume(int volume) {
    if (!m_deviceManager) {
        LOG_INFO << kNoDeviceManager;
        return kNoVendorManager;
    }
    return m_deviceManager->setApplicationVolume(volume);
}

int CTTTPlayoutManager::getApplicationVolume(int& volume) {
    if (!m_deviceManager) {
        LOG_INFO << kNoDeviceManager;
        return kNoVendorManager;
    }
    int read = 0;
    const int result = m_deviceManager->getApplicationVolume(&read);
    volume = read;
    return result;
}

int CTTTPlayoutManager::setApplicationMute(bool mute) {
    return setPlaybackDeviceMute(mute);  // the vendor mutes this process's playback through the device
}

int CTTTPlayoutManager::isApplicationMute(bool& mute) {
    if (m_collection == nullptr) {
        LOG_INFO << kNoCollection;
        return kNoVendorManager;
    }
    return m_collection->getApplicationMute(&mute);
}

int CTTTPlayoutManager::setPlaybackDeviceMute(bool mute) {
    if (!m_deviceManager) {
        LOG_INFO << kNoDeviceManager;
        return kNoVendorManager;
    }
    return m_deviceManager->setPlaybackDeviceMute(mute);
}

int CTTTPlayoutManager::updateDeviceInfo() {
    return refreshDeviceTexts(*m_collection, &CTTTPlayoutManager::isExcludedDeviceName, m_deviceNames, m_deviceIds);
}

bool CTTTPlayoutManager::isExcludedDeviceName(const char* name) {
    return corvane::adapters::isExcludedPlaybackName(name);
}
