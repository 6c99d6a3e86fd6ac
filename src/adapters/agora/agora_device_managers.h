#pragma once
// The device managers of engine type 1: microphones, speakers and cameras over the vendor's device
// managers and their device collections. They take no locks and go straight to the vendor on the
// caller's thread.

#include "agora/rtc_engine.h"
#include "corvane/devices.h"

class CAgoraAudInputManager : public rtc::IMicManager {
public:
    explicit CAgoraAudInputManager(agora::rtc::IRtcEngine* engine);
    ~CAgoraAudInputManager() override;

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
};

class CAgoraPlayoutManager : public rtc::IPlayoutManager {
public:
    explicit CAgoraPlayoutManager(agora::rtc::IRtcEngine* engine);
    ~CAgoraPlayoutManager() override;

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
};

class CAgoraCameraManager : public rtc::IVideoDeviceManager {
public:
    explicit CAgoraCameraManager(agora::rtc::IRtcEngine* engine);
    ~CAgoraCameraManager() override;

    int getDeviceCount() override;
    bool getCurDeviceID(char* deviceId) override;
    bool setCurDevice(unsigned int deviceIndex) override;
    bool setCurDeviceID(const char* deviceId) override;
    bool getDevice(unsigned int index, char* deviceName, char* deviceId) override;
    bool getCurDeviceInfo(char* deviceName, char* deviceId) override;
};
