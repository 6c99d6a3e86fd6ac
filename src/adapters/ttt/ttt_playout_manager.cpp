// The playout manager of engine type 7: speakers, and this process's volume in the vendor's mixer.
#include <cstring>

#include "adapters/shared/device_names.h"
#include "adapters/shared/device_search.h"
#include "adapters/ttt/ttt_device_info.h"
#include "adapters/ttt/ttt_device_managers.h"
#include "common/log.h"

using namespace rtc::ttt_devices;

namespace {

constexpr const char* kNoCollection = "m_lpCollection == NULL";

const AudioDevices::Side kPlayback = {
    .enumerate = &TTTRtc::IAudioDeviceManager::enumeratePlaybackDevices,
    .current = &TTTRtc::IAudioDeviceManager::getPlaybackDevice,
    .select = &TTTRtc::IAudioDeviceManager::setPlaybackDevice,
    .excluded = &corvane::adapters::isExcludedPlaybackName,
    .nameLabel = "CurPlayoutName",
};

char* slot(char* texts, unsigned index) {
    return texts + static_cast<std::size_t>(index) * rtc::kDeviceTextSize;
}

}  // namespace

CTTTPlayoutManager::CTTTPlayoutManager(TTTRtc::IRtcEngine* engine) : m_devices(engine, kPlayback) {}

CTTTPlayoutManager::~CTTTPlayoutManager() = default;

int CTTTPlayoutManager::getVolume() {
    if (!m_devices) {
        return 0;
    }
    int volume = 0;
    const int result = m_devices->getPlaybackDeviceVolume(&volume);
    return readVolume(result, volume, "getPlaybackDeviceVolume failed");
}

bool CTTTPlayoutManager::setVolume(unsigned int volume) {
    if (!m_devices) {
        return false;
    }
    LOG_INFO << "volume = " << volume;
    return m_devices->setPlaybackDeviceVolume(static_cast<int>(volume)) == 0;
}

int CTTTPlayoutManager::getAppVolume() {
    if (!m_devices) {
        return 0;
    }
    int volume = 0;
    return m_devices->getApplicationVolume(&volume) == 0 ? volume : kNoVendorManager;
}

bool CTTTPlayoutManager::setAppVolume(unsigned int volume) {
    return m_devices && m_devices->setApplicationVolume(static_cast<int>(volume)) == 0;
}

int CTTTPlayoutManager::getDeviceCount() { return m_devices ? updateDeviceInfo() : 0; }

bool CTTTPlayoutManager::getCurDeviceID(char* deviceId) {
    return currentOrDefaultId(*this, m_devices, deviceId);
}

bool CTTTPlayoutManager::setCurDevice(unsigned int deviceIndex) {
    LOG_INFO << "CTTTPlayoutManager deviceIndex:" << deviceIndex;
    return m_devices && m_devices.selectIndex(deviceIndex, updateDeviceInfo());
}

bool CTTTPlayoutManager::setCurDeviceID(const char* deviceId) {
    LOG_INFO << "CTTTPlayoutManager deviceId:" << corvane::adapters::orEmpty(deviceId);
    if (!m_devices) {
        LOG_INFO << kNoDeviceManager;
        return false;
    }
    return m_devices->setPlaybackDevice(corvane::adapters::orEmpty(deviceId)) == 0;
}

bool CTTTPlayoutManager::setCurDeviceName(const char* deviceName) {
    if (!m_devices) {
        LOG_INFO << kNoDeviceManager;
        return false;
    }
    return deviceName != nullptr && m_devices.selectName(deviceName, updateDeviceInfo());
}

bool CTTTPlayoutManager::getDevice(unsigned int index, char* deviceName, char* deviceId) {
    return deviceName != nullptr && deviceId != nullptr && m_devices &&
           m_devices.device(index, updateDeviceInfo(), deviceName, deviceId);
}

int CTTTPlayoutManager::getAllDeviceInfo(char* deviceNames, char* deviceIds) {
    if (!m_devices) {
        LOG_INFO << kNoDeviceManager;
        return 0;
    }
    if (deviceNames == nullptr || deviceIds == nullptr) {
        return 0;
    }
    // One refresh; the copies come from the list it left.
    const int count = updateDeviceInfo();
    for (unsigned index = 0; index < static_cast<unsigned>(count); ++index) {
        m_devices.entry(index, slot(deviceNames, index), slot(deviceIds, index));
    }
    return count;
}

bool CTTTPlayoutManager::getCurDeviceInfo(char* deviceName, char* deviceId) {
    return canDescribe(static_cast<bool>(m_devices), deviceName, deviceId, nullptr) &&
           describeCurrentOf(*this, [this] { return corvane::adapters::walkedCount(getDeviceCount()); },
                             deviceName, deviceId,
                             {.name = "cur deviceName:", .id = " cur deviceID:", .logOthers = true});
}

int CTTTPlayoutManager::setApplicationVolume(int volume) {
    if (!m_devices) {
        LOG_INFO << kNoDeviceManager;
        return kNoVendorManager;
    }
    return m_devices->setApplicationVolume(volume);
}

int CTTTPlayoutManager::getApplicationVolume(int& volume) {
    if (!m_devices) {
        LOG_INFO << kNoDeviceManager;
        return kNoVendorManager;
    }
    int read = 0;
    const int result = m_devices->getApplicationVolume(&read);
    volume = read;
    return result;
}

int CTTTPlayoutManager::setApplicationMute(bool mute) {
    return setPlaybackDeviceMute(mute);  // the vendor mutes this process's playback through the device
}

int CTTTPlayoutManager::isApplicationMute(bool& mute) {
    if (m_devices.collection() == nullptr) {
        LOG_INFO << kNoCollection;
        return kNoVendorManager;
    }
    return m_devices.collection()->getApplicationMute(&mute);
}

int CTTTPlayoutManager::setPlaybackDeviceMute(bool mute) {
    if (!m_devices) {
        LOG_INFO << kNoDeviceManager;
        return kNoVendorManager;
    }
    return m_devices->setPlaybackDeviceMute(mute);
}

int CTTTPlayoutManager::updateDeviceInfo() { return m_devices.refresh(); }

bool CTTTPlayoutManager::isExcludedDeviceName(const char* name) {
    return corvane::adapters::isExcludedPlaybackName(name);
}
