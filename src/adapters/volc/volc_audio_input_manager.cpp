// The microphone manager of engine type 8.
#include "adapters/volc/volc_audio_input_manager.h"

#include <cstring>

#include "adapters/shared/device_names.h"
#include "adapters/volc/volc_device_common.h"
#include "common/log.h"

using namespace rtc::volc_devices;

namespace {

constexpr int kDefaultEntry = 0;
constexpr int kFirstListedEntry = 1;  // entry 0 is kept for the system default device
// Answer of getVolume when the vendor call reports anything but 0.
constexpr int kVolumeReadFailed = -1;

}  // namespace

// Takes the first list of microphones at once. If the vendor gives no list here, that is not
// final: ensureCollection asks again the next time a listing needs one.
VolcAudioInputManager::VolcAudioInputManager(bytertc::IAudioDeviceManager* manager)
    : m_deviceManager(manager) {
    if (m_deviceManager == nullptr) {
        LOG_ERROR << "audio device manager is null";
        return;
    }
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    m_lpCollection.reset(m_deviceManager->enumerateAudioCaptureDevices());
}

// Gives the collection back while the vendor manager is still set, then only forgets the manager,
// which belongs to the vendor engine. The lock makes a device event that already runs finish
// first.
VolcAudioInputManager::~VolcAudioInputManager() {
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    m_lpCollection.reset();
    m_deviceManager = nullptr;
}

// A collection already held is kept as it is, so this does not refresh the list; only reenumerate,
// on a device event, replaces a held one.
bool VolcAudioInputManager::ensureCollection() {
    if (!m_lpCollection && m_deviceManager != nullptr) {
        m_lpCollection.reset(m_deviceManager->enumerateAudioCaptureDevices());
    }
    return m_lpCollection != nullptr;
}

// The vendor writes the volume through the pointer, and the local is read only after the call has
// answered 0, so a failed read never passes for volume 0.
int VolcAudioInputManager::getVolume() {
    if (m_deviceManager == nullptr) {
        return kNoVendorManager;
    }
    LOG_INFO << "";
    int volume = 0;
    return m_deviceManager->getAudioCaptureDeviceVolume(&volume) == 0 ? volume : kVolumeReadFailed;
}

bool VolcAudioInputManager::setVolume(unsigned int volume) {
    LOG_INFO << "VolcAudioInputManager setVolume = " << volume;
    if (m_deviceManager == nullptr) {
        return false;
    }
    // Held over the whole rule, because one request may take both a mute call and a volume call,
    // and those of two threads must not interleave. The comparison with 0 turns the vendor's style
    // of result into the bool of this interface.
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    return m_volumeRule.apply(
               volume, [this](bool mute) { m_deviceManager->setAudioCaptureDeviceMute(mute); },
               [this](unsigned applied) {
                   return m_deviceManager->setAudioCaptureDeviceVolume(static_cast<int>(applied));
               }) == 0;
}

int VolcAudioInputManager::getDeviceCount() {
    if (m_deviceManager == nullptr) {
        return 0;
    }
    // Counting rebuilds the cache, so indexes handed out before this call may name other devices
    // after it. The count takes in entry 0, even when that entry is blank.
    const int count = updateDeviceInfo();
    LOG_INFO << "input count: " << count;
    return count;
}

bool VolcAudioInputManager::getCurDeviceID(char* deviceId) {
    if (m_deviceManager == nullptr) {
        return false;
    }
    if (deviceId == nullptr) {
        LOG_ERROR << "deviceId is nullptr.";
        return false;
    }
    // The lambda's DeviceText parameter picks the private overload, which reads into a full-size
    // buffer; the caller's buffer is filled from that one.
    return copyReadText(deviceId, [this](DeviceText& id) { return getCurDeviceID(id); });
}

bool VolcAudioInputManager::getCurDeviceID(DeviceText& deviceId) {
    if (m_deviceManager == nullptr) {
        return false;
    }
    const int result = m_deviceManager->getAudioCaptureDevice(deviceId.data());
    LOG_INFO << "nRet: " << result << " deviceId: " << (result == 0 ? engineText(deviceId) : "");
    return result == 0;
}

// The shared last step of the three setters. An empty optional means that the device was already
// current and the vendor was not asked; the setters turn that into false. The callers have checked
// m_deviceManager, which is used here without a test.
std::optional<int> VolcAudioInputManager::selectDevice(const char* id, corvane::log::Site site) {
    const DeviceText current = currentDeviceId([this](DeviceText& buffer) { return getCurDeviceID(buffer); });
    if (isId(current, orEmpty(id))) {
        LOG_AT(site, corvane::log::Level::Info) << kAlreadyCurrent;
        return std::nullopt;
    }
    // An explicit choice ends following the system. While m_followSystem is true, beginDeviceEvent
    // settles every device event early, so without this step a later removal of the chosen
    // microphone would not lead to a replacement here.
    followSystem(false);
    return m_deviceManager->setAudioCaptureDevice(id);
}

// The index is one of the cache, not of the vendor's collection: 0 is the system default, and the
// other listed devices start at 1. False also when the device is already the current one.
bool VolcAudioInputManager::setCurDevice(unsigned int deviceIndex) {
    if (m_deviceManager == nullptr) {
        return false;
    }
    LOG_INFO << "deviceIndex = " << deviceIndex;
    DeviceEntry entry;
    if (!getDevice(deviceIndex, entry)) {
        LOG_ERROR << "getDevice is failed.";
        return false;
    }
    if (!wholeId(entry.id)) {
        return false;  // known only in part, the id could name another device
    }
    const auto result = selectDevice(entry.id.data());
    if (!result) {
        return false;
    }
    LOG_INFO << " nRet:" << *result << " " << entry.id.data();
    return *result == 0;
}

bool VolcAudioInputManager::setCurDeviceName(const char* deviceName) {
    if (deviceName == nullptr || m_deviceManager == nullptr) {
        return false;
    }
    LOG_INFO << "deviceName: " << deviceName;
    // The count is worked out before the search starts, and getDeviceCount rebuilds the cache for
    // it, so the search walks fresh entries by their cache index.
    const auto id = corvane::adapters::findDeviceIdByName(
        corvane::adapters::walkedCount(getDeviceCount()), deviceName,
        [this](unsigned index, DeviceEntry& entry) { return getDevice(index, entry); });
    // Stays at -1 when no listed device has the name, so the last line answers false without a
    // vendor call.
    int result = -1;
    if (id) {
        const auto selected = selectDevice(id->c_str());
        if (!selected) {
            return false;
        }
        result = *selected;
        LOG_INFO << "deviceId: " << *id << "nRet = " << result;
    }
    LOG_INFO << "CurInputName" << deviceName << "result" << result;
    return result == 0;
}

bool VolcAudioInputManager::setCurDeviceID(const char* deviceId) {
    if (deviceId == nullptr || m_deviceManager == nullptr) {
        return false;
    }
    // Held from the rebuild to the selection, so that a device event on the vendor's thread cannot
    // replace the list in between. The methods called below lock again, which needs the mutex to
    // be recursive.
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    if (!ensureCollection()) {
        return false;
    }
    // The listed devices are those of the cache, rebuilt from the collection of now.
    const auto found = corvane::adapters::findDeviceById(
        updateDeviceInfo(), deviceId,
        [this](unsigned index, DeviceEntry& entry) { return getDevice(index, entry); });
    if (!found) {
        LOG_WARN << "invalid audio capture device id: " << deviceId;
        return false;
    }
    // The lookup only proves that the id is listed; the vendor gets the caller's own string.
    const auto result = selectDevice(deviceId);
    if (!result) {
        return false;
    }
    LOG_INFO << "nRet = " << *result << " " << deviceId;
    return *result == 0;
}

// Copies whole rows, not just up to the terminator, so that wholeId can later tell whether the
// vendor's text was cut. The caller holds m_mutex and has checked that index lies below
// m_cachedCount.
DeviceEntry VolcAudioInputManager::cachedEntry(unsigned index, corvane::log::Site site) {
    DeviceEntry entry;
    std::memcpy(entry.name.data(), m_deviceNames[index], entry.name.size());
    std::memcpy(entry.id.data(), m_deviceIds[index], entry.id.size());
    LOG_AT(site, corvane::log::Level::Info) << "deviceId: " << engineText(entry.id) << " nIndex:" << index
                                            << " deviceName:" << engineText(entry.name);
    return entry;
}

// Checks the buffers before the index, so null buffers fail without touching the cache.
bool VolcAudioInputManager::getDevice(unsigned int index, char* deviceName, char* deviceId) {
    if (deviceName == nullptr || deviceId == nullptr) {
        LOG_ERROR << "deviceId or deviceName is nullptr.";
        return false;
    }
    return copyReadEntry(index, deviceName, deviceId,
                         [this](unsigned listed, DeviceEntry& entry) { return getDevice(listed, entry); });
}

bool VolcAudioInputManager::getDevice(unsigned int index, DeviceEntry& entry) {
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    // Builds the cache on first use. It is tried again on each call while nothing is cached, so a
    // microphone plugged in later can still be found.
    if (m_cachedCount < 1) {
        updateDeviceInfo();
    }
    // An index past the cache is looked up again in a rebuilt cache, never in the vendor's own
    // order, which the cache's filtering and default-first entry do not follow.
    if (index >= static_cast<unsigned>(m_cachedCount) && index >= static_cast<unsigned>(getDeviceCount())) {
        LOG_ERROR << "index is invailed.";
        return false;
    }
    // Both tests above failed to reject the index, so it lies within the cache as it is now,
    // possibly just rebuilt by getDeviceCount.
    entry = cachedEntry(index);
    return true;
}

bool VolcAudioInputManager::getCurDeviceInfo(char*, char*) {
    return false;  // not offered by this engine type
}

int VolcAudioInputManager::startRecordingDeviceTest(int indicationInterval) {
    LOG_INFO << "indicationInterval:" << indicationInterval;
    if (m_deviceManager == nullptr) {
        return kNoVendorManager;
    }
    return m_deviceManager->startAudioRecordingDeviceTest(indicationInterval);
}

int VolcAudioInputManager::stopRecordingDeviceTest() {
    LOG_INFO << "stop";
    if (m_deviceManager == nullptr) {
        return kNoVendorManager;
    }
    return m_deviceManager->stopAudioRecordingDeviceTest();
}

int VolcAudioInputManager::setRecordingDeviceMute(bool mute) {
    LOG_INFO << "mute: " << mute;
    if (m_deviceManager == nullptr) {
        return kNoVendorManager;
    }
    return m_deviceManager->setAudioCaptureDeviceMute(mute);
}

// Calls the vendor only on a change. The flag starts as true, so a first followSystem(true) does
// nothing, while the first explicit selection passes false on to the vendor.
void VolcAudioInputManager::followSystem(bool follow) {
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    if (m_deviceManager == nullptr || follow == m_followSystem) {
        return;
    }
    m_followSystem = follow;
    LOG_INFO << "capture followSystem " << follow;
    m_deviceManager->followSystemCaptureDevice(follow);
}

// Rebuilds the cache from the collection held now, giving the default device entry 0 and the
// others the next free entry in the vendor's order. Example: a USB microphone, an excluded virtual
// input and the default, in that order, become entry 1, nothing and entry 0, and the count is 2.
int VolcAudioInputManager::updateDeviceInfo() {
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    if (!ensureCollection()) {
        return 0;
    }
    const int count = m_lpCollection->getCount();
    // Cleared first, so that a shorter list leaves no old rows behind and entry 0 is blank when no
    // default is reported. deviceRemoved relies on that blank id to skip the entry.
    std::memset(m_deviceNames, 0, sizeof(m_deviceNames));
    std::memset(m_deviceIds, 0, sizeof(m_deviceIds));
    int next = kFirstListedEntry;
    for (int index = 0; index < count && index < kMaxDevices; ++index) {
        bytertc::AudioDeviceInfo info;
        m_lpCollection->getDevice(index, &info);
        int entry = kDefaultEntry;
        // The default device goes to entry 0 without the name filter, so it is listed even if its
        // name would exclude it elsewhere.
        if (!info.is_system_default) {
            if (isExcludedDeviceName(engineText(info.device_name)) ||
                isExcludedDeviceName(engineText(info.device_short_name)) || next >= kMaxDevices) {
                continue;
            }
            // Moves on only for a device that is kept, so excluded ones leave no gaps. Entry 0
            // stays reserved, which leaves 15 places for devices that are not the default.
            entry = next++;
        }
        std::memcpy(m_deviceIds[entry], info.device_id, bytertc::kMaxDeviceIdLength);
        std::memcpy(m_deviceNames[entry], info.device_name, bytertc::kMaxDeviceIdLength);
    }
    // One past the last entry used, not the number of devices: a single microphone that is not the
    // default gives 2, with entry 0 blank. An empty collection gives 0, which makes getDevice
    // rebuild on its next call.
    m_cachedCount = count == 0 ? 0 : next;
    return m_cachedCount;
}

bool VolcAudioInputManager::isExcludedDeviceName(const char* text) {
    return corvane::adapters::isExcludedCaptureName(text);
}

bool VolcAudioInputManager::isExcludedDeviceName(std::string_view text) {
    return corvane::adapters::isExcludedCaptureName(text);
}

// Searches the cache as it stands, without a rebuild or a vendor call, so a device that arrived
// after the last rebuild is not found.
std::string VolcAudioInputManager::getDeviceNameById(const char* deviceId) {
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    for (int index = 0; index < m_cachedCount && index < kMaxDevices; ++index) {
        if (isId(m_deviceIds[index], orEmpty(deviceId))) {
            return std::string(engineText(m_deviceNames[index]));
        }
    }
    return {};
}

// ---- device events, on the vendor's thread ----

bool VolcAudioInputManager::reenumerate(corvane::log::Site site) {
    LOG_AT(site, corvane::log::Level::Info) << "enumerateAudioCaptureDevices start.";
    // Replaces the collection only; the cached names and ids keep their old contents until
    // updateDeviceInfo runs. The caller has checked m_deviceManager.
    m_lpCollection.reset(m_deviceManager->enumerateAudioCaptureDevices());
    LOG_AT(site, corvane::log::Level::Info) << "enumerateAudioCaptureDevices end.";
    return m_lpCollection != nullptr;
}

std::optional<bool> VolcAudioInputManager::beginDeviceEvent(corvane::log::Site site) {
    // The null test must come first, since reenumerate uses the manager without one. The list is
    // renewed even when the system is followed, so later listings see the change.
    if (m_deviceManager == nullptr || !reenumerate(site)) {
        return false;
    }
    if (m_followSystem) {
        LOG_AT(site, corvane::log::Level::Info) << "followSystem no deal.";
        return true;
    }
    return std::nullopt;
}

bool VolcAudioInputManager::deviceAdded(const char* deviceId) {
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    // Tests whether there is an answer, not whether it is true: a decided false ends the event
    // here as well.
    if (const auto decided = beginDeviceEvent()) {
        return *decided;
    }
    if (sameId(deviceId, kPluginDeviceId)) {
        LOG_INFO << "black list ignore: " << deviceId;
        return false;
    }
    DeviceText current{};
    if (!getCurDeviceID(current)) {
        LOG_ERROR << "get cur input device failed!";
        return false;
    }
    // The new device is already in use, so there is nothing to switch.
    if (isId(current, orEmpty(deviceId))) {
        return false;
    }
    // Switches to the microphone just plugged in. The vendor is called directly, not through
    // selectDevice, because the current device was compared above and following is already off at
    // this point. True means that the switch was requested; the vendor's result goes to the log
    // only.
    const int result = m_deviceManager->setAudioCaptureDevice(orEmpty(deviceId));
    LOG_INFO << "new audio input dev added,set device: " << orEmpty(deviceId) << " nRet = " << result
             << " devId:" << orEmpty(deviceId);
    return true;
}

// Finds a replacement when the microphone in use disappears: the system default if the new
// collection has one, otherwise the first cached entry with an id.
bool VolcAudioInputManager::deviceRemoved(const char* deviceId) {
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    if (const auto decided = beginDeviceEvent()) {
        return *decided;
    }
    DeviceText current{};
    if (!getCurDeviceID(current)) {
        LOG_ERROR << "get cur input device failed!";
        return false;
    }
    // Another microphone went away; the current one stays.
    if (!isId(current, orEmpty(deviceId))) {
        return false;
    }
    const int count = m_lpCollection->getCount();
    if (count < 1) {
        LOG_WARN << "no input device!";
        return false;
    }
    // Walks the collection just enumerated, since the cache still shows the devices from before
    // the removal.
    for (int index = 0; index < count; ++index) {
        bytertc::AudioDeviceInfo info;
        if (m_lpCollection->getDevice(index, &info) == 0 && info.is_system_default) {
            if (!wholeId(info.device_id)) {
                return false;  // known only in part, the id could name another device
            }
            const int result = m_deviceManager->setAudioCaptureDevice(info.device_id);
            LOG_INFO << "audio input dev removed,set default device: " << info.device_id
                     << " nRet = " << result;
            return true;
        }
    }
    // No default: the first device that the rebuilt cache lists.
    updateDeviceInfo();
    // Starts at entry 0, which is blank when no default was reported, so the choice usually falls
    // on entry 1. setCurDevice reads the same cache, so the index means the same device there.
    for (int entry = 0; entry < m_cachedCount; ++entry) {
        if (m_deviceIds[entry][0] != '\0') {
            LOG_INFO << "audio input dev removed,set cur dev index " << entry;
            setCurDevice(static_cast<unsigned>(entry));
            return true;
        }
    }
    LOG_WARN << "no input device!";
    return false;
}
