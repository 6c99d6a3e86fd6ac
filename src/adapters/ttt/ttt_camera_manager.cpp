// The camera manager of engine type 7. It keeps no list of its own: every listing asks the
// collection.
#include "adapters/shared/device_search.h"
#include "adapters/ttt/ttt_device_info.h"
#include "adapters/ttt/ttt_device_managers.h"
#include "common/log.h"

using namespace rtc::ttt_devices;
using corvane::adapters::DeviceEntry;
using corvane::adapters::DeviceText;

CTTTCameraManager::CTTTCameraManager(TTTRtc::IRtcEngine* engine) {
    if (m_deviceManager.queryInterface(engine, TTTRtc::IID_VIDEO_DEVICE_MANAGER)) {
        m_collection = m_deviceManager->enumerateVideoDevices();
    }
    if (m_collection == nullptr) {
        m_deviceManager.reset();
    }
}

CTTTCameraManager::~CTTTCameraManager() {
    if (m_collection != nullptr) {
        m_collection->release();
    }
}

int CTTTCameraManager::getDeviceCount() { return m_collection != nullptr ? m_collection->getCount() : 0; }

bool CTTTCameraManager::getCurDeviceID(char* deviceId) {
    return corvane::adapters::copyReadText(deviceId, [this](DeviceText& id) { return readCurrent(id); });
}

bool CTTTCameraManager::readCurrent(DeviceText& id) {
    return m_deviceManager && m_deviceManager->getDevice(id.data()) == 0;
}

bool CTTTCameraManager::setCurDevice(unsigned int deviceIndex) {
    if (!m_deviceManager) {
        LOG_INFO << kNoDeviceManager;
        return false;
    }
    return corvane::adapters::selectByIndex(
        deviceIndex, [this](unsigned index, DeviceEntry& entry) { return readListed(index, entry); },
        [this](const char* id) { return m_deviceManager->setDevice(id); });
}

bool CTTTCameraManager::setCurDeviceID(const char* deviceId) {
    if (!m_deviceManager) {
        LOG_INFO << kNoDeviceManager;
        return false;
    }
    const int result = m_deviceManager->setDevice(corvane::adapters::orEmpty(deviceId));
    LOG_INFO << "nRet = " << result << " deviceId = " << corvane::adapters::orEmpty(deviceId);
    return result == 0;
}

bool CTTTCameraManager::getDevice(unsigned int index, char* deviceName, char* deviceId) {
    return corvane::adapters::copyReadEntry(
        index, deviceName, deviceId,
        [this](unsigned listed, DeviceEntry& entry) { return readListed(listed, entry); });
}

bool CTTTCameraManager::readListed(unsigned index, DeviceEntry& entry) {
    return corvane::adapters::readDevice(m_collection, getDeviceCount(), index, entry);
}

bool CTTTCameraManager::getCurDeviceInfo(char* deviceName, char* deviceId) {
    return canDescribe(static_cast<bool>(m_deviceManager), deviceName, deviceId, kNullBuffers) &&
           describeCurrentOf(
               [this](DeviceText& id) { return readCurrent(id); }, [this] { return getDeviceCount(); },
               [this](unsigned index, DeviceEntry& entry) { return readListed(index, entry); }, deviceName,
               deviceId, {.name = "cur camera deviceName:", .id = " cur camera deviceID:"});
}
