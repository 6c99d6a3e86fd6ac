#pragma once
// The Kestova real-time engine. This header includes the rest of the interface.
//
// Every call may be made from any thread, also from inside a callback, except `release`, which
// must not run inside one of the engine's callbacks. Calls answer at once: 0 (or true) means the
// request was taken, a negative number that it was refused; what follows comes as events.

#include <vector>

#include "ttt/ttt_base.h"
#include "ttt/ttt_channel.h"
#include "ttt/ttt_devices.h"
#include "ttt/ttt_events.h"
#include "ttt/ttt_media.h"
#include "ttt/ttt_records.h"

namespace TTTRtc {

struct IRtcEngine {
    // Creates an engine; null when it cannot be made. The camera and microphone run from `initialize` on.
    static KESTOVA_API IRtcEngine* createInstance();
    // The version text; the build number goes to `build` when given.
    static KESTOVA_API const char* getVersion(int* build);

    // Stops the engine and frees it: once it returns, no handler, observer or log callback is
    // called again. The engine must not be used afterwards.
    virtual void release(bool sync) = 0;
    virtual int initialize(const RtcEngineContext* context) = 0;
    // Null removes the callback; once it returns, the old one is not called again.
    virtual int setLogCallback(LogCallback callback) = 0;
    virtual int setAppID(const char* appId) = 0;
    virtual int setLocalUserId(UserId uid) = 0;
    virtual int queryInterface(INTERFACE_ID iid, void** inter) = 0;
    virtual int setParameters(const char* json) = 0;

    virtual int enableVideo() = 0;
    virtual int disableVideo() = 0;
    virtual int enableAudio() = 0;
    virtual int disableAudio() = 0;
    virtual int enableLocalVideo(bool enabled) = 0;
    virtual int enableLocalAudio(bool enabled) = 0;
    virtual int setVideoEncoderConfiguration(const VideoEncoderConfiguration* config) = 0;
    virtual int setAudioEncoderConfiguration(int bitrateKbps, int processMode) = 0;
    virtual int setupLocalVideo(const VideoCanvas& canvas) = 0;
    virtual int setupRemoteVideo(const VideoCanvas& canvas) = 0;
    virtual int setLocalRenderMode(int renderMode) = 0;
    virtual int setRemoteRenderMode(UserId uid, int renderMode) = 0;
    virtual int setLocalVideoMirrorMode(int mirrorMode) = 0;
    virtual int setRemoteVideoMirrorMode(UserId uid, int mirrorMode) = 0;
    virtual int startPreview(int reserved) = 0;
    virtual int stopPreview(int reserved) = 0;

    // Rooms.
    virtual int setChannelProfile(int profile) = 0;
    virtual int setClientRole(int role) = 0;
    virtual int joinChannel(const char* token, const char* channelName, const char* info, UserId uid) = 0;
    virtual int leaveChannel() = 0;
    // Statistics come every `intervalMs`.
    virtual int setStatsReportInterval(int intervalMs, int smoothing, int reportLocal) = 0;
    virtual IChannel* createChannel(const char* channelId) = 0;
    virtual int setServerAddress(const char* address, unsigned short port) = 0;
    virtual int setBusinessUserRole(int role) = 0;

    // Sending and receiving.
    virtual int muteLocalAudioStream(bool mute) = 0;
    virtual int muteLocalVideoStream(bool mute) = 0;
    virtual int muteRemoteAudioStream(UserId uid, bool mute) = 0;
    virtual int muteRemoteVideoStream(UserId uid, bool mute) = 0;
    virtual int muteAllRemoteAudioStreams(bool mute) = 0;
    virtual int muteAllRemoteVideoStreams(bool mute) = 0;
    virtual int setDefaultMuteAllRemoteAudioStreams(bool mute) = 0;
    virtual int setDefaultMuteAllRemoteVideoStreams(bool mute) = 0;
    virtual int adjustUserPlaybackSignalVolume(UserId uid, int volume) = 0;
    virtual int adjustRecordingSignalVolume(int volume) = 0;
    virtual int adjustPlaybackSignalVolume(int volume) = 0;
    // Volume indications every `intervalMs`; 0 or less stops them.
    virtual int enableAudioVolumeIndication(int intervalMs) = 0;
    virtual int setLowStreamParameters(int width, int height, int bitrate, int frameRate) = 0;
    virtual int enableDualStreamMode(bool enabled) = 0;
    virtual int setRemoteVideoStreamType(UserId uid, int streamType) = 0;
    virtual int setRemoteSubscribeFallbackOption(int option) = 0;
    virtual int setAVSyncSource(const char* channelId, UserId uid) = 0;
    virtual int enableLoopbackRecording(bool enabled, const char* deviceName) = 0;
    virtual int enablePlaybackDeviceBlacklist(bool enabled) = 0;
    virtual int enableRecordingDeviceBlacklist(bool enabled) = 0;
    virtual int enableLastmileTest() = 0;
    virtual int disableLastmileTest() = 0;

    // In-band messages: what is sent on a stream reaches every user of the room.
    virtual int createDataStream(int* streamId, int reliable, int ordered) = 0;
    virtual int sendStreamMessage(int streamId, const char* data, std::size_t length) = 0;

    // Raw media.
    virtual int registerVideoFrameObserver(IVideoFrameObserver* observer) = 0;
    virtual int registerAudioFrameObserver(IAudioFrameObserver* observer) = 0;
    virtual int unregisterAudioFrameObserver(IAudioFrameObserver* observer) = 0;
    virtual int enableEncodedFrameCallback(bool enabled) = 0;
    virtual int setRecordingAudioFrameParameters(int sampleRate, int channels, int mode,
                                                 int samplesPerCall) = 0;
    virtual int setPlaybackAudioFrameParameters(int sampleRate, int channels, int mode,
                                                int samplesPerCall) = 0;
    virtual int enableAudioDump(bool enabled) = 0;
    virtual int enableExternalVideoSource(bool enabled, int useTexture) = 0;
    virtual int pushExternalVideoFrame(const ExternalVideoFrame* frame) = 0;
    virtual int setExternalAudioSource(bool enabled, int sampleRate, int channels) = 0;
    // The new source's id, or a negative number.
    virtual int createExternalAudioSource(const ExternalAudioSourceConfig& config) = 0;
    virtual int destroyExternalAudioSource(int sourceId) = 0;
    virtual int pushExternalAudioFrame(int sourceId, const ExternalAudioFrame* frame) = 0;

    // Pushes to a stream service, and relays into other rooms.
    virtual int addPublishStreamUrl(const char* url, bool transcodingEnabled, int reserved) = 0;
    virtual int removePublishStreamUrl(const char* url) = 0;
    virtual int setLiveTranscoding(const LiveTranscoding* transcoding, const char* extraInfo) = 0;
    virtual int startChannelMediaRelay(const ChannelMediaRelayConfiguration& configuration) = 0;
    virtual int updateChannelMediaRelay(const ChannelMediaRelayConfiguration& configuration) = 0;
    virtual int stopChannelMediaRelay() = 0;

    // Screen sharing.
    virtual std::vector<ScreenCaptureSourceInfo> getScreenCaptureSources(const Size& thumbSize,
                                                                         const Size& iconSize,
                                                                         bool includeScreen) = 0;
    virtual int startScreenCaptureByDisplayId(unsigned int displayId, const Rectangle& regionRect,
                                              const ScreenCaptureParameters& params) = 0;
    virtual int startScreenCaptureByScreenRect(const Rectangle& screenRect, const Rectangle& regionRect,
                                               const ScreenCaptureParameters& params) = 0;
    virtual int startScreenCaptureByWindowId(view_t windowId, const Rectangle& regionRect,
                                             const ScreenCaptureParameters& params) = 0;
    virtual int updateScreenCaptureParameters(const ScreenCaptureParameters& params) = 0;
    virtual int updateScreenCaptureRegion(const Rectangle& regionRect) = 0;
    virtual int stopScreenCapture() = 0;

    // Content inspection: a snapshot is a JPEG picture of the camera, delivered by onTakePreEncodeSnapshot.
    virtual int takePreEncodeSnapshot() = 0;
    virtual int enableContentInspect(bool enabled, int intervalMs) = 0;
    virtual int configContentInspect(const char* extraInfo, const int* modules, int moduleCount) = 0;

  protected:
    virtual ~IRtcEngine() {}
};

}  // namespace TTTRtc
