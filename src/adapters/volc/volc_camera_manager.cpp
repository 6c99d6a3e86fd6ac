// The camera manager of engine type 8. It keeps no cache: every listing asks the collection.
#include "adapters/volc/volc_camera_manager.h"

#include <string_view>

#include "adapters/volc/volc_device_common.h"
#include "common/log.h"

using namespace rtc::volc_devices;

// A null manager is kept, and the camera list stays empty. ensureCollection then fails, which is
// how most of the methods below notice a missing manager without testing for it.
VolcCameraManager::VolcCameraManager(bytertc::IVideoDeviceManager* manager) : m_deviceManager(manager) {
    if (m_deviceManager != nullptr) {
        std::lock_guard<std::recursive_mutex> lock(m_mutex);
        m_lpCollection.reset(m_deviceManager->enumerateVideoCaptureDevices());
    }
}

// Releases the list before forgetting the manager that supplied it. The manager itself is not
// deleted here.
VolcCameraManager::~VolcCameraManager() {
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    m_lpCollection.reset();
    m_deviceManager = nullptr;
}

// Enumerates only when no collection is held. True also implies that m_deviceManager is set, since
// a collection can only have come from it, so callers use the manager without a further test. The
// caller holds m_mutex.
bool VolcCameraManager::ensureCollection() {
    if (!m_lpCollection && m_deviceManager != nullptr) {
        m_lpCollection.reset(m_deviceManager->enumerateVideoCaptureDevices());
    }
    return m_lpCollection != nullptr;
}

// Asks the collection on every call, without filtering, so the indexes are the vendor's own
// positions and go unchanged to its getDevice.
int VolcCameraManager::getDeviceCount() {
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    if (!ensureCollection()) {
        return 0;
    }
    const int count = m_lpCollection->getCount();
    LOG_INFO << "camera count: " << count;
    return count;
}

bool VolcCameraManager::getCurDeviceID(char* deviceId) {
    {
        std::lock_guard<std::recursive_mutex> lock(m_mutex);
        if (!ensureCollection()) {
            return false;
        }
    }
    // Comes after the collection check, so without a camera list a null buffer fails without this
    // log line.
    if (deviceId == nullptr) {
        LOG_ERROR << "deviceId is nullptr.";
        return false;
    }
    return copyReadText(deviceId, [this](DeviceText& id) { return getCurDeviceID(id); });
}

// The lock covers only the check, and the vendor is asked after this scope has released it. During
// a device event the caller still holds the recursive mutex, so the query then runs under it.
bool VolcCameraManager::getCurDeviceID(DeviceText& deviceId) {
    {
        std::lock_guard<std::recursive_mutex> lock(m_mutex);
        if (!ensureCollection()) {
            return false;
        }
    }
    const int result = m_deviceManager->getVideoCaptureDevice(deviceId.data());
    LOG_INFO << "nRet: " << result << " deviceId: " << (result == 0 ? engineText(deviceId) : "");
    return result == 0;
}

bool VolcCameraManager::setCurDevice(unsigned int deviceIndex) {
    {
        std::lock_guard<std::recursive_mutex> lock(m_mutex);
        if (!ensureCollection()) {
            return false;
        }
    }
    DeviceEntry entry;
    // Goes through the id, because the vendor selects a camera by id and not by position.
    if (!getDevice(deviceIndex, entry)) {
        LOG_ERROR << "getDevice is failed.";
        return false;
    }
    if (!wholeId(entry.id)) {
        return false;  // known only in part, the id could name another camera
    }
    const int result = m_deviceManager->setVideoCaptureDevice(entry.id.data());
    LOG_INFO << "nRet: " << result << " deviceIndex: " << deviceIndex;
    return result == 0;
}

// Writes the listed id, not the request, into chosen. The caller holds m_mutex, has made sure of
// the collection and passes a request that is not null, as well as a buffer of DeviceText size.
bool VolcCameraManager::findCamera(const char* requested, char* chosen) {
    const int count = m_lpCollection->getCount();
    // An exact id first, so that "cam10" never picks "cam1"; only then the first listed id that
    // the request contains. A camera without an id, or whose id is known only in part, is never
    // chosen.
    for (const bool exact : {true, false}) {
        for (int index = 0; index < count; ++index) {
            bytertc::VideoDeviceInfo info;
            m_lpCollection->getDevice(index, &info);
            const auto id = wholeId(info.device_id);
            // An empty id must be skipped, because an empty text is found in every string and the
            // second pass would take that camera for any request.
            if (!id || id->empty()) {
                continue;
            }
            // For the request "usb-cam1" with only "cam1" listed, the first pass finds nothing and
            // the second takes "cam1". In the second pass the vendor's order decides between
            // several matches.
            if (exact ? *id == requested : std::string_view(requested).find(*id) != std::string_view::npos) {
                copyDeviceText(chosen, *id);
                return true;
            }
        }
    }
    return false;
}

bool VolcCameraManager::setCurDeviceID(const char* deviceId) {
    if (deviceId == nullptr) {
        LOG_ERROR << "deviceId is nullptr.";
        return false;
    }
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    if (!ensureCollection()) {
        return false;
    }
    DeviceText chosen{};
    if (!findCamera(deviceId, chosen.data())) {
        LOG_WARN << "not found deviceId: " << deviceId;
        return false;
    }
    // Passes the id found in the list, which can be a shorter text than the one requested; the log
    // line shows the request.
    const int result = m_deviceManager->setVideoCaptureDevice(chosen.data());
    LOG_INFO << "nRet: " << result << " deviceId: " << deviceId;
    return result == 0;
}

bool VolcCameraManager::getDevice(unsigned int index, char* deviceName, char* deviceId) {
    // The index is checked, and logged, before the buffers.
    DeviceEntry entry;
    if (!getDevice(index, entry, deviceName != nullptr && deviceId != nullptr)) {
        return false;
    }
    // Reached only after a successful read, so a failure leaves the caller's buffers as they were.
    corvane::adapters::copyDeviceEntry(entry, deviceName, deviceId);
    return true;
}

bool VolcCameraManager::getDevice(unsigned int index, DeviceEntry& entry, bool haveBuffers) {
    const int count = getDeviceCount();
    // The count is tested first, because a negative one would turn into a huge unsigned limit and
    // let any index through.
    if (count <= 0 || index >= static_cast<unsigned>(count)) {
        LOG_ERROR << "index is invailed.";
        return false;
    }
    if (!haveBuffers) {
        LOG_ERROR << "deviceID or deviceName is nullptr.";
        return false;
    }
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    // Tested again because getDeviceCount released the lock on return, and a device event may have
    // replaced the collection since. If the list became shorter meanwhile, the vendor's result
    // decides.
    if (!m_lpCollection) {
        return false;
    }
    const int result = m_lpCollection->getDevice(static_cast<int>(index), entry.name.data(), entry.id.data());
    LOG_INFO << "nRet: " << result << " deviceId: " << (result == 0 ? engineText(entry.id) : "")
             << " nIndex:" << index << " deviceName:" << (result == 0 ? engineText(entry.name) : "");
    return result == 0;
}

bool VolcCameraManager::getCurDeviceInfo(char*, char*) {
    return false;  // not offered by this engine type
}

// ---- device events, on the vendor's thread ----

bool VolcCameraManager::reenumerate(corvane::log::Site site) {
    LOG_AT(site, corvane::log::Level::Info) << "enumerateVideoCaptureDevices start.";
    // Uses the manager without a test; beginDeviceEvent makes it first. Listings have no cache
    // here, so they follow the new collection at once.
    m_lpCollection.reset(m_deviceManager->enumerateVideoCaptureDevices());
    LOG_AT(site, corvane::log::Level::Info) << "enumerateVideoCaptureDevices end.";
    return m_lpCollection != nullptr;
}

// Renews the list and then reads the camera in use into current, which both events compare with
// the device they were told about. False ends the event. The caller holds m_mutex.
bool VolcCameraManager::beginDeviceEvent(DeviceText& current, corvane::log::Site site) {
    if (m_deviceManager == nullptr || !reenumerate(site)) {
        return false;
    }
    if (!getCurDeviceID(current)) {
        LOG_AT(site, corvane::log::Level::Error) << "get cur camera device failed!";
        return false;
    }
    return true;
}

// Switches to a camera that was just plugged in. True only if the vendor accepted it; false also
// when it was already the current one.
bool VolcCameraManager::deviceAdded(const char* deviceId) {
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    DeviceText current{};
    if (!beginDeviceEvent(current)) {
        return false;
    }
    if (isId(current, orEmpty(deviceId))) {
        return false;
    }
    if (m_deviceManager->setVideoCaptureDevice(orEmpty(deviceId)) != 0) {
        return false;
    }
    LOG_INFO << "new camera dev added, set device id: " << orEmpty(deviceId);
    return true;
}

// Replaces the current camera after its removal with the first listed one that the vendor accepts.
// The removal of any other camera changes nothing.
bool VolcCameraManager::deviceRemoved(const char* deviceId) {
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    DeviceText current{};
    if (!beginDeviceEvent(current)) {
        return false;
    }
    if (!isId(current, orEmpty(deviceId))) {
        return false;
    }
    const int count = m_lpCollection->getCount();
    if (count < 1) {
        LOG_WARN << "no camera device!";
        return false;
    }
    for (int index = 0; index < count; ++index) {
        bytertc::VideoDeviceInfo info;
        // An entry that cannot be read, or whose id is known only in part, is passed over so that
        // the next one gets its chance.
        if (m_lpCollection->getDevice(index, &info) != 0 || !wholeId(info.device_id)) {
            continue;
        }
        // A refusal does not end the search: if the first camera is refused and the second
        // accepted, the second is used.
        if (m_deviceManager->setVideoCaptureDevice(info.device_id) == 0) {
            LOG_INFO << "camera dev removed,set device id: " << info.device_id
                     << " device name:" << engineText(info.device_name);
            return true;
        }
    }
    // Cameras are listed, but none had a usable id that the vendor accepted.
    return false;
}
