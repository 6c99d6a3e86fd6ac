#pragma once
// The real-time engine: one process-wide engine object, made by createRtcEngine and destroyed by
// IRtcEngine::release. Unless a call says otherwise, it returns 0 on success or a negated
// ERROR_CODE_TYPE, may be made on any thread, and never waits for the network. Calls that need a
// channel or media need a successful initialize first (-ERR_NOT_INITIALIZED otherwise).

#include "agora/base.h"
#include "agora/device_manager.h"
#include "agora/media_engine.h"
#include "agora/rtc_channel.h"
#include "agora/rtc_engine_events.h"
#include "agora/rtc_records.h"

namespace agora {
namespace rtc {

/** Private settings as JSON texts, such as {"some.key":true}. */
class AGORA_INTERFACE IRtcEngineParameter {
  public:
    virtual int setParameters(const char* parameters) = 0;
    virtual void release() = 0;

  protected:
    virtual ~IRtcEngineParameter() {}
};

class AGORA_INTERFACE IRtcEngine {
  public:
    /**
     * Destroys the engine made by createRtcEngine: it leaves its channels, and no event or frame
     * comes afterwards. Channels and interfaces still held fail from then on, until released.
     * `sync` is accepted for compatibility; the release is complete when this returns either way.
     * Must not be called from inside one of the engine's callbacks.
     */
    AGORA_API static void release(bool sync = false);

    /** Starts the engine with an app id and an event handler; events come from then on. */
    virtual int initialize(const RtcEngineContext& context) = 0;
    /** Withdraws a handler; once this returns it is not called again. */
    virtual int unregisterEventHandler(IRtcEngineEventHandler* handler) = 0;
    /** The engine's version text, and its build number into `build` when given. */
    virtual const char* getVersion(int* build) = 0;
    /** Hands out one of the INTERFACE_ID_TYPE interfaces into `inter`; release it when done. */
    virtual int queryInterface(INTERFACE_ID_TYPE iid, void** inter) = 0;

    virtual int setChannelProfile(int profile) = 0;
    virtual int setClientRole(int role) = 0;
    virtual int enableWebSdkInteroperability(bool enabled) = 0;
    /** Joins the main channel; onJoinChannelSuccess follows. uid 0 lets the engine choose. */
    virtual int joinChannel(const char* token, const char* channelId, const char* info, uid_t uid) = 0;
    virtual int leaveChannel() = 0;
    /** Copies the call id of the main channel, zero-terminated, into `callId` of `length` bytes. */
    virtual int getCallId(char* callId, unsigned int length) = 0;
    /** An additional channel for `channelId`, or null. */
    virtual IChannel* createChannel(const char* channelId) = 0;

    virtual int setLogFile(const char* filePath) = 0;
    virtual int setLogFilter(unsigned int filter) = 0;
    virtual int setLogFileSize(unsigned int fileSizeInKBytes) = 0;

    virtual int enableVideo() = 0;
    virtual int disableVideo() = 0;
    virtual int disableAudio() = 0;
    virtual int enableLocalVideo(bool enabled) = 0;
    virtual int enableLocalAudio(bool enabled) = 0;
    virtual int startPreview() = 0;
    virtual int stopPreview() = 0;
    virtual int setVideoEncoderConfiguration(const VideoEncoderConfiguration& config) = 0;
    virtual int setCameraCapturerConfiguration(const CameraCapturerConfiguration& config) = 0;
    virtual int enableDualStreamMode(bool enabled) = 0;
    virtual int setupLocalVideo(const VideoCanvas& canvas) = 0;
    virtual int setupRemoteVideo(const VideoCanvas& canvas) = 0;
    virtual int setLocalRenderMode(int renderMode) = 0;
    virtual int setRemoteRenderMode(uid_t uid, int renderMode) = 0;
    /** 1 mirrored, 2 not. */
    virtual int setLocalVideoMirrorMode(int mirrorMode) = 0;

    virtual int muteLocalAudioStream(bool mute) = 0;
    virtual int muteLocalVideoStream(bool mute) = 0;
    virtual int muteRemoteAudioStream(uid_t uid, bool mute) = 0;
    virtual int muteRemoteVideoStream(uid_t uid, bool mute) = 0;
    virtual int muteAllRemoteAudioStreams(bool mute) = 0;
    virtual int muteAllRemoteVideoStreams(bool mute) = 0;
    virtual int setDefaultMuteAllRemoteAudioStreams(bool mute) = 0;
    virtual int setDefaultMuteAllRemoteVideoStreams(bool mute) = 0;
    virtual int setRemoteVideoStreamType(uid_t uid, int streamType) = 0;
    virtual int applySubscribeAdvice(uid_t uid, int streamType) = 0;
    virtual int setRemoteSubscribeFallbackOption(int option) = 0;
    virtual int setRemoteUserPriority(uid_t uid, int priority) = 0;
    virtual int setAVSyncSource(const char* channelId, uid_t uid) = 0;

    /** Starts onAudioVolumeIndication, about once a second whatever the interval; 0 or less stops it. */
    virtual int enableAudioVolumeIndication(int interval, int smooth, bool reportVad) = 0;
    virtual int adjustRecordingSignalVolume(int volume) = 0;
    virtual int adjustPlaybackSignalVolume(int volume) = 0;
    virtual int enableLoopbackRecording(bool enabled, const char* deviceName) = 0;
    virtual int setExternalAudioSource(bool enabled, int sampleRate, int channels) = 0;
    virtual int setRecordingAudioFrameParameters(int sampleRate, int channels, int mode,
                                                 int samplesPerCall) = 0;
    virtual int setPlaybackAudioFrameParameters(int sampleRate, int channels, int mode,
                                                int samplesPerCall) = 0;
    virtual int enableLastmileTest() = 0;
    virtual int disableLastmileTest() = 0;

    /** Opens a data stream of the main channel; its id goes to `streamId`. */
    virtual int createDataStream(int* streamId, bool reliable, bool ordered) = 0;
    /** Sends a message to everyone in the main channel; they receive it as onStreamMessage. */
    virtual int sendStreamMessage(int streamId, const char* data, size_t length) = 0;

    virtual int addPublishStreamUrl(const char* url, bool transcodingEnabled) = 0;
    virtual int removePublishStreamUrl(const char* url) = 0;
    virtual int setLiveTranscoding(const LiveTranscoding& transcoding) = 0;
    virtual int startChannelMediaRelay(const ChannelMediaRelayConfiguration& configuration) = 0;
    virtual int updateChannelMediaRelay(const ChannelMediaRelayConfiguration& configuration) = 0;
    virtual int stopChannelMediaRelay() = 0;

    /**
     * Writes a JPEG image of a user's video to `filePath`; onSnapshotTaken follows. `channel` and
     * uid 0 name the local camera; otherwise a remote user of that joined channel.
     */
    virtual int takeSnapshot(const char* channel, uid_t uid, const char* filePath) = 0;
    virtual int enableContentInspect(bool enabled, const ContentInspectConfig& config) = 0;

  protected:
    virtual ~IRtcEngine() {}
};

/** Holds an interface from IRtcEngine::queryInterface and releases it when it goes. */
template <typename Interface>
class InterfaceHolder {
  public:
    InterfaceHolder() : pointer_(nullptr) {}
    ~InterfaceHolder() { reset(); }
    InterfaceHolder(const InterfaceHolder&) = delete;
    InterfaceHolder& operator=(const InterfaceHolder&) = delete;

    /** Asks the engine for the interface; false when it has none to give. */
    bool queryInterface(IRtcEngine* engine, INTERFACE_ID_TYPE iid) {
        reset();
        void* found = nullptr;
        if (engine && engine->queryInterface(iid, &found) == 0) pointer_ = static_cast<Interface*>(found);
        return pointer_ != nullptr;
    }
    void reset() {
        if (pointer_) pointer_->release();
        pointer_ = nullptr;
    }
    Interface* get() const { return pointer_; }
    Interface* operator->() const { return pointer_; }
    explicit operator bool() const { return pointer_ != nullptr; }

  private:
    Interface* pointer_;
};

}  // namespace rtc
}  // namespace agora

/**
 * The process's engine, made on the first call; later calls return the same object until
 * IRtcEngine::release. Null when it cannot be made.
 */
extern "C" AGORA_API agora::rtc::IRtcEngine* createRtcEngine();
