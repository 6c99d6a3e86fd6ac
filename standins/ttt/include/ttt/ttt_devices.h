#pragma once
// The machine's audio and video devices. Names and ids are written into caller buffers of
// MAX_DEVICE_ID_LENGTH bytes, zero-terminated when they are shorter; a text of that length or more
// fills the buffer wholly, with no end. 0 means success.

#include "ttt/ttt_base.h"

namespace TTTRtc {

struct IAudioDeviceCollection {
    virtual int getCount() = 0;
    // The device at `index`, or the current default one for DEFAULT_DEVICE_INDEX.
    virtual int getDevice(int index, char deviceName[MAX_DEVICE_ID_LENGTH],
                          char deviceId[MAX_DEVICE_ID_LENGTH]) = 0;
    virtual int getApplicationMute(bool* mute) = 0;
    virtual void release() = 0;

  protected:
    virtual ~IAudioDeviceCollection() {}
};

struct IAudioDeviceManager {
    virtual IAudioDeviceCollection* enumeratePlaybackDevices() = 0;
    virtual IAudioDeviceCollection* enumerateRecordingDevices() = 0;
    virtual int setPlaybackDevice(const char* deviceId) = 0;
    virtual int setRecordingDevice(const char* deviceId) = 0;
    virtual int getPlaybackDevice(char deviceId[MAX_DEVICE_ID_LENGTH]) = 0;
    virtual int getRecordingDevice(char deviceId[MAX_DEVICE_ID_LENGTH]) = 0;
    virtual int setPlaybackDeviceVolume(int volume) = 0;  // 0 to 255
    virtual int getPlaybackDeviceVolume(int* volume) = 0;
    virtual int setRecordingDeviceVolume(int volume) = 0;
    virtual int getRecordingDeviceVolume(int* volume) = 0;
    virtual int setApplicationVolume(int volume) = 0;
    virtual int getApplicationVolume(int* volume) = 0;
    virtual int setPlaybackDeviceMute(bool mute) = 0;
    virtual int setRecordingDeviceMute(bool mute) = 0;
    // Volume indications of the microphone follow every `indicationInterval` ms until stopped.
    virtual int startRecordingDeviceTest(int indicationInterval) = 0;
    virtual int stopRecordingDeviceTest() = 0;
    virtual void release() = 0;

  protected:
    virtual ~IAudioDeviceManager() {}
};

struct IVideoDeviceCollection {
    virtual int getCount() = 0;
    virtual int getDevice(int index, char deviceName[MAX_DEVICE_ID_LENGTH],
                          char deviceId[MAX_DEVICE_ID_LENGTH]) = 0;
    virtual void release() = 0;

  protected:
    virtual ~IVideoDeviceCollection() {}
};

struct IVideoDeviceManager {
    virtual IVideoDeviceCollection* enumerateVideoDevices() = 0;
    virtual int setDevice(const char* deviceId) = 0;
    virtual int getDevice(char deviceId[MAX_DEVICE_ID_LENGTH]) = 0;
    virtual void release() = 0;

  protected:
    virtual ~IVideoDeviceManager() {}
};

// Holds an interface the engine hands out and gives it back through its own release.
template <typename Interface>
class AutoPtr {
  public:
    AutoPtr() {}
    ~AutoPtr() { reset(); }
    AutoPtr(const AutoPtr&) = delete;
    AutoPtr& operator=(const AutoPtr&) = delete;

    Interface* get() const { return ptr_; }
    Interface* operator->() const { return ptr_; }
    explicit operator bool() const { return ptr_ != nullptr; }
    void reset(Interface* ptr = nullptr) {
        if (ptr_) ptr_->release();
        ptr_ = ptr;
    }
    // Asks `engine` for the interface `iid`; true when it answered 0 with one.
    template <typename Engine>
    bool queryInterface(Engine* engine, INTERFACE_ID iid) {
        void* found = nullptr;
        if (!engine || engine->queryInterface(iid, &found) != 0 || !found) return false;
        reset(static_cast<Interface*>(found));
        return true;
    }

  private:
    Interface* ptr_ = nullptr;
};

}  // namespace TTTRtc
