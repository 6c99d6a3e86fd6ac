// The microphone manager of engine type 7.
#include <cstring>

#include "adapters/shared/device_names.h"
#include "adapters/shared/device_search.h"
#include "adapters/ttt/ttt_device_cache.h"
#include "adapters/ttt/ttt_device_managers.h"
#include "common/log.h"

using namespace rtc::ttt_devices;
using corvane::adapters::DeviceText;

CTTTAudInputManager::CTTTAudInputManager(TTTRtc::IRtcEngine* engine) {
    if (m_deviceManager.queryInterface(engine, TTTRtc::IID_AUDIO_DEVICE_MANAGER)) {
        m_collection = m_deviceManager->enumerateRecordingDevices();
    }
    if (m_collection == nullptr) {
        m_deviceManager.reset();
    }
}

CTTTAudInputManager::~CTTTAudInputManager() {
    if (m_collection != nullptr) {
        m_collection->release();
    }
}

int CTTTAudInputManager::getVolume() {
    if (!m_deviceManager) {
        return 0;
    }
    int volume = 0;
    if (m_deviceManager->getRecordingDeviceVolume(&volume) == 0) {
        return volume;
    }
    LOG_INFO << "getRecordingDeviceVolume failed";
    return kVolumeReadFailed;
}

bool CTTTAudInputManager::setVolume(unsigned int volume) {
    if (!m_deviceManager) {
        return false;
    }
    LOG_INFO << "volume = " << volume;
    return m_volumeRule.apply(
               volume, [this](bool mute) { m_deviceManager->setRecordingDeviceMute(mute); },
               [this](unsigned applied) { return m_deviceManager->setRecordingDeviceVolume(static_cast<int>(applied)); }) ==
           0;
}

int CTTTAudInputManager::getDeviceCount() {
    return m_deviceManager ? updateDeviceInfo() : 0;
}

bool CTTTAudInputManager::getCurDeviceID(char* deviceId) {
    if (deviceId == nullptr || !m_deviceManager) {
        return false;
    }
    if (m_deviceManager->getRecordingDevice(deviceId) == 0) {
        return true;
    }
    DeviceText name{};
    return getDevice(TTTRtc::DEFAULT_DEVICE_INDEX, name.data(), deviceId);
}

bool CTTTAudInputManager::setCurDevice(unsigned int deviceIndex) {
    if (!m_deviceManager) {
        return false;
    }
    const int count = updateDeviceInfo();
    if (deviceIndex >= static_cast<unsigned>(count)) {
        return false;
    }
    return m_deviceManager->setRecordingDevice(m_deviceIds[deviceIndex].data()) == 0;
}

bool CTTTAudInputManager::setCurDeviceID(const char* deviceId) {
    if (!m_deviceManager) {
        return false;
    }
    return m_deviceManager->setRecordingDevice(corvane::adapters::orEmpty(deviceId)) == 0;
}

bool CTTTAudInputManager::setCurDeviceName(const char* deviceName) {
    if (!m_deviceManager) {
        LOG_INFO << kNoDeviceManager;
        return false;
    }
    if (deviceName == nullptr) {
        return false;
    }
    const int count = updateDeviceInfo();
    return corvane::adapters::selectDeviceByName(
        "CurInputName", deviceName, count,
        [this, count](unsigned index, char* name, char* id) {
            return readListedDevice(*m_collection, count, m_deviceNames, m_deviceIds, index, name, id);
        },
        [this](const char* id) { return m_deviceManager->setRecordingDevice(id); });
}

bool CTTTAudInputManager::getDevice(unsigned int index, char* deviceName, char* deviceId) {
    if (deviceName == nullptr || deviceId == nullptr || !m_deviceManager) {
        return false;
    }
    const int count = updateDeviceInfo();
    return readListedDevice(*m_collection, count, m_deviceNames, m_deviceIds, index, deviceName, deviceId);
}

bool CTTTAudInputManager::getCurDeviceInfo(char* deviceName, char* deviceId) {
    if (deviceName == nullptr || deviceId == nullptr) {
        LOG_ERROR << "deviceName or deviceID is nullptr.";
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
        current.data(), getDeviceCount(),
        [this](unsigned index, char* name, char* id) { return getDevice(index, name, id); }, deviceName, deviceId,
        {.name = "cur mic deviceName:", .id = " cur mic deviceID:"});
}

int CTTTAudInputManager::startRecordingDeviceTest(int indicationInterval) {
    LOG_INFO << "indicationInterval = " << indicationInterval;
    return m_deviceManager ? m_deviceManager->startRecordingDeviceTest(indicationInterval) : kNoVendorManager;
}

int CTTTAudInputManager::stopRecordingDeviceTest() {
    LOG_INFO << "stop";
    return m_deviceManager ? m_deviceManager->stopRecordingDeviceTest() : kNoVendorManager;
}

int CTTTAudInputManager::setRecordingDeviceMute(bool mute) {
    LOG_INFO << "mute = " << mute;
    if (!m_deviceManager) {
        LOG_INFO << kNoDeviceManager;
        return kNoVendorManager;
    }
    return m_deviceManager->setRecordingDeviceMute(mute);
}

int CTTTAudInputManager::updateDeviceInfo() {
    return refreshDeviceTexts(*m_collection, &CTTTAudInputManager::isExcludedDeviceName, m_deviceNames, m_deviceIds);
}

bool CTTTAudInputManager::isExcludedDeviceName(const char* name) {
    return corvane::adapters::isExcludedCaptureName(name);
}
