#pragma once
// Events of the engine and its main channel. The engine calls them on its own threads, never from
// inside a call of the application, and never after the engine is released or the handler
// unregistered. Every body is empty by default; override the events you need.

#include <cstdint>

#include "agora/rtc_records.h"

namespace agora {
namespace rtc {

class AGORA_INTERFACE IRtcEngineEventHandler {
  public:
    virtual ~IRtcEngineEventHandler() {}

    virtual void onWarning(int warn, const char* msg) { (void)warn, (void)msg; }
    virtual void onError(int err, const char* msg) { (void)err, (void)msg; }
    virtual void onJoinChannelSuccess(const char* channel, uid_t uid, int elapsed) {
        (void)channel, (void)uid, (void)elapsed;
    }
    virtual void onRejoinChannelSuccess(const char* channel, uid_t uid, int elapsed) {
        (void)channel, (void)uid, (void)elapsed;
    }
    virtual void onLeaveChannel(const RtcStats& stats) { (void)stats; }
    virtual void onClientRoleChanged(int oldRole, int newRole) { (void)oldRole, (void)newRole; }
    virtual void onUserJoined(uid_t uid, int elapsed) { (void)uid, (void)elapsed; }
    virtual void onUserOffline(uid_t uid, int reason) { (void)uid, (void)reason; }
    virtual void onLastmileQuality(int quality) { (void)quality; }
    /** The call id changed; `callId` is valid during the call only. */
    virtual void onChannelCallIdUpdated(const char* callId, int error) { (void)callId, (void)error; }
    virtual void onRtcStats(const RtcStats& stats) { (void)stats; }
    virtual void onNetworkQuality(uid_t uid, int txQuality, int rxQuality) {
        (void)uid, (void)txQuality, (void)rxQuality;
    }
    virtual void onLocalVideoStats(const LocalVideoStats& stats) { (void)stats; }
    virtual void onRemoteVideoStats(const RemoteVideoStats& stats) { (void)stats; }
    virtual void onLocalAudioStats(const LocalAudioStats& stats) { (void)stats; }
    virtual void onRemoteAudioStats(const RemoteAudioStats& stats) { (void)stats; }
    virtual void onLocalAudioStateChanged(int state, int error) { (void)state, (void)error; }
    virtual void onRemoteAudioStateChanged(uid_t uid, int state, int reason, int elapsed) {
        (void)uid, (void)state, (void)reason, (void)elapsed;
    }
    virtual void onAudioPublishStateChanged(const char* channel, int oldState, int newState, int elapsed) {
        (void)channel, (void)oldState, (void)newState, (void)elapsed;
    }
    virtual void onVideoPublishStateChanged(const char* channel, int oldState, int newState, int elapsed) {
        (void)channel, (void)oldState, (void)newState, (void)elapsed;
    }
    virtual void onAudioSubscribeStateChanged(const char* channel, uid_t uid, int oldState, int newState,
                                              int elapsed) {
        (void)channel, (void)uid, (void)oldState, (void)newState, (void)elapsed;
    }
    virtual void onVideoSubscribeStateChanged(const char* channel, uid_t uid, int oldState, int newState,
                                              int elapsed) {
        (void)channel, (void)uid, (void)oldState, (void)newState, (void)elapsed;
    }
    /** Loudness of the speakers, about once a second after enableAudioVolumeIndication. */
    virtual void onAudioVolumeIndication(const AudioVolumeInfo* speakers, unsigned int speakerNumber,
                                         int totalVolume) {
        (void)speakers, (void)speakerNumber, (void)totalVolume;
    }
    virtual void onActiveSpeaker(uid_t uid) { (void)uid; }
    virtual void onFirstLocalVideoFrame(int width, int height, int elapsed) {
        (void)width, (void)height, (void)elapsed;
    }
    virtual void onFirstRemoteVideoDecoded(uid_t uid, int width, int height, int elapsed) {
        (void)uid, (void)width, (void)height, (void)elapsed;
    }
    virtual void onFirstRemoteVideoFrame(uid_t uid, int width, int height, int elapsed) {
        (void)uid, (void)width, (void)height, (void)elapsed;
    }
    virtual void onUserMuteAudio(uid_t uid, bool muted) { (void)uid, (void)muted; }
    virtual void onUserMuteVideo(uid_t uid, bool muted) { (void)uid, (void)muted; }
    virtual void onUserEnableVideo(uid_t uid, bool enabled) { (void)uid, (void)enabled; }
    /** A microphone or speaker was added or removed (MEDIA_DEVICE_TYPE, MEDIA_DEVICE_STATE_TYPE). */
    virtual void onAudioDeviceStateChanged(const char* deviceId, int deviceType, int deviceState) {
        (void)deviceId, (void)deviceType, (void)deviceState;
    }
    virtual void onAudioDeviceVolumeChanged(int deviceType, int volume, bool muted) {
        (void)deviceType, (void)volume, (void)muted;
    }
    /** A camera was added or removed. */
    virtual void onVideoDeviceStateChanged(const char* deviceId, int deviceType, int deviceState) {
        (void)deviceId, (void)deviceType, (void)deviceState;
    }
    virtual void onLocalVideoStateChanged(int localVideoState, int error) {
        (void)localVideoState, (void)error;
    }
    virtual void onVideoSizeChanged(uid_t uid, int width, int height, int rotation) {
        (void)uid, (void)width, (void)height, (void)rotation;
    }
    virtual void onVideoBufferingStateChanged(uid_t uid, int state, int64_t timestampMs) {
        (void)uid, (void)state, (void)timestampMs;
    }
    virtual void onAudioBufferingStateChanged(uid_t uid, int state, int64_t timestampMs) {
        (void)uid, (void)state, (void)timestampMs;
    }
    virtual void onRemoteVideoStateChanged(uid_t uid, int state, int reason, int elapsed) {
        (void)uid, (void)state, (void)reason, (void)elapsed;
    }
    /** A message on a data stream of the main channel; `data` is valid during the call only. */
    virtual void onStreamMessage(uid_t uid, int streamId, const char* data, size_t length) {
        (void)uid, (void)streamId, (void)data, (void)length;
    }
    virtual void onStreamMessageError(uid_t uid, int streamId, int code, int missed, int cached) {
        (void)uid, (void)streamId, (void)code, (void)missed, (void)cached;
    }
    /** A snapshot asked for with IRtcEngine::takeSnapshot is in `filePath` as a JPEG image; errCode 0 on
     * success. */
    virtual void onSnapshotTaken(const char* channel, uid_t uid, const char* filePath, int width, int height,
                                 int errCode) {
        (void)channel, (void)uid, (void)filePath, (void)width, (void)height, (void)errCode;
    }
    virtual void onChannelMediaRelayStateChanged(int state, int code) { (void)state, (void)code; }
    virtual void onChannelMediaRelayEvent(int code) { (void)code; }
    virtual void onFirstLocalAudioFrame(int elapsed) { (void)elapsed; }
    virtual void onFirstRemoteAudioFrame(uid_t uid, int elapsed) { (void)uid, (void)elapsed; }
    virtual void onRtmpStreamingStateChanged(const char* url, int state, int errCode) {
        (void)url, (void)state, (void)errCode;
    }
    virtual void onRemoteStreamSubscribeAdvice(const char* channel, uid_t uid, int currentStreamType,
                                               int suitableStreamType) {
        (void)channel, (void)uid, (void)currentStreamType, (void)suitableStreamType;
    }
    virtual void onConnectionStateChanged(int state, int reason) { (void)state, (void)reason; }
};

}  // namespace rtc
}  // namespace agora
