#pragma once
// VolcAudioInputManager: the microphones of engine type 8, over the vendor's audio device manager
// and its capture-device collection. Listings go through a cache of at most 16 devices whose entry 0
// is the system default; mixing and virtual inputs are left out. The engine's device events call
// deviceAdded and deviceRemoved on a vendor thread.

#include <mutex>
#include <string>

#include "adapters/volc/volc_vendor_ptr.h"
#include "bytertc/rtc_video.h"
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
    // The cached name of a device id; empty when it is not cached.
    std::string getDeviceNameById(const char* deviceId);

private:
    std::recursive_mutex m_mutex;  // guards all below: the device events come on a vendor thread
    bytertc::IAudioDeviceManager* m_deviceManager;  // the vendor engine's
    rtc::VolcPtr<bytertc::IAudioDeviceCollection> m_lpCollection;
    bool m_mutedByVolume = false;  // setVolume muted the device for a volume of 0
    bool m_followSystem = true;    // the vendor follows the system's default device
    char m_deviceNames[kMaxDevices][bytertc::kMaxDeviceIdLength] = {};
    char m_deviceIds[kMaxDevices][bytertc::kMaxDeviceIdLength] = {};
    int m_cachedCount = 0;
};
