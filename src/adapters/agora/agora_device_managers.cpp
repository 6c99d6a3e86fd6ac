// The microphone manager of engine type 1.
#include "adapters/agora/agora_device_managers.h"

#include "adapters/agora/agora_device_common.h"
#include "common/log.h"

using namespace rtc::agora_devices;

CAgoraAudInputManager::CAgoraAudInputManager(agora::rtc::IRtcEngine* engine) {
    if (m_ptrDeviceManager.queryInterface(engine, agora::rtc::AGORA_IID_AUDIO_DEVICE_MANAGER)) {
        m_lpCollection.reset(m_ptrDeviceManager->enumerateRecordingDevices());
    }
    if (!m_lpCollection) {
        m_ptrDeviceManager.reset();
    }
}

CAgoraAudInputManager::~CAgoraAudInputManager() = default;

int CAgoraAudInputManager::getVolume() {
    if (!m_ptrDeviceManager) {
        return 0;
    }
    int volume = 0;
    return m_ptrDeviceManager->getRecordingDeviceVolume(&volume) == 0 ? volume : kVolumeReadFailed;
}

bool CAgoraAudInputManager::setVolume(unsigned int volume) {
    if (!m_ptrDeviceManager) {
        return false;
    }
    LOG_INFO << "set audio Volume " << volume << ",m_bMute:" << m_volumeRule.mutedByVolume();
    return m_volumeRule.apply(
               volume, [this](bool mute) { m_ptrDeviceManager->setRecordingDeviceMute(mute); },
               [this](unsigned applied) {
                   return m_ptrDeviceManager->setRecordingDeviceVolume(static_cast<int>(applied));
               }) == 0;
}

int CAgoraAudInputManager::getDeviceCount() { return m_lpCollection ? m_lpCollection->getCount() : 0; }

bool CAgoraAudInputManager::getCurDeviceID(char* deviceId) {
    if (!m_ptrDeviceManager || deviceId == nullptr) {
        return false;
    }
    return copyReadText(
        deviceId, [this](DeviceText& id) { return m_ptrDeviceManager->getRecordingDevice(id.data()) == 0; });
}

bool CAgoraAudInputManager::setCurDevice(unsigned int deviceIndex) {
    if (!m_ptrDeviceManager) {
        return false;
    }
    return selectByIndex(
        deviceIndex, [this](unsigned index, DeviceEntry& entry) { return readListed(index, entry); },
        [this](const char* id) { return m_ptrDeviceManager->setRecordingDevice(id); });
}

bool CAgoraAudInputManager::setCurDeviceID(const char* deviceId) {
    if (!m_ptrDeviceManager) {
        return false;
    }
    return m_ptrDeviceManager->setRecordingDevice(orEmpty(deviceId)) == 0;
}

bool CAgoraAudInputManager::setCurDeviceName(const char* deviceName) {
    if (!m_ptrDeviceManager) {
        LOG_INFO << kNoDeviceManager;
        return false;
    }
    return corvane::adapters::selectDeviceByName(
        "CurInputName", deviceName, getDeviceCount(),
        [this](unsigned index, DeviceEntry& entry) { return readListed(index, entry); },
        [this](const char* id) { return m_ptrDeviceManager->setRecordingDevice(id); });
}

bool CAgoraAudInputManager::getDevice(unsigned int index, char* deviceName, char* deviceId) {
    return copyReadEntry(index, deviceName, deviceId,
                         [this](unsigned listed, DeviceEntry& entry) { return readListed(listed, entry); });
}

bool CAgoraAudInputManager::readListed(unsigned index, DeviceEntry& entry) {
    return m_lpCollection && readDevice(m_lpCollection.get(), getDeviceCount(), index, entry);
}

bool CAgoraAudInputManager::getCurDeviceInfo(char*, char*) { return false; }

int CAgoraAudInputManager::startRecordingDeviceTest(int indicationInterval) {
    LOG_INFO << "indicationInterval = " << indicationInterval;
    return m_ptrDeviceManager ? m_ptrDeviceManager->startRecordingDeviceTest(indicationInterval)
                              : kNoVendorManager;
}

int CAgoraAudInputManager::stopRecordingDeviceTest() {
    LOG_INFO << "stop";
    return m_ptrDeviceManager ? m_ptrDeviceManager->stopRecordingDeviceTest() : kNoVendorManager;
}

int CAgoraAudInputManager::setRecordingDeviceMute(bool mute) {
    if (!m_ptrDeviceManager) {
        LOG_INFO << kNoDeviceManagerForMute;
        return kNoVendorManager;
    }
    return m_ptrDeviceManager->setRecordingDeviceMute(mute);
}
