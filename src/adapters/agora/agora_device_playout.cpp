// The playout manager of engine type 1: speakers, and this process's volume in the system mixer.
#include "adapters/agora/agora_device_common.h"
#include "adapters/agora/agora_device_managers.h"
#include "common/log.h"

using namespace rtc::agora_devices;

namespace {

// Entry `index` of a caller's array of 512-byte device texts.
char* entry(char* texts, int index) {
    return texts + static_cast<std::size_t>(index) * agora::rtc::kMaxDeviceIdLength;
}

}  // namespace

CAgoraPlayoutManager::CAgoraPlayoutManager(agora::rtc::IRtcEngine* engine) {
    if (m_ptrDeviceManager.queryInterface(engine, agora::rtc::AGORA_IID_AUDIO_DEVICE_MANAGER)) {
        m_lpCollection.reset(m_ptrDeviceManager->enumeratePlaybackDevices());
    }
    if (!m_lpCollection) {
        m_ptrDeviceManager.reset();
    }
}

CAgoraPlayoutManager::~CAgoraPlayoutManager() = default;

int CAgoraPlayoutManager::getVolume() {
    if (!m_ptrDeviceManager) {
        return 0;
    }
    int volume = 0;
    return m_ptrDeviceManager->getPlaybackDeviceVolume(&volume) == 0 ? volume : kVolumeReadFailed;
}

bool CAgoraPlayoutManager::setVolume(unsigned int volume) {
    if (!m_ptrDeviceManager) {
        return false;
    }
    LOG_INFO << "volume = " << volume;
    return m_ptrDeviceManager->setPlaybackDeviceVolume(static_cast<int>(volume)) == 0;
}

int CAgoraPlayoutManager::getAppVolume() { return 0; }

bool CAgoraPlayoutManager::setAppVolume(unsigned int) { return false; }

int CAgoraPlayoutManager::getDeviceCount() { return m_lpCollection ? m_lpCollection->getCount() : 0; }

bool CAgoraPlayoutManager::getCurDeviceID(char* deviceId) {
    if (!m_ptrDeviceManager || deviceId == nullptr) {
        return false;
    }
    return copyReadText(
        deviceId, [this](DeviceText& id) { return m_ptrDeviceManager->getPlaybackDevice(id.data()) == 0; });
}

bool CAgoraPlayoutManager::setCurDevice(unsigned int deviceIndex) {
    if (!m_ptrDeviceManager) {
        return false;
    }
    return selectByIndex(
        deviceIndex, [this](unsigned index, DeviceEntry& entry) { return readListed(index, entry); },
        [this](const char* id) { return m_ptrDeviceManager->setPlaybackDevice(id); });
}

bool CAgoraPlayoutManager::setCurDeviceID(const char* deviceId) {
    if (!m_ptrDeviceManager) {
        LOG_INFO << kNoDeviceManager;
        return false;
    }
    return m_ptrDeviceManager->setPlaybackDevice(orEmpty(deviceId)) == 0;
}

bool CAgoraPlayoutManager::setCurDeviceName(const char* deviceName) {
    if (!m_ptrDeviceManager) {
        LOG_INFO << kNoDeviceManager;
        return false;
    }
    return corvane::adapters::selectDeviceByName(
        "CurPlayoutName", deviceName, getDeviceCount(),
        [this](unsigned index, DeviceEntry& entry) { return readListed(index, entry); },
        [this](const char* id) { return m_ptrDeviceManager->setPlaybackDevice(id); });
}

bool CAgoraPlayoutManager::getDevice(unsigned int index, char* deviceName, char* deviceId) {
    return copyReadEntry(index, deviceName, deviceId,
                         [this](unsigned listed, DeviceEntry& entry) { return readListed(listed, entry); });
}

bool CAgoraPlayoutManager::readListed(unsigned index, DeviceEntry& entry) {
    return m_ptrDeviceManager && readDevice(m_lpCollection.get(), getDeviceCount(), index, entry);
}

int CAgoraPlayoutManager::getAllDeviceInfo(char* deviceNames, char* deviceIds) {
    if (!m_ptrDeviceManager) {
        LOG_INFO << kNoDeviceManager;
        return 0;
    }
    if (deviceNames == nullptr || deviceIds == nullptr) {
        return 0;
    }
    const int count = walkedCount(getDeviceCount());
    for (int index = 0; index < count; ++index) {
        char* name = entry(deviceNames, index);
        char* id = entry(deviceIds, index);
        if (getDevice(static_cast<unsigned>(index), name, id)) {  // else the caller's entry stays as it was
            LOG_INFO << "deviceName:" << name << " deviceID:" << id;
        }
    }
    return count;
}

bool CAgoraPlayoutManager::getCurDeviceInfo(char* deviceName, char* deviceId) {
    if (!m_ptrDeviceManager) {
        LOG_INFO << kNoDeviceManager;
        return false;
    }
    if (deviceName == nullptr || deviceId == nullptr) {
        return false;
    }
    DeviceText current{};
    if (m_ptrDeviceManager->getPlaybackDevice(current.data()) != 0) {
        return false;
    }
    return corvane::adapters::describeCurrentDevice(
        current, walkedCount(getDeviceCount()),
        [this](unsigned index, DeviceEntry& entry) { return readListed(index, entry); }, deviceName, deviceId,
        {.name = "cur deviceName:", .id = " cur deviceID:", .logOthers = true});
}

int CAgoraPlayoutManager::setApplicationVolume(int volume) {
    if (!m_lpCollection) {
        LOG_INFO << kNoCollection;
        return kNoVendorManager;
    }
    return m_lpCollection->setApplicationVolume(volume);
}

int CAgoraPlayoutManager::getApplicationVolume(int& volume) {
    if (!m_lpCollection) {
        LOG_INFO << kNoCollection;
        return kNoVendorManager;
    }
    return m_lpCollection->getApplicationVolume(volume);
}

int CAgoraPlayoutManager::setApplicationMute(bool mute) {
    if (!m_lpCollection) {
        LOG_INFO << kNoCollection;
        return kNoVendorManager;
    }
    return m_lpCollection->setApplicationMute(mute);
}

int CAgoraPlayoutManager::isApplicationMute(bool& mute) {
    if (!m_lpCollection) {
        LOG_INFO << kNoCollection;
        return kNoVendorManager;
    }
    return m_lpCollection->isApplicationMute(mute);
}

int CAgoraPlayoutManager::setPlaybackDeviceMute(bool mute) {
    if (!m_ptrDeviceManager) {
        LOG_INFO << kNoDeviceManager;
        return kNoVendorManager;
    }
    return m_ptrDeviceManager->setPlaybackDeviceMute(mute);
}
