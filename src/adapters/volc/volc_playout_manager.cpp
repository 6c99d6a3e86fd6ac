// The playout manager of engine type 8: speakers, and the application volume, which it sets as the
// playback volume of its adapter's video engine.
#include "adapters/volc/volc_playout_manager.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <string_view>

#include "adapters/volc/volc_device_common.h"
#include "common/log.h"

using namespace rtc::volc_devices;

namespace {

constexpr int kVolumeReadFailed = -1;
constexpr int kApplicationVolumeSet = 1;  // what setApplicationVolume has always answered on success
constexpr int kNoCollection = 0;
constexpr const char* kNoCollectionText = "m_lpCollection is nullptr";

// The caller's buffer is one flat block of slots of equal size, so entry 2 starts two slot lengths
// in. Names use the same slot size as ids.
char* slot(char* texts, int index) {
    return texts + static_cast<std::size_t>(index) * bytertc::kMaxDeviceIdLength;
}

}  // namespace

// The list is read at once. Without a device manager the object stays usable but has no devices,
// and the application mute still works because it needs only the video engine.
VolcPlayoutManager::VolcPlayoutManager(bytertc::IAudioDeviceManager* manager, bytertc::IRTCVideo* videoEngine)
    : m_deviceManager(manager), m_videoEngine(videoEngine) {
    if (m_deviceManager == nullptr) {
        LOG_ERROR << "[playout]audio device manager is null";
        return;
    }
    updateDeviceInfo();
}

VolcPlayoutManager::~VolcPlayoutManager() {
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    m_lpCollection.reset();
    m_deviceManager = nullptr;
    m_devices.clear();
}

// Tries the enumeration again when an earlier one gave nothing. True also implies a device
// manager, since only one that exists can yield a collection; callers therefore use it without a
// test. A collection without speakers still counts as true. The mutex has to be recursive, because
// updateDeviceInfo locks it again.
bool VolcPlayoutManager::ensureCollection() {
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    if (!m_lpCollection && m_deviceManager != nullptr) {
        updateDeviceInfo();
    }
    return m_lpCollection != nullptr;
}

void VolcPlayoutManager::applyPlaybackVolume(int volume) {
    if (m_videoEngine != nullptr) {
        m_videoEngine->setPlaybackVolume(volume);
    }
}

// This is the volume of the speaker itself, not the application's. 0 is a genuine reading, so a
// failure is -1.
int VolcPlayoutManager::getVolume() {
    LOG_INFO << "";
    if (!ensureCollection()) {
        return kVolumeReadFailed;
    }
    int volume = 0;
    return m_deviceManager->getAudioPlaybackDeviceVolume(&volume) == 0 ? volume : kVolumeReadFailed;
}

bool VolcPlayoutManager::setVolume(unsigned int volume) {
    LOG_INFO << "VolcPlayoutManager volume" << volume;
    if (!ensureCollection()) {
        return false;
    }
    const int result = m_deviceManager->setAudioPlaybackDeviceVolume(static_cast<int>(volume));
    LOG_INFO << "VolcPlayoutManager ret=" << result;
    return result == 0;
}

// When there is no collection the local stays 0, so 0 can mean silence as well as a failed read.
int VolcPlayoutManager::getAppVolume() {
    LOG_INFO << "";
    int volume = 0;
    getApplicationVolume(volume);
    return volume;
}

// Here 1 is success and 0 failure, the reverse of the vendor calls, where 0 is success.
bool VolcPlayoutManager::setAppVolume(unsigned int volume) {
    LOG_INFO << "[playout]volume" << volume;
    return setApplicationVolume(static_cast<int>(volume)) != 0;
}

// The result of ensureCollection can be ignored, because without a collection the list is empty
// and the count is 0. Devices left out by updateDeviceInfo are not counted.
int VolcPlayoutManager::getDeviceCount() {
    ensureCollection();
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    const int count = static_cast<int>(m_devices.size());
    LOG_INFO << "[playout]input count: " << count;
    return count;
}

bool VolcPlayoutManager::getCurDeviceID(char* deviceId) {
    if (deviceId == nullptr) {
        LOG_ERROR << "[playout]deviceId is nullptr.";
        return false;
    }
    return copyReadText(deviceId, [this](DeviceText& id) { return getCurDeviceID(id); });
}

bool VolcPlayoutManager::getCurDeviceID(DeviceText& deviceId) {
    if (!getCurDeviceIdInternal(deviceId)) {
        LOG_ERROR << "[playout]getCurDeviceIdInternal fail.";
        return false;
    }
    LOG_INFO << "[playout]cur deveiceId is " << engineText(deviceId);
    return true;
}

// The index is a position in m_devices, which is filtered and reordered, not the vendor's index.
// It holds only until the list is read again, which device events do.
bool VolcPlayoutManager::setCurDevice(unsigned int deviceIndex) {
    LOG_INFO << "[playout]deviceIndex " << deviceIndex;
    if (!ensureCollection()) {
        return false;
    }
    DeviceText id{};
    {
        // The id is copied out under the lock, because a device event may rebuild the list on the
        // vendor's thread. The block ends before the device is switched, so the vendor is not
        // called with this lock held.
        std::lock_guard<std::recursive_mutex> lock(m_mutex);
        if (deviceIndex >= m_devices.size()) {
            LOG_ERROR << "[playout]nIndex:" << deviceIndex << " out of range: " << m_devices.size();
            return false;
        }
        const auto& device = m_devices[deviceIndex];
        LOG_INFO << "[playout]deviceId: " << engineText(device.device_id) << " nIndex:" << deviceIndex
                 << " deviceName:" << engineText(device.device_name);
        const auto whole = wholeId(device.device_id);
        if (!whole) {
            return false;  // known only in part, the id could name another device
        }
        copyDeviceText(id.data(), *whole);
    }
    return setCurDeviceIdInternal(id.data());
}

// Accepts listed devices only, so a silent device or the plugin device cannot be chosen by its id.
// The id handed on is the list's own copy, not the caller's text.
bool VolcPlayoutManager::setCurDeviceID(const char* deviceId) {
    if (deviceId == nullptr) {
        return false;
    }
    LOG_INFO << "[playout]deviceId:" << deviceId;
    const auto found = findListed(Match::ById, deviceId);
    if (!found) {
        LOG_ERROR << "[playout]device is not found OR in black list ignore: " << deviceId;
        return false;
    }
    LOG_INFO << "[playout]deviceId: " << deviceId << " original:" << found->data();
    return setCurDeviceIdInternal(found->data());
}

// A part of the name is enough, and the first listed match wins; system defaults come first in the
// list.
bool VolcPlayoutManager::setCurDeviceName(const char* deviceName) {
    if (deviceName == nullptr) {
        return false;
    }
    LOG_INFO << "[playout]deviceName:" << deviceName;
    const auto found = findListed(Match::ByName, deviceName);
    if (!found) {
        LOG_ERROR << "[playout]device name is not found OR in black list ignore: " << deviceName;
        return false;
    }
    return setCurDeviceIdInternal(found->data());
}

std::optional<DeviceText> VolcPlayoutManager::findListed(Match mode, const char* text) {
    DeviceText found{};
    if (!ensureCollection() || !findDeviceId(mode, text, found.data())) {
        return std::nullopt;
    }
    return found;
}

// On failure neither buffer is written.
bool VolcPlayoutManager::getDevice(unsigned int index, char* deviceName, char* deviceId) {
    if (deviceName == nullptr || deviceId == nullptr) {
        LOG_ERROR << "[playout]deviceId or deviceName is nullptr.";
        return false;
    }
    ensureCollection();
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    if (index >= m_devices.size()) {
        LOG_ERROR << "[playout]nIndex:" << index << " out of range: " << m_devices.size();
        return false;
    }
    copyDeviceText(deviceId, engineText(m_devices[index].device_id));
    copyDeviceText(deviceName, engineText(m_devices[index].device_name));
    LOG_INFO << "[playout]deviceId: " << deviceId << " nIndex:" << index << " deviceName:" << deviceName;
    return true;
}

// Both buffers must have room for kMaxListedDevices slots of kMaxDeviceIdLength. Further devices
// are cut off, so the result can be smaller than getDeviceCount.
int VolcPlayoutManager::getAllDeviceInfo(char* deviceNames, char* deviceIds) {
    LOG_INFO << "";
    if (deviceNames == nullptr || deviceIds == nullptr) {
        return 0;
    }
    ensureCollection();
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    const int count = std::min(static_cast<int>(m_devices.size()), kMaxListedDevices);
    for (int index = 0; index < count; ++index) {
        const auto& device = m_devices[static_cast<std::size_t>(index)];
        copyDeviceText(slot(deviceNames, index), engineText(device.device_name));
        copyDeviceText(slot(deviceIds, index), engineText(device.device_id));
    }
    LOG_INFO << "[playout]deviceCount:" << count;
    return count;
}

// Looks the current device up in the filtered list, so a current device that the list leaves out
// gives false.
bool VolcPlayoutManager::getCurDeviceInfo(char* deviceName, char* deviceId) {
    LOG_INFO << "";
    if (deviceName == nullptr || deviceId == nullptr) {
        return false;
    }
    DeviceText current{};
    if (!getCurDeviceIdInternal(current)) {
        LOG_WARN << "[playout]get cur playout device failed!";
        return false;
    }
    const auto currentId = wholeId(current);
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    const auto found =
        std::find_if(m_devices.begin(), m_devices.end(), [&](const bytertc::AudioDeviceInfo& device) {
            // If the current id is known only in part, currentId is empty, nothing matches and the
            // search ends as not found.
            return currentId && isId(device.device_id, *currentId);
        });
    if (found == m_devices.end()) {
        LOG_ERROR << "[playout]get cur device not found!";
        return false;
    }
    copyDeviceText(deviceId, engineText(found->device_id));
    copyDeviceText(deviceName, engineText(found->device_name));
    return true;
}

int VolcPlayoutManager::setApplicationVolume(int volume) {
    LOG_INFO << "";
    if (!ensureCollection()) {
        LOG_INFO << kNoCollectionText;
        return kNoCollection;
    }
    // Stored and applied in one step, so that a mute or unmute on another thread cannot leave the
    // engine at a volume other than the stored one.
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    // The mute flag is not touched, so isApplicationMute keeps its answer after a change of
    // volume.
    m_appVolume = volume;
    applyPlaybackVolume(volume);  // also while muted: the application asked to hear it at this volume
    return kApplicationVolumeSet;
}

// The volume comes back both as the argument and as the result. Without a collection the result is
// 0 and the argument stays unchanged, so 0 alone does not show a failure.
int VolcPlayoutManager::getApplicationVolume(int& volume) {
    LOG_INFO << "";
    if (!ensureCollection()) {
        LOG_INFO << kNoCollectionText;
        return kNoCollection;
    }
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    volume = m_appVolume;
    return volume;
}

// Muting sets the engine's playback volume to 0 and keeps m_appVolume for the way back: with a
// stored 80, mute applies 0 and unmute applies 80. No device list is needed.
int VolcPlayoutManager::setApplicationMute(bool mute) {
    LOG_INFO << "mute:" << mute;
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    m_appMuted = mute;
    applyPlaybackVolume(mute ? 0 : m_appVolume);
    return 0;
}

int VolcPlayoutManager::isApplicationMute(bool& mute) {
    LOG_INFO << "";
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    mute = m_appMuted;
    return 0;
}

// Mutes the speaker itself through the vendor; the application's mute flag and volume are not
// involved.
int VolcPlayoutManager::setPlaybackDeviceMute(bool mute) {
    LOG_INFO << "mute: " << mute;
    if (m_deviceManager == nullptr) {
        return kNoVendorManager;
    }
    return m_deviceManager->setAudioPlaybackDeviceMute(mute);
}

// ---- the list and the selection ----

int VolcPlayoutManager::updateDeviceInfo() {
    LOG_INFO << "";
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    // Emptied first, so that a failure below leaves an empty list instead of an outdated one.
    m_lpCollection.reset();
    m_devices.clear();
    if (m_deviceManager == nullptr) {
        return 0;
    }
    m_lpCollection.reset(m_deviceManager->enumerateAudioPlaybackDevices());
    if (!m_lpCollection) {
        LOG_ERROR << "[playout]m_lpCollection nullptr return";
        return 0;
    }
    const int count = m_lpCollection->getCount();
    std::vector<bytertc::AudioDeviceInfo> others;
    for (int index = 0; index < count; ++index) {
        bytertc::AudioDeviceInfo info;
        m_lpCollection->getDevice(index, &info);
        LOG_INFO << "[playout]original deviceId = " << engineText(info.device_id)
                 << " string deviceId = " << engineText(info.device_id)
                 << " deviceName = " << engineText(info.device_name)
                 << " is_silent_device = " << info.is_silent_device
                 << " is_system_default = " << info.is_system_default;
        // This and the next test are where devices are kept out of m_devices. The count, the
        // indexes and the searches by id or name all work on that list, so they follow from what
        // is dropped here.
        if (info.is_silent_device) {
            continue;
        }
        if (isId(info.device_id, kPluginDeviceId)) {
            LOG_WARN << "[playout]black list ignore TRTCAudioPluginDevice_UID";
            continue;
        }
        (info.is_system_default ? m_devices : others).push_back(info);
    }
    // The defaults first, the last one read at the very front, then the others in the vendor's order.
    std::reverse(m_devices.begin(), m_devices.end());
    for (const auto& device : others) {
        m_devices.push_back(device);
    }
    LOG_INFO << "[playout]updated devieInfos size = " << m_devices.size();
    // The filtered count. 0 stands for a failed enumeration as well as for an empty list, and
    // beginDeviceEvent treats both alike.
    return static_cast<int>(m_devices.size());
}

// The text in deviceId counts only when the answer is true.
bool VolcPlayoutManager::getCurDeviceIdInternal(DeviceText& deviceId) {
    if (!ensureCollection()) {
        return false;
    }
    const int result = m_deviceManager->getAudioPlaybackDevice(deviceId.data());
    LOG_INFO << "[playout]nRet: " << result << " deviceId: " << (result == 0 ? engineText(deviceId) : "");
    return result == 0;
}

// All ways of choosing a speaker end here. If the wanted device is already current, the answer is
// true without a call to set it, and following the system stays as it was.
bool VolcPlayoutManager::setCurDeviceIdInternal(const char* deviceId) {
    const DeviceText current = currentDeviceId([this](DeviceText& buffer) {
        if (getCurDeviceIdInternal(buffer)) {
            return true;
        }
        LOG_WARN << "[playout]get cur playout device failed!";
        return false;
    });
    if (isId(current, orEmpty(deviceId))) {
        LOG_INFO << "[playout]" << kAlreadyCurrent;
        return true;
    }
    // An explicit choice ends following the system default. This comes before the device is set,
    // so that the vendor is no longer following when it gets the choice, and it is not taken back
    // if the set fails.
    followSystem(false);
    const int result = m_deviceManager->setAudioPlaybackDevice(orEmpty(deviceId));
    LOG_INFO << "[playout]set new audio playout device: " << orEmpty(deviceId)
             << " curId:" << engineText(current) << " nRet = " << result;
    return result == 0;
}

void VolcPlayoutManager::followSystem(bool follow) {
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    // The vendor is told only of a change. Without a collection the flag stays unchanged too,
    // which keeps it in step with what the vendor was last told.
    if (m_deviceManager == nullptr || !m_lpCollection || follow == m_followSystem) {
        return;
    }
    m_followSystem = follow;
    LOG_INFO << "[playout]playout followSystem " << follow;
    m_deviceManager->followSystemPlaybackDevice(follow);
}

bool VolcPlayoutManager::findDeviceId(Match mode, const char* text, char* deviceId) {
    if (text == nullptr || deviceId == nullptr) {
        return false;
    }
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    const std::string_view wanted(text);
    for (const auto& device : m_devices) {
        // A name matches if it contains the wanted text: "USB" finds "USB Headset", and an empty
        // text matches the first device. Ids go through isId instead.
        const bool matches = mode == Match::ByName
                                 ? engineText(device.device_name).find(wanted) != std::string_view::npos
                                 : isId(device.device_id, wanted);
        if (matches) {
            // The first match decides. If its id is not known whole, the search fails without
            // trying later devices, and deviceId is not written.
            const auto id = wholeId(device.device_id);
            if (id) {
                copyDeviceText(deviceId, *id);
            }
            return id.has_value();
        }
    }
    return false;
}

// Searches the vendor's collection, because the devices in question have already been dropped from
// m_devices. The collection is the one last read; an id that is not in it counts as not listed.
bool VolcPlayoutManager::isInBlacklist(const char* deviceId) {
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    if (!m_lpCollection) {
        LOG_INFO << "[playout]m_lpCollection nullptr return";
        return false;
    }
    const int count = m_lpCollection->getCount();
    for (int index = 0; index < count; ++index) {
        bytertc::AudioDeviceInfo info;
        m_lpCollection->getDevice(index, &info);
        if (!isId(info.device_id, orEmpty(deviceId))) {
            continue;
        }
        if (info.is_silent_device) {
            LOG_INFO << "[playout]in sdk black list: " << info.device_id;
            return true;
        }
        if (isId(info.device_id, kPluginDeviceId)) {
            LOG_INFO << "[playout]in wrapper black list: " << info.device_id;
            return true;
        }
        return false;
    }
    return false;
}

// ---- device events, on the vendor's thread ----

std::optional<bool> VolcPlayoutManager::beginDeviceEvent(corvane::log::Site site) {
    // A value ends the event with that answer; nullopt tells deviceAdded and deviceRemoved to
    // carry on.
    if (m_deviceManager == nullptr) {
        return false;
    }
    // Read again before anything is decided, so the list is current even when the event ends here.
    if (updateDeviceInfo() == 0) {
        LOG_AT(site, corvane::log::Level::Warn) << "[playout]device list is empty";
        return false;
    }
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    // While the vendor follows the system default, this class picks no device of its own and
    // reports the event as handled.
    if (m_followSystem) {
        LOG_AT(site, corvane::log::Level::Info) << "[playout]followSystem no deal.";
        return true;
    }
    return std::nullopt;
}

bool VolcPlayoutManager::deviceAdded(const char* deviceId) {
    if (const auto decided = beginDeviceEvent()) {
        return *decided;
    }
    // A newly added speaker becomes the current one at once. If updateDeviceInfo filtered it out,
    // setCurDeviceID does not find it and the answer is false.
    return setCurDeviceID(orEmpty(deviceId));
}

bool VolcPlayoutManager::deviceRemoved(const char* deviceId) {
    if (const auto decided = beginDeviceEvent()) {
        return *decided;
    }
    DeviceText current{};
    if (!getCurDeviceID(current)) {
        LOG_ERROR << "[playout]get cur playout device failed!";
        return false;
    }
    // Only the loss of the current speaker needs a replacement. False here means that nothing was
    // changed, not that something failed.
    if (!isId(current, orEmpty(deviceId))) {
        return false;
    }
    DeviceText fallback{};
    {
        std::lock_guard<std::recursive_mutex> lock(m_mutex);
        // Tested again although beginDeviceEvent saw a list that was not empty: the lock was free
        // in between, and another thread may have read the list anew.
        if (m_devices.empty()) {
            LOG_WARN << "[playout]device list is empty";
            return false;
        }
        // updateDeviceInfo puts the defaults at the front, so if there is one, this finds the
        // first entry.
        auto chosen =
            std::find_if(m_devices.begin(), m_devices.end(),
                         [](const bytertc::AudioDeviceInfo& device) { return device.is_system_default; });
        if (chosen == m_devices.end()) {
            LOG_INFO << "[playout]system_default not found use the first found";
            chosen = m_devices.begin();
        }
        const auto id = wholeId(chosen->device_id);
        if (!id) {
            return false;  // known only in part, the id could name another device
        }
        copyDeviceText(fallback.data(), *id);
    }
    // Called after the block has released the lock, with an id copied out of the list. As with a
    // choice by the application, following the system ends when the device changes.
    return setCurDeviceIdInternal(fallback.data());
}

// Uses the list as last read and does not load it. An unknown or filtered device gives the empty
// text.
std::string VolcPlayoutManager::getDeviceNameById(const char* deviceId) {
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    for (const auto& device : m_devices) {
        if (isId(device.device_id, orEmpty(deviceId))) {
            return std::string(engineText(device.device_name));
        }
    }
    return {};
}
