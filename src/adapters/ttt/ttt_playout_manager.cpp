// The playout manager of engine type 7: speakers, and this process's volume in the vendor's mixer.
#include "adapters/shared/device_names.h"
#include "adapters/shared/device_search.h"
#include "adapters/ttt/ttt_device_info.h"
#include "adapters/ttt/ttt_device_managers.h"
#include "common/log.h"

using namespace rtc::ttt_devices;
using corvane::adapters::DeviceEntry;
using corvane::adapters::DeviceText;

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
    return corvane::adapters::copyReadText(deviceId, [this](DeviceText& id) { return readCurrent(id); });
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
    return corvane::adapters::copyReadEntry(
        index, deviceName, deviceId,
        [this](unsigned listed, DeviceEntry& entry) { return readListed(listed, entry); });
}

bool CTTTPlayoutManager::readListed(unsigned index, DeviceEntry& entry) {
    return m_devices && m_devices.device(index, updateDeviceInfo(), entry);
}

bool CTTTPlayoutManager::readCurrent(DeviceText& id) {
    return currentOrDefault(
        m_devices, [this](unsigned index, DeviceEntry& entry) { return readListed(index, entry); }, id);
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
        corvane::adapters::copyDeviceEntry(m_devices.entry(index), slot(deviceNames, index),
                                           slot(deviceIds, index));
    }
    return count;
}

bool CTTTPlayoutManager::getCurDeviceInfo(char* deviceName, char* deviceId) {
    return canDescribe(static_cast<bool>(m_devices), deviceName, deviceId, nullptr) &&
           describeCurrentOf([this](DeviceText& id) { return readCurrent(id); },
                             [this] { return corvane::adapters::walkedCount(getDeviceCount()); },
                             [this](unsigned index, DeviceEntry& entry) { return readListed(index, entry); },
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
