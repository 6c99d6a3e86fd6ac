#pragma once
// The device managers of engine type 7: microphones, speakers and cameras over the vendor's device
// managers and their device collections. Each holds either both a vendor manager and its
// collection or neither. They take no locks and go straight to the vendor on the caller's thread.
//
//   ttt_mic_manager.cpp        CTTTAudInputManager
//   ttt_playout_manager.cpp    CTTTPlayoutManager
//   ttt_camera_manager.cpp     CTTTCameraManager
//   ttt_audio_devices.cpp      what the microphone and speaker managers share

#include <array>

#include "adapters/shared/device_text.h"
#include "adapters/shared/mic_volume_rule.h"
#include "adapters/ttt/ttt_audio_devices.h"
#include "corvane/devices.h"
#include "ttt/ttt_engine.h"

class CTTTAudInputManager : public rtc::IMicManager {
  public:
    explicit CTTTAudInputManager(TTTRtc::IRtcEngine* engine);
    ~CTTTAudInputManager() override;
    CTTTAudInputManager(const CTTTAudInputManager&) = delete;
    CTTTAudInputManager& operator=(const CTTTAudInputManager&) = delete;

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

  private:
    // Refills the caches from the collection, leaving out excluded names; the count kept.
    int updateDeviceInfo();
    // Loopback, virtual and digital inputs are no microphones; a null name counts as one of them.
    static bool isExcludedDeviceName(const char* name);
    // Device `index` of a fresh refresh (getDevice), as the vendor wrote it.
    bool readListed(unsigned index, corvane::adapters::DeviceEntry& entry);
    // The current device (getCurDeviceID), as the vendor wrote it.
    bool readCurrent(corvane::adapters::DeviceText& id);

    rtc::ttt_devices::AudioDevices m_devices;       // the recording side
    corvane::adapters::MicVolumeRule m_volumeRule;  // setVolume(0) mutes the recording device
};

class CTTTPlayoutManager : public rtc::IPlayoutManager {
  public:
    explicit CTTTPlayoutManager(TTTRtc::IRtcEngine* engine);
    ~CTTTPlayoutManager() override;
    CTTTPlayoutManager(const CTTTPlayoutManager&) = delete;
    CTTTPlayoutManager& operator=(const CTTTPlayoutManager&) = delete;

    int getVolume() override;
    bool setVolume(unsigned int volume) override;
    int getAppVolume() override;
    bool setAppVolume(unsigned int volume) override;
    int getDeviceCount() override;
    bool getCurDeviceID(char* deviceId) override;
    bool setCurDevice(unsigned int deviceIndex) override;
    bool setCurDeviceID(const char* deviceId) override;
    bool setCurDeviceName(const char* deviceName) override;
    bool getDevice(unsigned int index, char* deviceName, char* deviceId) override;
    int getAllDeviceInfo(char* deviceNames, char* deviceIds) override;
    bool getCurDeviceInfo(char* deviceName, char* deviceId) override;
    int setApplicationVolume(int volume) override;
    int getApplicationVolume(int& volume) override;
    int setApplicationMute(bool mute) override;
    int isApplicationMute(bool& mute) override;
    int setPlaybackDeviceMute(bool mute) override;

  private:
    // Refills the caches from the collection, leaving out excluded names; the count kept.
    int updateDeviceInfo();
    // Digital and virtual outputs are left out; a null name counts as one of them.
    static bool isExcludedDeviceName(const char* name);
    // Device `index` of a fresh refresh (getDevice), as the vendor wrote it.
    bool readListed(unsigned index, corvane::adapters::DeviceEntry& entry);
    // The current device (getCurDeviceID), as the vendor wrote it.
    bool readCurrent(corvane::adapters::DeviceText& id);

    rtc::ttt_devices::AudioDevices m_devices;  // the playback side
};

class CTTTCameraManager : public rtc::IVideoDeviceManager {
  public:
    explicit CTTTCameraManager(TTTRtc::IRtcEngine* engine);
    ~CTTTCameraManager() override;
    CTTTCameraManager(const CTTTCameraManager&) = delete;
    CTTTCameraManager& operator=(const CTTTCameraManager&) = delete;

    int getDeviceCount() override;
    bool getCurDeviceID(char* deviceId) override;
    bool setCurDevice(unsigned int deviceIndex) override;
    bool setCurDeviceID(const char* deviceId) override;
    bool getDevice(unsigned int index, char* deviceName, char* deviceId) override;
    bool getCurDeviceInfo(char* deviceName, char* deviceId) override;

  private:
    // Camera `index` (getDevice), as the vendor wrote it.
    bool readListed(unsigned index, corvane::adapters::DeviceEntry& entry);
    // The current camera (getCurDeviceID), as the vendor wrote it.
    bool readCurrent(corvane::adapters::DeviceText& id);

    TTTRtc::AutoPtr<TTTRtc::IVideoDeviceManager> m_deviceManager;
    TTTRtc::IVideoDeviceCollection* m_collection = nullptr;  // released through its own release
};
