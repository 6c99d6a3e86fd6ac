#pragma once
// The engine object: records each call, checks it, and forwards it to the simulated engine.

#include <memory>

#include "core.h"

namespace kestova {

class RtcEngine : public IRtcEngine {
  public:
    // A new engine, or null when a test refuses the creation (the call "createInstance").
    static RtcEngine* create();
    RtcEngine();

    void release(bool sync) override;
    int initialize(const RtcEngineContext* context) override;
    int setLogCallback(LogCallback callback) override;
    int setAppID(const char* appId) override;
    int setLocalUserId(UserId uid) override;
    int queryInterface(INTERFACE_ID iid, void** inter) override;
    int setParameters(const char* json) override;
    int enableVideo() override;
    int disableVideo() override;
    int enableAudio() override;
    int disableAudio() override;
    int enableLocalVideo(bool enabled) override;
    int enableLocalAudio(bool enabled) override;
    int setVideoEncoderConfiguration(const VideoEncoderConfiguration* config) override;
    int setAudioEncoderConfiguration(int bitrateKbps, int processMode) override;
    int setupLocalVideo(const VideoCanvas& canvas) override;
    int setupRemoteVideo(const VideoCanvas& canvas) override;
    int setLocalRenderMode(int renderMode) override;
    int setRemoteRenderMode(UserId uid, int renderMode) override;
    int setLocalVideoMirrorMode(int mirrorMode) override;
    int setRemoteVideoMirrorMode(UserId uid, int mirrorMode) override;
    int startPreview(int reserved) override;
    int stopPreview(int reserved) override;
    int setChannelProfile(int profile) override;
    int setClientRole(int role) override;
    int joinChannel(const char* token, const char* channelName, const char* info, UserId uid) override;
    int leaveChannel() override;
    int setStatsReportInterval(int intervalMs, int smoothing, int reportLocal) override;
    IChannel* createChannel(const char* channelId) override;
    int setServerAddress(const char* address, unsigned short port) override;
    int setBusinessUserRole(int role) override;
    int muteLocalAudioStream(bool mute) override;
    int muteLocalVideoStream(bool mute) override;
    int muteRemoteAudioStream(UserId uid, bool mute) override;
    int muteRemoteVideoStream(UserId uid, bool mute) override;
    int muteAllRemoteAudioStreams(bool mute) override;
    int muteAllRemoteVideoStreams(bool mute) override;
    int setDefaultMuteAllRemoteAudioStreams(bool mute) override;
    int setDefaultMuteAllRemoteVideoStreams(bool mute) override;
    int adjustUserPlaybackSignalVolume(UserId uid, int volume) override;
    int adjustRecordingSignalVolume(int volume) override;
    int adjustPlaybackSignalVolume(int volume) override;
    int enableAudioVolumeIndication(int intervalMs) override;
    int setLowStreamParameters(int width, int height, int bitrate, int frameRate) override;
    int enableDualStreamMode(bool enabled) override;
    int setRemoteVideoStreamType(UserId uid, int streamType) override;
    int setRemoteSubscribeFallbackOption(int option) override;
    int setAVSyncSource(const char* channelId, UserId uid) override;
    int enableLoopbackRecording(bool enabled, const char* deviceName) override;
    int enablePlaybackDeviceBlacklist(bool enabled) override;
    int enableRecordingDeviceBlacklist(bool enabled) override;
    int enableLastmileTest() override;
    int disableLastmileTest() override;
    int createDataStream(int* streamId, int reliable, int ordered) override;
    int sendStreamMessage(int streamId, const char* data, std::size_t length) override;
    int registerVideoFrameObserver(IVideoFrameObserver* observer) override;
    int registerAudioFrameObserver(IAudioFrameObserver* observer) override;
    int unregisterAudioFrameObserver(IAudioFrameObserver* observer) override;
    int enableEncodedFrameCallback(bool enabled) override;
    int setRecordingAudioFrameParameters(int sampleRate, int channels, int mode, int samplesPerCall) override;
    int setPlaybackAudioFrameParameters(int sampleRate, int channels, int mode, int samplesPerCall) override;
    int enableAudioDump(bool enabled) override;
    int enableExternalVideoSource(bool enabled, int useTexture) override;
    int pushExternalVideoFrame(const ExternalVideoFrame* frame) override;
    int setExternalAudioSource(bool enabled, int sampleRate, int channels) override;
    int createExternalAudioSource(const ExternalAudioSourceConfig& config) override;
    int destroyExternalAudioSource(int sourceId) override;
    int pushExternalAudioFrame(int sourceId, const ExternalAudioFrame* frame) override;
    int addPublishStreamUrl(const char* url, bool transcodingEnabled, int reserved) override;
    int removePublishStreamUrl(const char* url) override;
    int setLiveTranscoding(const LiveTranscoding* transcoding, const char* extraInfo) override;
    int startChannelMediaRelay(const ChannelMediaRelayConfiguration& configuration) override;
    int updateChannelMediaRelay(const ChannelMediaRelayConfiguration& configuration) override;
    int stopChannelMediaRelay() override;
    std::vector<ScreenCaptureSourceInfo> getScreenCaptureSources(const Size& thumbSize, const Size& iconSize,
                                                                 bool includeScreen) override;
    int startScreenCaptureByDisplayId(unsigned int displayId, const Rectangle& regionRect,
                                      const ScreenCaptureParameters& params) override;
    int startScreenCaptureByScreenRect(const Rectangle& screenRect, const Rectangle& regionRect,
                                       const ScreenCaptureParameters& params) override;
    int startScreenCaptureByWindowId(view_t windowId, const Rectangle& regionRect,
                                     const ScreenCaptureParameters& params) override;
    int updateScreenCaptureParameters(const ScreenCaptureParameters& params) override;
    int updateScreenCaptureRegion(const Rectangle& regionRect) override;
    int stopScreenCapture() override;
    int takePreEncodeSnapshot() override;
    int enableContentInspect(bool enabled, int intervalMs) override;
    int configContentInspect(const char* extraInfo, const int* modules, int moduleCount) override;

  private:
    ~RtcEngine() override;
    std::string room() const { return core_->mainRoom(); }

    std::shared_ptr<Core> core_;
    std::string appId_;  // only the caller's thread touches it
};

// The device managers queryInterface hands out.
void* newAudioDeviceManager(std::shared_ptr<Core> core);
void* newVideoDeviceManager(std::shared_ptr<Core> core);

}  // namespace kestova
