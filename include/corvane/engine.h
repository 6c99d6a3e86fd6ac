/**
 * @file engine.h
 * @brief The engine: the process-wide object through which the application drives every call.
 *
 * The application obtains the engine with getRtcEngineInstance(), registers its log function,
 * event handler and frame observers, initialises it (initWithToken, init or initWithEngineInfo for
 * the main room; initChannelToken or initWithChannelInfo for an additional channel), joins with
 * joinRoom, and finally releases it with releaseRtcEngineInstance().
 */
#ifndef CORVANE_ENGINE_H
#define CORVANE_ENGINE_H

#include "corvane/channel.h"
#include "corvane/devices.h"
#include "corvane/enumerations.h"
#include "corvane/events.h"
#include "corvane/export.h"
#include "corvane/frames.h"
#include "corvane/screen_capture.h"
#include "corvane/transcoding.h"
#include "corvane/types.h"

namespace rtc {

/** Explicit values for IRTCEngine::init. The texts belong to the caller and are read during the call. */
struct RTCEngineParam {
    const char* roomId = nullptr; /**< room to join */
    long uid = 0;                 /**< local user id */
    int engineType = 0;           /**< engine type: 1, 7 or 8 */
    const char* appId = nullptr;  /**< the engine's application id */
    const char* planId = nullptr; /**< plan of the call */
    const char* token = nullptr;  /**< the engine's own join token */
};

/** One row of the video-profile table: a profile id and its size. */
struct VideoProfile {
    /** A row of profile `resolutionId` of `widthPixels` x `heightPixels` pixels. */
    constexpr VideoProfile(int resolutionId, int widthPixels, int heightPixels)
        : resolution(resolutionId), width(widthPixels), height(heightPixels) {}
    int resolution; /**< an RTC_VIDEO_RESOLUTION value; the key of the row */
    int width;      /**< pixels; 0 only in the row that ends the table */
    int height;     /**< pixels */
};

/**
 * The video-profile table: its first row. Walk the rows up to the first one whose width is 0.
 * The table belongs to the library and lives as long as it is loaded. Any thread.
 */
CORVANE_API VideoProfile* getVideoProfile();

/**
 * Looks profile `resolution` up in the video-profile table. Writes its size to `width` and
 * `height` (pixels) and returns true; returns false and writes nothing when the table holds no
 * such profile. Any thread.
 */
CORVANE_API bool getVideoResolution(RTC_VIDEO_RESOLUTION resolution, int& width, int& height);

/**
 * The engine interface. The application never constructs it: it receives the process-wide
 * object from getRtcEngineInstance(). The position of every operation in the virtual table is
 * part of the binary interface.
 *
 * Threads: call the engine from the application's threads, one call at a time. A callback of the
 * event handler or a frame observer may call the engine, except to release it, to call an init
 * operation, or to register another event handler.
 *
 * Results, unless an operation says otherwise: `int` 0 on success, negative on failure (-1 when no
 * engine serves the call yet or the engine in use does not support it), else the engine's own
 * code; `bool` true on success; pointers null when the object does not exist. Objects and texts
 * returned belong to the library and the application never deletes them, except the channels of
 * initChannelToken and initWithChannelInfo, which are the application's (see IRTCChannel).
 * Before initialisation every operation answers its failure value without effect, except where it
 * says what it keeps.
 */
class CORVANE_API IRTCEngine {
  public:
    /** The interface has no state of its own: construction and copying only set up the object. */
    IRTCEngine();
    /** Copying, like construction, only sets up the object. */
    IRTCEngine(const IRTCEngine&);
    /** Assigning copies nothing: the interface has no state of its own. */
    IRTCEngine& operator=(const IRTCEngine&);
    /** Destroys the engine; the application calls releaseRtcEngineInstance() instead. */
    virtual ~IRTCEngine();

    /** The current camera manager, or null. */
    virtual IVideoDeviceManager* getVideoDeviceManager() = 0;
    /** The current playout-device manager, or null. */
    virtual IPlayoutManager* getPlayoutManager() = 0;
    /** The current recording-device manager, or null. */
    virtual IMicManager* getMicManager() = 0;
    /**
     * Initialises the main room from a token: takes the engine type, room and user from it and
     * creates the engine when none exists. 0 on success, 1 for an empty or unusable token, 1088
     * for a token of another engine type than the one in use, else the engine's code. `callback`
     * (may be null) receives the same outcome.
     */
    virtual int initWithToken(const char* token, InitResultCallback callback) = 0;
    /**
     * Initialises from explicit values; always creates a new engine of `param->engineType`. 1 when
     * no engine serves that type, else the engine's result (0 on success).
     */
    virtual int init(const RTCEngineParam* param) = 0;
    /** Joins the room of the current token. True when the engine accepted the request. */
    virtual bool joinRoom() = 0;
    /** Leaves the current room. True when the engine accepted the request. */
    virtual bool leaveRoom() = 0;
    /**
     * Joins room `roomId` as user `uid` with the engine's own token (an empty token keeps the
     * stored one). 1 when the join was started, 0 otherwise.
     */
    virtual int joinRoomWithRealToken(const char* token, const char* roomId, long uid) = 0;
    /** Starts publishing the local streams. 0 on success; 0 also before initialisation. */
    virtual int publish() = 0;
    /** Stops publishing the local streams. 0 on success; 0 also before initialisation. */
    virtual int unpublish() = 0;
    /** Switches between broadcaster and audience. */
    virtual bool setClientRole(CLIENT_ROLE_TYPE role) = 0;
    /** The engine's call id of the current room; the text belongs to the engine. */
    virtual const char* getChannelCallId() = 0;
    /** Starts (`enable` true) or stops local video capture. */
    virtual int enableLocalVideo(bool enable) = 0;
    /** Starts (`enable` true) or stops local audio capture. */
    virtual int enableLocalAudio(bool enable) = 0;
    /** Stops (`mute` true) or resumes sending the local video. */
    virtual void muteLocalVideo(bool mute) = 0;
    /** Stops (`mute` true) or resumes sending the local audio. */
    virtual void muteLocalAudio(bool mute) = 0;
    /** Stops (`mute` true) or resumes receiving remote user `uid`'s video. */
    virtual void muteRemoteVideo(unsigned int uid, bool mute) = 0;
    /** Stops (`mute` true) or resumes receiving remote user `uid`'s audio. */
    virtual void muteRemoteAudio(unsigned int uid, bool mute) = 0;
    /** Stops or resumes receiving every remote video. */
    virtual void muteAllRemoteVideo(bool mute) = 0;
    /** Stops or resumes receiving every remote audio. */
    virtual void muteAllRemoteAudio(bool mute) = 0;
    /** Whether the audio of users who join later is received (`mute` false) or not. */
    virtual int setDefaultMuteAllRemoteAudioStreams(bool mute) = 0;
    /** Whether the video of users who join later is received (`mute` false) or not. */
    virtual int setDefaultMuteAllRemoteVideoStreams(bool mute) = 0;
    /**
     * Playback volume of remote user `uid` in room `channelId` (null: the main room), 0 to 100;
     * values outside are clamped.
     */
    virtual void setRemoteVolume(unsigned int uid, int volume, const char* channelId) = 0;
    /** Switches the engine's audio dump for diagnosis on or off. */
    virtual void enableAudioDump(bool enable) = 0;
    /** The window that renders the local video; the application owns it. */
    virtual void setupLocalVideo(WindowIdType view) = 0;
    /** How the local video fits its window. */
    virtual void setLocalRenderMode(RTC_VIDEO_RENDER_MODE mode) = 0;
    /** Starts the local video preview. */
    virtual void startPreview() = 0;
    /** Stops the local video preview. */
    virtual void stopPreview() = 0;
    /** The window that renders remote user `uid`'s video in room `channelId` (null: the main room). */
    virtual void setupRemoteVideo(unsigned int uid, WindowIdType view, const char* channelId) = 0;
    /** How remote user `uid`'s video fits its window. */
    virtual void setRemoteRenderMode(unsigned int uid, RTC_VIDEO_RENDER_MODE mode) = 0;
#if CORVANE_REVERSED_OVERLOADS
    /** Encoder resolution in pixels. */
    virtual int setVideoResolution(int width, int height) = 0;
    /** Encoder resolution by profile id (see getVideoProfile()). */
    virtual void setVideoResolution(RTC_VIDEO_RESOLUTION videoResolution) = 0;
#else
    /** Encoder resolution by profile id (see getVideoProfile()). */
    virtual void setVideoResolution(RTC_VIDEO_RESOLUTION videoResolution) = 0;
    /** Encoder resolution in pixels. */
    virtual int setVideoResolution(int width, int height) = 0;
#endif
    /** Audio encoder bitrate, kbit/s, and the engine's audio processing mode. */
    virtual int setAudioEncoderConfiguration(int audioBitrate, int processMode) = 0;
    /** Video encoder target bitrate, kbit/s, 50 to 10000; other values are refused with a warning line. */
    virtual void setVideoBitrate(int videoBitrate) = 0;
    /** Video encoder frame rate, frames per second. */
    virtual void setVideoFps(unsigned int videoFps) = 0;
    /** Mirrors the local video (`isMirror` true) or not. */
    virtual void setMirror(bool isMirror) = 0;
    /** Mirrors remote user `userID`'s video or not. */
    virtual void setRemoteMirror(unsigned int userID, bool isMirror) = 0;
    /**
     * Format of the recorded audio handed to the audio frame observer: `sampleRate` 8000, 16000,
     * 32000, 44100 or 48000 Hz, `nChannel` 1 or 2, a frame every `nIntervalTime` ms. Other values
     * are refused with a log line.
     */
    virtual void setAudioRecordedParam(unsigned int sampleRate, unsigned int nChannel, int nIntervalTime) = 0;
    /** The application supplies the microphone audio itself, at `sampleRate` Hz with `channels` channels. */
    virtual bool enableExternalAudioSource(bool enable, int sampleRate, int channels) = 0;
#if CORVANE_REVERSED_OVERLOADS
    /** Pushes one frame of external audio into the default source; read during the call. */
    virtual int pushExternalAudioFrame(ExternalAudioFrame* frame) = 0;
    /** Pushes one frame of external audio into source `sourceId` (0: the engine's own); read during the call.
     */
    virtual int pushExternalAudioFrame(ExternalAudioFrame* frame, int sourceId) = 0;
#else
    /** Pushes one frame of external audio into source `sourceId` (0: the engine's own); read during the call.
     */
    virtual int pushExternalAudioFrame(ExternalAudioFrame* frame, int sourceId) = 0;
    /** Pushes one frame of external audio into the default source; read during the call. */
    virtual int pushExternalAudioFrame(ExternalAudioFrame* frame) = 0;
#endif
    /** The application supplies the camera video itself. */
    virtual bool enableExternalVideoSource(bool enable) = 0;
    /** Pushes one frame of external video; read during the call. Call from one thread at a time. */
    virtual void pushExternalVideoFrame(ExternalVideoFrame* frame) = 0;
    /**
     * Registers the observer of raw audio frames (null: none); the application keeps it alive
     * until it registers another. Before initialisation the observer is kept for the engine and
     * the result is false.
     */
    virtual bool registerAudioFrameObserver(IAudioFrameObserver* observer) = 0;
    /**
     * Registers the observer of raw video frames (null: none); the application keeps it alive
     * until it registers another. Before initialisation the observer is kept for the engine and
     * the result is false.
     */
    virtual bool registerVideoFrameObserver(IVideoFrameObserver* observer) = 0;
    /** This library's version text; writes 1 to `*build` when `build` is not null. Null before
     * initialisation. */
    virtual const char* getVersion(int* build) = 0;
    /** The engine's own version text; empty before initialisation. */
    virtual const char* getSdkVersion() = 0;
    /**
     * Registers the application's log function (null: none) and the minimum level of the lines it
     * receives. With no function the lines go to standard output; a null function also stops the
     * log file and the log upload. The base implementation does nothing.
     */
    virtual void registerLogFunc(LogFunc logFunc, RTCLOGTYPE level);
    /**
     * Registers the handler of the main room's events (null: none); the application keeps it
     * alive until it registers another or releases the engine. Before initialisation the handler
     * is kept for the engine.
     */
    virtual void registerEventHandler(IRTCEngineEventHandler* handler) = 0;
    /** Starts the last-mile network probe; results arrive with onLastMileQuality. */
    virtual int enableLastmileTest() = 0;
    /** Stops the last-mile network probe. */
    virtual int disableLastmileTest() = 0;
    /** Captures the system's playback (loopback) audio of device `deviceName` (null: the default). */
    virtual int enableLoopbackRecording(bool enabled, const char* deviceName) = 0;
    /** Switches the engine's list of playout devices to avoid on or off. */
    virtual int enablePlayoutBlackNameDevice(bool enable) = 0;
    /** Switches the engine's list of recording devices to avoid on or off. */
    virtual int enableRecordingBlackNameDevice(bool enable) = 0;
    /**
     * Creates an additional channel from a channel token; null on failure. `callback` (may be
     * null) receives the library's refusals: 7 for a null token, 1088 for a token of another
     * engine type, 1 when no engine serves the type.
     */
    virtual IRTCChannel* initChannelToken(const char* token, InitResultCallback callback) = 0;
    /** Engine-specific settings as JSON text. */
    virtual int setConfig(const char* config) = 0;
    /** The engine's own log file path and size, KiB; applied when the engine is initialised. */
    virtual bool setLogFileConfig(const char* filePath, int fileSize) = 0;
    /** Folder and name prefix of the library's log file. 0 also before initialisation. */
    virtual int setLogFile(const char* filePath) = 0;
    /** Size limit of one log file, KiB. 0 also before initialisation. */
    virtual int setLogFileSize(unsigned int fileSizeInKBytes) = 0;
    /** The engine's own log filter. 0 also before initialisation. */
    virtual int setLogFilter(unsigned int filter) = 0;
    /** Sends an in-band timestamp, ms since 1970. */
    virtual bool sendSeiTimestamp(unsigned long long timestamp) = 0;
    /**
     * The current time on the remote sender's timestamp clock, ms: the last in-band timestamp
     * received, moved on by the local time since it arrived. False while none has arrived (the
     * value is then 0; before initialisation it is left untouched).
     */
    virtual bool getCurSeiTimestamp(unsigned long long& timestamp) = 0;
    /** Layout and encoding of the CDN push; read during the call. */
    virtual bool setLiveTranscoding(const LiveTranscoding* transcoding, int option) = 0;
    /** Starts pushing to CDN address `url`, transcoded when `transcodingEnabled`. */
    virtual bool addPublishStreamUrl(const char* url, bool transcodingEnabled) = 0;
    /** Stops the push to `url`. */
    virtual bool removePublishStreamUrl(const char* url) = 0;
    /** A server time, ms since 1970, obtained by the application, for timestamp alignment. */
    virtual bool setServerTimestamp(unsigned long long serverTime) = 0;
    /** Sends in-band timestamps periodically, `frequency` times a second, while `enable`. */
    virtual bool enableAutoTimestamp(bool enable, float frequency) = 0;
    /**
     * Periodic snapshots for content inspection, every `iTimeInterval` seconds (at least one), with
     * `extInfo` text; `featureRate` and `contentInspectType` hold `count` entries each, read during the call.
     */
    virtual int enableContentInspect(bool enable, int iTimeInterval, const char* extInfo,
                                     const int* featureRate, const int* contentInspectType, int count) = 0;
    /** The remote user whose audio and video are kept in sync. */
    virtual int setAVSyncSource(unsigned int userId) = 0;
    /**
     * The playout-device manager, owned by the engine; null without one. Depending on the engine
     * type, the call either returns the manager made on first use or replaces the earlier manager
     * by a new one: a replaced manager is destroyed, so every pointer kept to it, also one from
     * getPlayoutManager, is invalid once this returns. Use the pointer returned last.
     */
    virtual IPlayoutManager* getNewPlayoutManager() = 0;
    /**
     * The recording-device manager, owned by the engine; null without one. As with
     * getNewPlayoutManager, the earlier manager may be replaced and destroyed by this call, which
     * makes every pointer kept to it invalid.
     */
    virtual IMicManager* getNewMicManager() = 0;
    /**
     * The camera manager, owned by the engine; null without one. As with getNewPlayoutManager, the
     * earlier manager may be replaced and destroyed by this call, which makes every pointer kept to
     * it invalid.
     */
    virtual IVideoDeviceManager* getNewVideoDeviceManager() = 0;
    /** Recording volume, in the engine's scale. */
    virtual int adjustRecordingSignalVolume(int volume) = 0;
    /** Size (pixels), bitrate (kbit/s) and frame rate of the second, low-quality video stream. */
    virtual void setDualStreamParameter(int width, int height, int bitrate, int framerate) = 0;
    /** Sends the second, low-quality video stream (`enabled` true) or not. */
    virtual int enableDualStreamMode(bool enabled) = 0;
    /** Fallback of remote streams under a poor network, as the engine numbers it. */
    virtual int setRemoteSubscribeFallbackOption(int option) = 0;
    /** Receives the high or low stream of remote user `uid`. */
    virtual int setRemoteVideoStreamType(unsigned int uid, REMOTE_VIDEO_STREAM_TYPE streamType) = 0;
    /** Applies the advice of IRTCEngineEventHandler::onRemoteStreamSubscribeAdvice. */
    virtual int applyRemoteStreamSubscribeAdvice(unsigned int userId,
                                                 REMOTE_VIDEO_STREAM_TYPE streamType) = 0;
    /** Playback volume, in the engine's scale. */
    virtual int adjustPlaybackSignalVolume(int volume) = 0;
    /** The application's business role of the local user; also reported with telemetry. */
    virtual int setBusinessUserRole(int userRole) = 0;
    /**
     * Reads room and user numbers from a token without initialising anything. True when both
     * were found; `roomId` and `userId` are written only then. Neither the token nor its content
     * is logged.
     */
    virtual bool parseToken(const char* token, unsigned long long& roomId, unsigned long long& userId) = 0;
    /** Whether the engine applies frame rotation itself (`bRotation` true) or leaves it to the observer. */
    virtual int setRotationApplied(bool bRotation) = 0;
    /** Format of the playback audio handed to the audio frame observer: Hz, channels, engine mode, samples
     * per call. */
    virtual int setPlaybackAudioFrameParameters(int sampleRate, int channel, int mode,
                                                int samplesPerCall) = 0;
    /**
     * Sends an application message of `length` bytes with time `timestamp`, ms, in band; the data
     * is read during the call. 0 or more when sent (engine type 8 answers the engine's own positive
     * result); -114 for more than 1000 bytes, which sends nothing; other negative values on failure.
     */
    virtual int sendStreamMessage(const char* data, unsigned int length, unsigned long long timestamp) = 0;
    /** Priority of remote user `uid`'s stream, as the engine numbers it. */
    virtual int setRemoteUserPriority(unsigned int uid, int userPriority) = 0;
    /** Whether the engine in use supports `feature`, as the engine numbers it. */
    virtual int checkFeatureSupport(int feature) = 0;
    /**
     * The engine type of the last initialisation: 1, 7 or 8 when an engine serves it, else the type
     * that was asked for; -1 before any initialisation.
     */
    virtual int getEngineType() = 0;
    /** Relays the media of the source room into `nDstCount` rooms, each given by a token in `destTokens`. */
    virtual int startChannelMediaRelay(const char* srcToken, const char** destTokens, int nDstCount) = 0;
    /** Changes the destinations of the running relay. */
    virtual int updateChannelMediaRelay(const char* srcToken, const char** destTokens, int nDstCount) = 0;
    /** Stops the relay. */
    virtual int stopChannelMediaRelay() = 0;
    /**
     * Lists the screens (with `includeScreen`) and windows that can be shared, with thumbnails and
     * icons of the given sizes; null where unsupported. The list belongs to the engine.
     */
    virtual IScreenCaptureSourceList* getScreenCaptureSources(const Size& thumbSize, const Size& iconSize,
                                                              bool includeScreen) = 0;
    /** Shares `regionRect` of display `displayId` (an empty rectangle: the whole display). */
    virtual int startScreenCaptureByDisplayId(unsigned int displayId, const Rectangle& regionRect,
                                              const ScreenCaptureParameters& captureParams) = 0;
    /** Shares `regionRect` of the screen given by `screenRect`. */
    virtual int startScreenCaptureByScreenRect(const Rectangle& screenRect, const Rectangle& regionRect,
                                               const ScreenCaptureParameters& captureParams) = 0;
    /** Shares `regionRect` of window `windowId`. */
    virtual int startScreenCaptureByWindowId(WindowIdType windowId, const Rectangle& regionRect,
                                             const ScreenCaptureParameters& captureParams) = 0;
    /** Changes the parameters of the running share. */
    virtual int updateScreenCaptureParameters(const ScreenCaptureParameters& captureParams) = 0;
    /** Changes the shared region. */
    virtual int updateScreenCaptureRegion(const Rectangle& regionRect) = 0;
    /** Stops sharing. */
    virtual int stopScreenCapture() = 0;
    /**
     * Initialises the main room from explicit values: the engine's token and app id, room, user and
     * engine type 1, 7 or 8. 0 on success, 1 when refused, else the engine's code.
     */
    virtual int initWithEngineInfo(const char* token, const char* appId, const char* roomId,
                                   unsigned int userId, int engineType) = 0;
    /** Creates an additional channel from explicit values; null on failure. */
    virtual IRTCChannel* initWithChannelInfo(const char* token, const char* appId, const char* channelId,
                                             unsigned int userId, int engineType) = 0;
    /** Reports speaker volumes with onAudioVolume every `interval` ms. */
    virtual bool enableAudioVolumeIndication(int interval) = 0;
    /** Camera capture size, pixels. */
    virtual void setCaptureResolution(int width, int height) = 0;
    /** Whether remote audio and video are received automatically. */
    virtual void setSubscribeOption(bool autoSubscribeAudio, bool autoSubscribeVideo) = 0;
    /** A live mode of the engine, as the engine numbers it. */
    virtual int setLiveMode(int liveMode) = 0;
    /** Switches delivery of encoded local frames to IVideoFrameObserver::onEncodedVideoFrame on or off. */
    virtual void SetEncodeFrameCallback(bool callback) = 0;
    /** A private server address and port of the engine. */
    virtual int setServerAddr(const char* addr, unsigned short port) = 0;
};

}  // namespace rtc

extern "C" {

/**
 * The process-wide engine, created on the first call. Every call returns the same object until
 * releaseRtcEngineInstance(); null only when memory runs out. Any thread; concurrent first calls
 * make one engine.
 */
CORVANE_API rtc::IRTCEngine* CORVANE_CALL getRtcEngineInstance();

/**
 * Releases the engine and everything it made; the next getRtcEngineInstance() makes a new one.
 * Before it returns, the last telemetry records are posted: it waits for that post at most half a
 * second, and its lines still reach the registered log function. Call it from one thread while no
 * other call into the library runs, never from a callback.
 */
CORVANE_API void CORVANE_CALL releaseRtcEngineInstance();

/**
 * Registers the application's log function and minimum level on the engine (creating the engine
 * when none exists); see IRTCEngine::registerLogFunc. May be the application's very first call.
 */
CORVANE_API void CORVANE_CALL registerLogFunc(rtc::LogFunc logFunc, rtc::RTCLOGTYPE level);
}

#endif /* CORVANE_ENGINE_H */
