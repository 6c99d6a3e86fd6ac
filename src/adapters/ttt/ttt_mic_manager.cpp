// The microphone manager of engine type 7.
#include "adapters/shared/device_names.h"
#include "adapters/shared/device_search.h"
#include "adapters/ttt/ttt_device_info.h"
#include "adapters/ttt/ttt_device_managers.h"
#include "common/log.h"

using namespace rtc::ttt_devices;
using corvane::adapters::DeviceEntry;
using corvane::adapters::DeviceText;

namespace {

const AudioDevices::Side kRecording = {
    .enumerate = &TTTRtc::IAudioDeviceManager::enumerateRecordingDevices,
    .current = &TTTRtc::IAudioDeviceManager::getRecordingDevice,
    .select = &TTTRtc::IAudioDeviceManager::setRecordingDevice,
    .excluded = &corvane::adapters::isExcludedCaptureName,
    .nameLabel = "CurInputName",
};

}  // namespace

CTTTAudInputManager::CTTTAudInputManager(TTTRtc::IRtcEngine* engine) : m_devices(engine, kRecording) {}

CTTTAudInputManager::~CTTTAudInputManager() = default;

int CTTTAudInputManager::getVolume() {
    if (!m_devices) {
        return 0;
    }
    int volume = 0;
    const int result = m_devices->getRecordingDeviceVolume(&volume);
    return readVolume(result, volume, "getRecordingDeviceVolume failed");
}

bool CTTTAudInputManager::setVolume(unsigned int volume) {
    if (!m_devices) {
        return false;
    }
    LOG_INFO << "volume = " << volume;
    return m_volumeRule.apply(
               volume, [this](bool mute) { m_devices->setRecordingDeviceMute(mute); },
               [this](unsigned applied) {
                   return m_devices->setRecordingDeviceVolume(static_cast<int>(applied));
               }) == 0;
}

int CTTTAudInputManager::getDeviceCount() { return m_devices ? updateDeviceInfo() : 0; }

bool CTTTAudInputManager::getCurDeviceID(char* deviceId) {
    return corvane::adapters::copyReadText(deviceId, [this](DeviceText& id) { return readCurrent(id); });
}

bool CTTTAudInputManager::setCurDevice(unsigned int deviceIndex) {
    return m_devices && m_devices.selectIndex(deviceIndex, updateDeviceInfo());
}

bool CTTTAudInputManager::setCurDeviceID(const char* deviceId) {
    return m_devices && m_devices->setRecordingDevice(corvane::adapters::orEmpty(deviceId)) == 0;
}

bool CTTTAudInputManager::setCurDeviceName(const char* deviceName) {
    if (!m_devices) {
        LOG_INFO << kNoDeviceManager;
        return false;
    }
    return deviceName != nullptr && m_devices.selectName(deviceName, updateDeviceInfo());
}

bool CTTTAudInputManager::getDevice(unsigned int index, char* deviceName, char* deviceId) {
    return corvane::adapters::copyReadEntry(
        index, deviceName, deviceId,
        [this](unsigned listed, DeviceEntry& entry) { return readListed(listed, entry); });
}

bool CTTTAudInputManager::readListed(unsigned index, DeviceEntry& entry) {
    return m_devices && m_devices.device(index, updateDeviceInfo(), entry);
}

bool CTTTAudInputManager::readCurrent(DeviceText& id) {
    return currentOrDefault(
        m_devices, [this](unsigned index, DeviceEntry& entry) { return readListed(index, entry); }, id);
}

bool CTTTAudInputManager::getCurDeviceInfo(char* deviceName, char* deviceId) {
    return canDescribe(static_cast<bool>(m_devices), deviceName, deviceId, kNullBuffers) &&
           describeCurrentOf(
               [this](DeviceText& id) { return readCurrent(id); }, [this] { return getDeviceCount(); },
               [this](unsigned index, DeviceEntry& entry) { return readListed(index, entry); }, deviceName,
               deviceId, {.name = "cur mic deviceName:", .id = " cur mic deviceID:"});
}

int CTTTAudInputManager::startRecordingDeviceTest(int indicationInterval) {
    LOG_INFO << "indicationInterval = " << indicationInterval;
    return m_devices ? m_devices->startRecordingDeviceTest(indicationInterval) : kNoVendorManager;
}

int CTTTAudInputManager::stopRecordingDeviceTest() {
    LOG_INFO << "stop";
    return m_devices ? m_devices->stopRecordingDeviceTest() : kNoVendorManager;
}

int CTTTAudInputManager::setRecordingDeviceMute(bool mute) {
    LOG_INFO << "mute = " << mute;
    if (!m_devices) {
        LOG_INFO << kNoDeviceManager;
        return kNoVendorManager;
    }
    return m_devices->setRecordingDeviceMute(mute);
}

int CTTTAudInputManager::updateDeviceInfo() { return m_devices.refresh(); }

bool CTTTAudInputManager::isExcludedDeviceName(const char* name) {
    return corvane::adapters::isExcludedCaptureName(name);
}
