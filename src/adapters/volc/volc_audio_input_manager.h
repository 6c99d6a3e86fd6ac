#pragma once
// VolcAudioInputManager: the microphones of engine type 8, over the vendor's audio device manager
// and its capture-device collection. Listings go through a cache of at most 16 devices whose entry 0
// is the system default; mixing and virtual inputs are left out. The engine's device events call
// deviceAdded and deviceRemoved on a vendor thread.

#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "adapters/shared/device_text.h"
#include "adapters/shared/mic_volume_rule.h"
#include "adapters/volc/volc_vendor_ptr.h"
#include "bytertc/rtc_video.h"
#include "common/log_site.h"
#include "corvane/devices.h"

class VolcAudioInputManager : public rtc::IMicManager {
  public:
    static constexpr int kMaxDevices = 16;

    // Null is kept: the manager is still made and answers with its failure values.
    explicit VolcAudioInputManager(bytertc::IAudioDeviceManager* manager);
    ~VolcAudioInputManager() override;
    VolcAudioInputManager(const VolcAudioInputManager&) = delete;
    VolcAudioInputManager& operator=(const VolcAudioInputManager&) = delete;

    int getVolume() override;
    bool setVolume(unsigned int volume) override;
    int getDeviceCount() override;
    bool getCurDeviceID(char* deviceId) override;
    bool setCurDevice(unsigned int deviceIndex) override;
    bool setCurDeviceID(const char* deviceId) override;
    bool setCurDeviceName(const char* deviceName) override;
    bool getDevice(unsigned int index, char* deviceName, char* deviceId) override;
    bool getCurDeviceInfo(char* deviceName, char* deviceId) override;
    int startRecordingDeviceTest(int indicationInterval) override;
    int stopRecordingDeviceTest() override;
    int setRecordingDeviceMute(bool mute) override;

    // ---- for the engine's device events and internal use ----
    bool deviceAdded(const char* deviceId);
    bool deviceRemoved(const char* deviceId);
    void followSystem(bool follow);
    // Enumerates again and rebuilds the cache; the cached count.
    int updateDeviceInfo();
    // Whether a device name marks a mixing or virtual input; a null name does.
    static bool isExcludedDeviceName(const char* text);
    static bool isExcludedDeviceName(std::string_view text);
    // The cached name of a device id; empty when it is not cached.
    std::string getDeviceNameById(const char* deviceId);

  private:
    // Enumerates again when an earlier enumeration gave no collection; whether there is one now.
    // The caller holds m_mutex.
    bool ensureCollection();
    // Gives the collection back and takes the vendor's list of now; whether there is one. The
    // caller holds m_mutex.
    bool reenumerate(corvane::log::Site site);
    // The steps that every device event begins with: the answer when they decide it. The caller
    // holds m_mutex.
    std::optional<bool> beginDeviceEvent(corvane::log::Site site = LOG_SITE());
    // Makes `id` the current device, unless it is already: then nothing (and the caller answers
    // false). The vendor's result otherwise.
    std::optional<int> selectDevice(const char* id, corvane::log::Site site = LOG_SITE());
    // Cache entry `index` as the vendor wrote it; the line is written on the caller's site.
    corvane::adapters::DeviceEntry cachedEntry(unsigned index, corvane::log::Site site = LOG_SITE());
    // getDevice and getCurDeviceID into buffers as the vendor wrote them, for the selections, whose
    // ids must be whole; they write the lines of the public ones.
    bool getDevice(unsigned int index, corvane::adapters::DeviceEntry& entry);
    bool getCurDeviceID(corvane::adapters::DeviceText& deviceId);

    std::recursive_mutex m_mutex;  // guards all below: the device events come on a vendor thread
    bytertc::IAudioDeviceManager* m_deviceManager;  // the vendor engine's
    rtc::VolcPtr<bytertc::IAudioDeviceCollection> m_lpCollection;
    corvane::adapters::MicVolumeRule m_volumeRule;  // setVolume mutes the device for a volume of 0
    bool m_followSystem = true;                     // the vendor follows the system's default device
    char m_deviceNames[kMaxDevices][bytertc::kMaxDeviceIdLength] = {};
    char m_deviceIds[kMaxDevices][bytertc::kMaxDeviceIdLength] = {};
    int m_cachedCount = 0;
};
