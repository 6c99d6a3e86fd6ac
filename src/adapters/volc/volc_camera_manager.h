#pragma once
// VolcCameraManager: the cameras of engine type 8, over the vendor's video device manager and its
// capture-device collection. The engine's device events call deviceAdded and deviceRemoved on a
// vendor thread.

#include <mutex>

#include "adapters/shared/device_text.h"
#include "adapters/volc/volc_vendor_ptr.h"
#include "bytertc/rtc_video.h"
#include "common/log_site.h"
#include "corvane/devices.h"

class VolcCameraManager : public rtc::IVideoDeviceManager {
  public:
    // Null is kept: the manager is still made and answers with its failure values.
    explicit VolcCameraManager(bytertc::IVideoDeviceManager* manager);
    ~VolcCameraManager() override;
    VolcCameraManager(const VolcCameraManager&) = delete;
    VolcCameraManager& operator=(const VolcCameraManager&) = delete;

    int getDeviceCount() override;
    bool getCurDeviceID(char* deviceId) override;
    bool setCurDevice(unsigned int deviceIndex) override;
    bool setCurDeviceID(const char* deviceId) override;
    bool getDevice(unsigned int index, char* deviceName, char* deviceId) override;
    bool getCurDeviceInfo(char* deviceName, char* deviceId) override;

    // ---- for the engine's device events ----
    bool deviceAdded(const char* deviceId);
    bool deviceRemoved(const char* deviceId);

  private:
    // Enumerates again when an earlier enumeration gave no collection; whether there is one now.
    // The caller holds m_mutex.
    bool ensureCollection();
    bool reenumerate(corvane::log::Site site);  // as on every device event; the caller holds m_mutex
    // The steps that every device event begins with, the current camera's id read into `current`;
    // false when they end the event. The caller holds m_mutex.
    bool beginDeviceEvent(corvane::adapters::DeviceText& current, corvane::log::Site site = LOG_SITE());
    // getDevice and getCurDeviceID into buffers as the vendor wrote them, for the selections, whose
    // ids must be whole; they write the lines of the public ones. Without `haveBuffers` (the
    // application gave a null buffer) the read fails after the index check, as getDevice does.
    bool getDevice(unsigned int index, corvane::adapters::DeviceEntry& entry, bool haveBuffers = true);
    bool getCurDeviceID(corvane::adapters::DeviceText& deviceId);
    // The listed id that `requested` names: the same id, else the first listed id that it contains.
    bool findCamera(const char* requested, char* chosen);

    std::recursive_mutex m_mutex;  // guards all below: the device events come on a vendor thread
    bytertc::IVideoDeviceManager* m_deviceManager;  // the vendor engine's
    rtc::VolcPtr<bytertc::IVideoDeviceCollection> m_lpCollection;
};
