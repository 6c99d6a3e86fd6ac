// The camera manager of engine type 1. None of its operations logs.
#include "adapters/agora/agora_device_common.h"
#include "adapters/agora/agora_device_managers.h"

using namespace rtc::agora_devices;

CAgoraCameraManager::CAgoraCameraManager(agora::rtc::IRtcEngine* engine) {
    if (m_ptrDeviceManager.queryInterface(engine, agora::rtc::AGORA_IID_VIDEO_DEVICE_MANAGER)) {
        m_lpCollection.reset(m_ptrDeviceManager->enumerateVideoDevices());
    }
    if (!m_lpCollection) {
        m_ptrDeviceManager.reset();
    }
}

CAgoraCameraManager::~CAgoraCameraManager() = default;

int CAgoraCameraManager::getDeviceCount() { return m_lpCollection ? m_lpCollection->getCount() : 0; }

bool CAgoraCameraManager::getCurDeviceID(char* deviceId) {
    if (!m_ptrDeviceManager || deviceId == nullptr) {
        return false;
    }
    return copyReadText(deviceId,
                        [this](DeviceText& id) { return m_ptrDeviceManager->getDevice(id.data()) == 0; });
}

bool CAgoraCameraManager::setCurDevice(unsigned int deviceIndex) {
    if (!m_ptrDeviceManager) {
        return false;
    }
    return selectByIndex(
        deviceIndex, [this](unsigned index, DeviceEntry& entry) { return readListed(index, entry); },
        [this](const char* id) { return m_ptrDeviceManager->setDevice(id); });
}

bool CAgoraCameraManager::setCurDeviceID(const char* deviceId) {
    if (!m_ptrDeviceManager) {
        return false;
    }
    return m_ptrDeviceManager->setDevice(orEmpty(deviceId)) == 0;
}

bool CAgoraCameraManager::getDevice(unsigned int index, char* deviceName, char* deviceId) {
    return copyReadEntry(index, deviceName, deviceId,
                         [this](unsigned listed, DeviceEntry& entry) { return readListed(listed, entry); });
}

bool CAgoraCameraManager::readListed(unsigned index, DeviceEntry& entry) {
    return m_lpCollection && readDevice(m_lpCollection.get(), getDeviceCount(), index, entry);
}

bool CAgoraCameraManager::getCurDeviceInfo(char*, char*) { return false; }
