#pragma once
// The device managers of engine type 1: microphones, speakers and cameras over the vendor's device
// managers and their device collections. They take no locks and go straight to the vendor on the
// caller's thread.
//
// A manager holds its vendor device manager and that manager's collection from construction to
// destruction, or neither when the vendor engine gave none; then every operation answers with its
// failure value. Devices walked by a manager are the first 16 at most.
//
// The classes spread over files by subject: agora_device_managers.cpp (microphones),
// agora_device_playout.cpp (speakers), agora_device_camera.cpp (cameras).

#include <memory>

#include "adapters/shared/device_text.h"
#include "adapters/shared/mic_volume_rule.h"
#include "agora/rtc_engine.h"
#include "corvane/devices.h"

namespace rtc {

// Gives a vendor object back through its own release().
struct AgoraRelease {
    template <typename Object>
    void operator()(Object* object) const noexcept {
        object->release();
    }
};
template <typename Object>
using AgoraReleased = std::unique_ptr<Object, AgoraRelease>;

}  // namespace rtc

class CAgoraAudInputManager : public rtc::IMicManager {
  public:
    explicit CAgoraAudInputManager(agora::rtc::IRtcEngine* engine);
    ~CAgoraAudInputManager() override;
    CAgoraAudInputManager(const CAgoraAudInputManager&) = delete;
    CAgoraAudInputManager& operator=(const CAgoraAudInputManager&) = delete;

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
    // Listed device `index` as the vendor wrote it, under the conditions of getDevice.
    bool readListed(unsigned index, corvane::adapters::DeviceEntry& entry);

    // Declared before the collection, which therefore goes first.
    agora::rtc::InterfaceHolder<agora::rtc::IAudioDeviceManager> m_ptrDeviceManager;
    rtc::AgoraReleased<agora::rtc::IAudioDeviceCollection> m_lpCollection;
    // Whether setVolume(0) muted the recording device; only setVolume undoes that mute.
    corvane::adapters::MicVolumeRule m_volumeRule;
};

class CAgoraPlayoutManager : public rtc::IPlayoutManager {
  public:
    explicit CAgoraPlayoutManager(agora::rtc::IRtcEngine* engine);
    ~CAgoraPlayoutManager() override;
    CAgoraPlayoutManager(const CAgoraPlayoutManager&) = delete;
    CAgoraPlayoutManager& operator=(const CAgoraPlayoutManager&) = delete;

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
    // Listed device `index` as the vendor wrote it, under the conditions of getDevice.
    bool readListed(unsigned index, corvane::adapters::DeviceEntry& entry);

    agora::rtc::InterfaceHolder<agora::rtc::IAudioDeviceManager> m_ptrDeviceManager;
    rtc::AgoraReleased<agora::rtc::IAudioDeviceCollection> m_lpCollection;
};

class CAgoraCameraManager : public rtc::IVideoDeviceManager {
  public:
    explicit CAgoraCameraManager(agora::rtc::IRtcEngine* engine);
    ~CAgoraCameraManager() override;
    CAgoraCameraManager(const CAgoraCameraManager&) = delete;
    CAgoraCameraManager& operator=(const CAgoraCameraManager&) = delete;

    int getDeviceCount() override;
    bool getCurDeviceID(char* deviceId) override;
    bool setCurDevice(unsigned int deviceIndex) override;
    bool setCurDeviceID(const char* deviceId) override;
    bool getDevice(unsigned int index, char* deviceName, char* deviceId) override;
    bool getCurDeviceInfo(char* deviceName, char* deviceId) override;

  private:
    // Listed device `index` as the vendor wrote it, under the conditions of getDevice.
    bool readListed(unsigned index, corvane::adapters::DeviceEntry& entry);

    agora::rtc::InterfaceHolder<agora::rtc::IVideoDeviceManager> m_ptrDeviceManager;
    rtc::AgoraReleased<agora::rtc::IVideoDeviceCollection> m_lpCollection;
};
