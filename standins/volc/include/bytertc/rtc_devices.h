#pragma once
// The machine's audio and video devices. Ids and names are written into caller buffers of
// kMaxDeviceIdLength bytes, zero-terminated when they are shorter; a text of that length or more
// fills the buffer wholly, with no end. A collection is a snapshot of the list at the time it was
// made; its owner releases it.

#include "bytertc/rtc_types.h"

namespace bytertc {

constexpr int kMaxDeviceIdLength = 512;

struct AudioDeviceInfo {
    char device_id[kMaxDeviceIdLength] = {};
    char device_name[kMaxDeviceIdLength] = {};
    char device_short_name[kMaxDeviceIdLength] = {};
    char device_container_id[kMaxDeviceIdLength] = {};  // shared by the parts of one physical device
    int device_vid = 0;
    int device_pid = 0;
    int transport_type = 0;
    int device_type = kAudioDeviceTypeRenderDevice;
    bool is_system_default = false;
    bool is_silent_device = false;  // present, but plays or records nothing
};

struct VideoDeviceInfo {
    char device_id[kMaxDeviceIdLength] = {};
    char device_name[kMaxDeviceIdLength] = {};
    int device_facing = 0;
};

class IAudioDeviceCollection {
  public:
    virtual int getCount() = 0;
    // 0 on success, -1 for an index out of range.
    virtual int getDevice(int index, char device_name[kMaxDeviceIdLength],
                          char device_id[kMaxDeviceIdLength]) = 0;
    virtual int getDevice(int index, AudioDeviceInfo* info) = 0;
    virtual void release() = 0;

  protected:
    virtual ~IAudioDeviceCollection() = default;
};

class IVideoDeviceCollection {
  public:
    virtual int getCount() = 0;
    virtual int getDevice(int index, char device_name[kMaxDeviceIdLength],
                          char device_id[kMaxDeviceIdLength]) = 0;
    virtual int getDevice(int index, VideoDeviceInfo* info) = 0;
    virtual void release() = 0;

  protected:
    virtual ~IVideoDeviceCollection() = default;
};

// Owned by the engine; valid until the engine is destroyed. Volumes are 0 to 100.
class IAudioDeviceManager {
  public:
    virtual IAudioDeviceCollection* enumerateAudioCaptureDevices() = 0;
    virtual IAudioDeviceCollection* enumerateAudioPlaybackDevices() = 0;
    virtual int getAudioCaptureDevice(char device_id[kMaxDeviceIdLength]) = 0;
    virtual int getAudioPlaybackDevice(char device_id[kMaxDeviceIdLength]) = 0;
    virtual int setAudioCaptureDevice(const char* device_id) = 0;
    virtual int setAudioPlaybackDevice(const char* device_id) = 0;
    virtual int followSystemCaptureDevice(bool follow) = 0;
    virtual int followSystemPlaybackDevice(bool follow) = 0;
    virtual int setAudioCaptureDeviceVolume(int volume) = 0;
    virtual int getAudioCaptureDeviceVolume(int* volume) = 0;
    virtual int setAudioPlaybackDeviceVolume(int volume) = 0;
    virtual int getAudioPlaybackDeviceVolume(int* volume) = 0;
    virtual int setAudioCaptureDeviceMute(bool mute) = 0;
    virtual int setAudioPlaybackDeviceMute(bool mute) = 0;
    virtual int startAudioRecordingDeviceTest(int indication_interval_ms) = 0;
    virtual int stopAudioRecordingDeviceTest() = 0;

  protected:
    virtual ~IAudioDeviceManager() = default;
};

class IVideoDeviceManager {
  public:
    virtual IVideoDeviceCollection* enumerateVideoCaptureDevices() = 0;
    virtual int getVideoCaptureDevice(char device_id[kMaxDeviceIdLength]) = 0;
    virtual int setVideoCaptureDevice(const char* device_id) = 0;

  protected:
    virtual ~IVideoDeviceManager() = default;
};

}  // namespace bytertc
