/**
 * @file devices.h
 * @brief The managers of the local recording, camera and playout devices.
 *
 * The engine owns every manager it hands out, those of IRTCEngine::getNew…Manager too; the
 * application never deletes one. A manager lives as long as its engine, unless a later
 * IRTCEngine::getNew…Manager call of the same kind replaces it (see there). Device names and ids
 * are exchanged as zero-terminated texts in buffers of kDeviceTextSize bytes that the caller
 * provides. An engine may report a name or id of kDeviceTextSize bytes or more, of which it gives
 * only the first kDeviceTextSize: such a text reaches the application cut to kDeviceTextSize - 1
 * bytes. A device whose id the engine gave only in part is never selected by its index or name,
 * nor described by getCurDeviceInfo, as the part could be another device's whole id; that is also
 * what setCurDeviceID would take it for. Call the managers from the application's thread, one call
 * at a time.
 */
#ifndef CORVANE_DEVICES_H
#define CORVANE_DEVICES_H

namespace rtc {

/** Size in bytes of every device name or id buffer passed to a manager. */
const unsigned int kDeviceTextSize = 512;

/** Most devices that IPlayoutManager::getAllDeviceInfo reports. */
const unsigned int kMaxDeviceInfoCount = 16;

/** The recording devices (microphones). */
class IMicManager {
  public:
    virtual ~IMicManager() {}
    /** Recording volume of the current device, in the engine's scale; negative on failure. */
    virtual int getVolume() = 0;
    /** Sets the recording volume, in the engine's scale; true on success. */
    virtual bool setVolume(unsigned int volume) = 0;
    /** Number of recording devices. */
    virtual int getDeviceCount() = 0;
    /** Copies the current device's id into `deviceId`; false for a null buffer or on failure. */
    virtual bool getCurDeviceID(char* deviceId) = 0;
    /** Selects device `deviceIndex` (as numbered by getDevice); true on success. */
    virtual bool setCurDevice(unsigned int deviceIndex) = 0;
    /** Selects the device with id `deviceId`; true on success. */
    virtual bool setCurDeviceID(const char* deviceId) = 0;
    /** Selects the first device whose name contains `deviceName`; true on success. */
    virtual bool setCurDeviceName(const char* deviceName) = 0;
    /** Copies name and id of device `index`; false when `index` is not below getDeviceCount(), buffers
     * untouched. */
    virtual bool getDevice(unsigned int index, char* deviceName, char* deviceId) = 0;
    /** Copies name and id of the current device; true on success. */
    virtual bool getCurDeviceInfo(char* deviceName, char* deviceId) = 0;
    /** Starts the microphone test; levels are reported every `indicationInterval` ms. 0 on success. */
    virtual int startRecordingDeviceTest(int indicationInterval) = 0;
    /** Stops the microphone test. 0 on success. */
    virtual int stopRecordingDeviceTest() = 0;
    /** Mutes or unmutes the recording device. 0 on success. */
    virtual int setRecordingDeviceMute(bool mute) = 0;
};

/** The cameras. */
class IVideoDeviceManager {
  public:
    virtual ~IVideoDeviceManager() {}
    /** Number of cameras. */
    virtual int getDeviceCount() = 0;
    /** Copies the current camera's id into `deviceId`; false for a null buffer or on failure. */
    virtual bool getCurDeviceID(char* deviceId) = 0;
    /** Selects camera `deviceIndex` (as numbered by getDevice); true on success. */
    virtual bool setCurDevice(unsigned int deviceIndex) = 0;
    /** Selects the camera with id `deviceId`; true on success. */
    virtual bool setCurDeviceID(const char* deviceId) = 0;
    /** Copies name and id of camera `index`; false for null buffers or an index not below the count. */
    virtual bool getDevice(unsigned int index, char* deviceName, char* deviceId) = 0;
    /** Copies name and id of the current camera; true on success. */
    virtual bool getCurDeviceInfo(char* deviceName, char* deviceId) = 0;
};

/** The playout devices (speakers, headphones) and this application's playout volume. */
class IPlayoutManager {
  public:
    virtual ~IPlayoutManager() {}
    /** Volume of the current playout device, in the engine's scale; negative on failure. */
    virtual int getVolume() = 0;
    /** Sets the playout device volume, in the engine's scale; true on success. */
    virtual bool setVolume(unsigned int volume) = 0;
    /** Volume of this application's own playout, in the engine's scale. */
    virtual int getAppVolume() = 0;
    /** Sets this application's own playout volume; true on success. */
    virtual bool setAppVolume(unsigned int volume) = 0;
    /** Number of playout devices. */
    virtual int getDeviceCount() = 0;
    /** Copies the current device's id into `deviceId`; false for a null buffer or on failure. */
    virtual bool getCurDeviceID(char* deviceId) = 0;
    /** Selects device `deviceIndex` (as numbered by getDevice); true on success. */
    virtual bool setCurDevice(unsigned int deviceIndex) = 0;
    /** Selects the device with id `deviceId`; true on success. */
    virtual bool setCurDeviceID(const char* deviceId) = 0;
    /** Selects the first device whose name contains `deviceName`; true on success. */
    virtual bool setCurDeviceName(const char* deviceName) = 0;
    /** Copies name and id of device `index`; false when `index` is not below getDeviceCount(). */
    virtual bool getDevice(unsigned int index, char* deviceName, char* deviceId) = 0;
    /**
     * Fills names and ids of at most kMaxDeviceInfoCount devices: entry i at byte
     * kDeviceTextSize x i of each array. Returns the number of entries filled.
     */
    virtual int getAllDeviceInfo(char* deviceNames, char* deviceIds) = 0;
    /** Copies name and id of the current device; true on success. */
    virtual bool getCurDeviceInfo(char* deviceName, char* deviceId) = 0;
    /** Sets this process's volume in the system mixer, 0 to 100. 0 on success. */
    virtual int setApplicationVolume(int volume) = 0;
    /** Reads this process's volume in the system mixer into `volume`. 0 on success. */
    virtual int getApplicationVolume(int& volume) = 0;
    /** Mutes or unmutes this process in the system mixer. 0 on success. */
    virtual int setApplicationMute(bool mute) = 0;
    /** Reads whether this process is muted in the system mixer into `mute`. 0 on success. */
    virtual int isApplicationMute(bool& mute) = 0;
    /** Mutes or unmutes the playout device. 0 on success. */
    virtual int setPlaybackDeviceMute(bool mute) = 0;
};

}  // namespace rtc

#endif /* CORVANE_DEVICES_H */
