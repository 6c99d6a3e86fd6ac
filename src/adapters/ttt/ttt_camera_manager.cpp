// The camera manager of engine type 7. It keeps no list of its own: every listing asks the
// collection.
#include "adapters/shared/device_search.h"
#include "adapters/ttt/ttt_device_info.h"
#include "adapters/ttt/ttt_device_managers.h"
#include "common/log.h"

using namespace rtc::ttt_devices;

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
    if (deviceId == nullptr || !m_deviceManager) {
        return false;
    }
    return m_deviceManager->getDevice(deviceId) == 0;
}

bool CTTTCameraManager::setCurDevice(unsigned int deviceIndex) {
    if (!m_deviceManager) {
        LOG_INFO << kNoDeviceManager;
        return false;
    }
    return corvane::adapters::selectByIndex(
        *this, deviceIndex, [this](const char* id) { return m_deviceManager->setDevice(id); });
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
    if (deviceName == nullptr || deviceId == nullptr) {
        return false;
    }
    return corvane::adapters::readDevice(m_collection, getDeviceCount(), index, deviceName, deviceId);
}

bool CTTTCameraManager::getCurDeviceInfo(char* deviceName, char* deviceId) {
    return canDescribe(static_cast<bool>(m_deviceManager), deviceName, deviceId, kNullBuffers) &&
           describeCurrentOf(*this, [this] { return getDeviceCount(); }, deviceName, deviceId,
                             {.name = "cur camera deviceName:", .id = " cur camera deviceID:"});
}
