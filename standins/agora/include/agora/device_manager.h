#pragma once
// The machine's microphones, speakers and cameras, through IRtcEngine::queryInterface with
// AGORA_IID_AUDIO_DEVICE_MANAGER or AGORA_IID_VIDEO_DEVICE_MANAGER. Names and ids are written into
// caller buffers of rtc::kMaxDeviceIdLength bytes, zero-terminated when they are shorter; a text of
// that length or more fills the buffer wholly, with no end. Calls return 0 on success or a negated
// rtc::ERROR_CODE_TYPE. Release every object obtained here.

#include "agora/base.h"

namespace agora {
namespace rtc {

/** A snapshot of the audio devices of one kind, in the machine's order; the first is the default. */
class AGORA_INTERFACE IAudioDeviceCollection {
  public:
    virtual int getCount() = 0;
    virtual int getDevice(int index, char deviceName[kMaxDeviceIdLength],
                          char deviceId[kMaxDeviceIdLength]) = 0;
    /** The volume of this application's sound, 0 to 255. */
    virtual int setApplicationVolume(int volume) = 0;
    virtual int getApplicationVolume(int& volume) = 0;
    virtual int setApplicationMute(bool mute) = 0;
    virtual int isApplicationMute(bool& mute) = 0;
    virtual void release() = 0;

  protected:
    virtual ~IAudioDeviceCollection() {}
};

class AGORA_INTERFACE IAudioDeviceManager {
  public:
    /** Null when the engine was released. */
    virtual IAudioDeviceCollection* enumerateRecordingDevices() = 0;
    virtual IAudioDeviceCollection* enumeratePlaybackDevices() = 0;
    virtual int setRecordingDevice(const char deviceId[kMaxDeviceIdLength]) = 0;
    virtual int getRecordingDevice(char deviceId[kMaxDeviceIdLength]) = 0;
    virtual int setPlaybackDevice(const char deviceId[kMaxDeviceIdLength]) = 0;
    virtual int getPlaybackDevice(char deviceId[kMaxDeviceIdLength]) = 0;
    /** Volumes are 0 to 255. */
    virtual int setRecordingDeviceVolume(int volume) = 0;
    virtual int getRecordingDeviceVolume(int* volume) = 0;
    virtual int setPlaybackDeviceVolume(int volume) = 0;
    virtual int getPlaybackDeviceVolume(int* volume) = 0;
    virtual int setRecordingDeviceMute(bool mute) = 0;
    virtual int setPlaybackDeviceMute(bool mute) = 0;
    /** Reports the microphone's loudness every `indicationInterval` ms through the volume event. */
    virtual int startRecordingDeviceTest(int indicationInterval) = 0;
    virtual int stopRecordingDeviceTest() = 0;
    virtual void release() = 0;

  protected:
    virtual ~IAudioDeviceManager() {}
};

class AGORA_INTERFACE IVideoDeviceCollection {
  public:
    virtual int getCount() = 0;
    virtual int getDevice(int index, char deviceName[kMaxDeviceIdLength],
                          char deviceId[kMaxDeviceIdLength]) = 0;
    virtual void release() = 0;

  protected:
    virtual ~IVideoDeviceCollection() {}
};

class AGORA_INTERFACE IVideoDeviceManager {
  public:
    virtual IVideoDeviceCollection* enumerateVideoDevices() = 0;
    virtual int setDevice(const char deviceId[kMaxDeviceIdLength]) = 0;
    virtual int getDevice(char deviceId[kMaxDeviceIdLength]) = 0;
    virtual void release() = 0;

  protected:
    virtual ~IVideoDeviceManager() {}
};

}  // namespace rtc
}  // namespace agora
