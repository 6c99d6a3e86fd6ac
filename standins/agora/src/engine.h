/*
 * Puts the public engine interface on top of a shared Core, through which methods log their
 * arguments and return 0 or a negated error code. The core is held by shared_ptr because channels
 * and the device managers keep it too and may outlive the engine. Creating a channel needs a
 * successful initialize first, while the plain settings are accepted without it. The free
 * functions take a Core and a room or owner, not an engine, so the same work can serve the main
 * channel and the additional ones.
 */
#pragma once
// The engine object: records each call, checks it, and forwards it to the simulated engine.

#include <memory>

#include "agora/rtc_engine.h"
#include "core.h"

namespace agora::face {

// Created by createRtcEngine and deleted by IRtcEngine::release, one instance at a time per
// process.
class RtcEngine : public rtc::IRtcEngine {
  public:
    RtcEngine();
    ~RtcEngine() override;

    // Can be called again: each success replaces the event handler.
    int initialize(const rtc::RtcEngineContext& context) override;
    int unregisterEventHandler(rtc::IRtcEngineEventHandler* handler) override;
    // build may be null when only the text is wanted.
    const char* getVersion(int* build) override;
    // On failure *inter is null. A device manager obtained here is a new object on each request,
    // and the caller ends it with its release().
    int queryInterface(rtc::INTERFACE_ID_TYPE iid, void** inter) override;

    int setChannelProfile(int profile) override;
    int setClientRole(int role) override;
    int enableWebSdkInteroperability(bool enabled) override;
    int joinChannel(const char* token, const char* channelId, const char* info, rtc::uid_t uid) override;
    int leaveChannel() override;
    int getCallId(char* callId, unsigned int length) override;
    // Returns null on failure: before initialize, for an empty name, for a name that already has a
    // channel, or for the main channel's current room.
    rtc::IChannel* createChannel(const char* channelId) override;

    int setLogFile(const char* filePath) override;
    int setLogFilter(unsigned int filter) override;
    int setLogFileSize(unsigned int fileSizeInKBytes) override;

    int enableVideo() override;
    int disableVideo() override;
    int disableAudio() override;
    int enableLocalVideo(bool enabled) override;
    int enableLocalAudio(bool enabled) override;
    int startPreview() override;
    int stopPreview() override;
    int setVideoEncoderConfiguration(const rtc::VideoEncoderConfiguration& config) override;
    // Affects the simulated camera for one preference value only; the others are logged and
    // accepted.
    int setCameraCapturerConfiguration(const rtc::CameraCapturerConfiguration& config) override;
    int enableDualStreamMode(bool enabled) override;
    int setupLocalVideo(const rtc::VideoCanvas& canvas) override;
    int setupRemoteVideo(const rtc::VideoCanvas& canvas) override;
    int setLocalRenderMode(int renderMode) override;
    int setRemoteRenderMode(rtc::uid_t uid, int renderMode) override;
    int setLocalVideoMirrorMode(int mirrorMode) override;

    int muteLocalAudioStream(bool mute) override;
    int muteLocalVideoStream(bool mute) override;
    int muteRemoteAudioStream(rtc::uid_t uid, bool mute) override;
    int muteRemoteVideoStream(rtc::uid_t uid, bool mute) override;
    int muteAllRemoteAudioStreams(bool mute) override;
    int muteAllRemoteVideoStreams(bool mute) override;
    int setDefaultMuteAllRemoteAudioStreams(bool mute) override;
    int setDefaultMuteAllRemoteVideoStreams(bool mute) override;
    int setRemoteVideoStreamType(rtc::uid_t uid, int streamType) override;
    int applySubscribeAdvice(rtc::uid_t uid, int streamType) override;
    int setRemoteSubscribeFallbackOption(int option) override;
    int setRemoteUserPriority(rtc::uid_t uid, int priority) override;
    int setAVSyncSource(const char* channelId, rtc::uid_t uid) override;

    // A positive interval turns the indication on, zero or less turns it off.
    int enableAudioVolumeIndication(int interval, int smooth, bool reportVad) override;
    int adjustRecordingSignalVolume(int volume) override;
    int adjustPlaybackSignalVolume(int volume) override;
    int enableLoopbackRecording(bool enabled, const char* deviceName) override;
    // Rate and channel count matter only when enabled is true.
    int setExternalAudioSource(bool enabled, int sampleRate, int channels) override;
    int setRecordingAudioFrameParameters(int sampleRate, int channels, int mode, int samplesPerCall) override;
    int setPlaybackAudioFrameParameters(int sampleRate, int channels, int mode, int samplesPerCall) override;
    int enableLastmileTest() override;
    int disableLastmileTest() override;

    int createDataStream(int* streamId, bool reliable, bool ordered) override;
    int sendStreamMessage(int streamId, const char* data, size_t length) override;

    int addPublishStreamUrl(const char* url, bool transcodingEnabled) override;
    int removePublishStreamUrl(const char* url) override;
    int setLiveTranscoding(const rtc::LiveTranscoding& transcoding) override;
    int startChannelMediaRelay(const rtc::ChannelMediaRelayConfiguration& configuration) override;
    int updateChannelMediaRelay(const rtc::ChannelMediaRelayConfiguration& configuration) override;
    int stopChannelMediaRelay() override;

    int takeSnapshot(const char* channel, rtc::uid_t uid, const char* filePath) override;
    int enableContentInspect(bool enabled, const rtc::ContentInspectConfig& config) override;

  private:
    int relay(std::string_view name, const rtc::ChannelMediaRelayConfiguration& configuration);
    // name is the public method's name, so the audio and video variants share a body but are
    // logged apart.
    int muteRemote(std::string_view name, rtc::uid_t uid, bool mute);

    // Set by the constructor and never replaced, so methods use it without a null check.
    std::shared_ptr<Core> core_;
};

// The relay, push and data-stream work that the engine and its channels share.
int startRelayIn(Core& core, const std::string& room,
                 const rtc::ChannelMediaRelayConfiguration& configuration);
// owner follows DataStream: empty for the main channel, otherwise the additional channel's name.
int sendIn(Core& core, const std::string& owner, int streamId, const char* data, size_t length);
int pushIn(Core& core, const std::string& room, const char* url, bool start);

// The interfaces queryInterface hands out.
void* newMediaEngine(std::shared_ptr<Core> core);
// The four makers share one signature so that queryInterface can keep them in a table keyed by
// interface id.
void* newAudioDeviceManager(std::shared_ptr<Core> core);
void* newVideoDeviceManager(std::shared_ptr<Core> core);
void* newParameter(std::shared_ptr<Core> core);

}  // namespace agora::face
