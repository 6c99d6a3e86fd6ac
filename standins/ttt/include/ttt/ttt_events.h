/*
 * Defines the two receivers an application implements to learn what follows once a call was taken:
 * one for the engine itself, one for an additional channel. The engine is given its receiver in
 * RtcEngineContext, a channel through IChannel::setEventHandler, and both then push their events
 * into it. Many channel events repeat an engine event with the IChannel put in front, so one
 * receiver can serve several channels. Callbacks run beside the application's own threads, so
 * state they share with those threads needs a lock or similar protection.
 */
#pragma once
// What the engine and its channels report. Every callback has an empty default body; all of them
// come on the engine's own threads, never from inside a call, and none after the engine's release.

#include "ttt/ttt_records.h"

// The default bodies leave their arguments unused.
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-parameter"
#endif

namespace TTTRtc {

// Only declared, because ttt_channel.h includes this header and including it back would make a
// cycle; the callbacks below pass pointers, which need no definition.
struct IChannel;

// An implementation must stay alive until the engine's release has returned. Mark overriding
// methods `override`: without it a slightly different signature still compiles, but as a new
// function, and the empty body here runs instead. No lifetime is stated for pointer arguments, so
// copy any text or bytes needed after the callback returns.
struct IRtcEngineEventHandler {
    // Public, unlike the protected destructors of IRtcEngine and IChannel: a handler may be
    // deleted through this base, while those two end through release.
    virtual ~IRtcEngineEventHandler() {}

    // This reports the join itself; a 0 from joinChannel only says that the request was taken. As
    // it comes on another thread, it can run before the caller has looked at that 0, so prepare
    // whatever it uses before joining.
    virtual void onJoinChannelSuccess(const char* channel, UserId uid, const char* callId, int elapsed) {}
    virtual void onRejoinChannelSuccess(const char* channel, UserId uid, int elapsed) {}
    virtual void onLeaveChannel(const RtcStats& stats) {}
    virtual void onError(int err, const char* msg) {}
    virtual void onAudioDeviceError(int deviceType, const char* deviceName, const char* deviceId,
                                    int errorCode) {}
    virtual void onWarning(int warn, const char* msg) {}
    virtual void onFirstLocalAudioFrame(int elapsed) {}
    virtual void onFirstRemoteAudioFrame(UserId uid, int elapsed) {}
    virtual void onFirstLocalVideoFrame(int width, int height, int elapsed) {}
    virtual void onFirstRemoteVideoFrame(UserId uid, int width, int height, int elapsed) {}
    virtual void onFirstRemoteVideoDecoded(UserId uid, int width, int height, int elapsed) {}
    // `speakers` points to `speakerNumber` records, so the count bounds any loop over them.
    // enableAudioVolumeIndication sets the interval, and 0 or less stops the reports.
    virtual void onAudioVolumeIndication(const AudioVolumeInfo* speakers, unsigned int speakerNumber,
                                         int totalVolume) {}
    virtual void onLocalVoiceActivity(int volume, int rawVolume, int active) {}
    virtual void onRtcStats(const RtcStats& stats) {}
    virtual void onLocalVideoStats(const LocalVideoStats& stats) {}
    virtual void onRemoteVideoStats(const RemoteVideoStats& stats) {}
    virtual void onLocalAudioStats(const LocalAudioStats& stats) {}
    virtual void onRemoteAudioStats(const RemoteAudioStats& stats) {}
    virtual void onClientRoleChanged(int oldRole, int newRole) {}
    virtual void onUserJoined(UserId uid, int elapsed) {}
    virtual void onUserOffline(UserId uid, int reason) {}
    // The flag has the opposite sense to the one in onUserMuteVideo: true here means video on,
    // true there means video muted.
    virtual void onUserEnableVideo(UserId uid, bool enabled) {}
    virtual void onRtmpStreamingStateChanged(const char* url, int state, int errCode) {}
    virtual void onStreamPublished(const char* url, int error) {}
    virtual void onStreamUnpublished(const char* url) {}
    virtual void onTranscodingUpdated() {}
    virtual void onUserMuteAudio(UserId uid, bool muted) {}
    virtual void onUserMuteVideo(UserId uid, bool muted) {}
    virtual void onAudioDeviceVolumeChanged(int deviceType, int volume, bool muted) {}
    virtual void onVideoDeviceStateChanged(const char* deviceId, int deviceType, int deviceState) {}
    virtual void onVideoSizeChanged(UserId uid, int width, int height, int rotation) {}
    virtual void onConnectionStateChanged(int state, int reason) {}
    virtual void onActiveSpeaker(UserId uid) {}
    // Type comes before state, and both are plain ints, so a swap compiles. By MEDIA_DEVICE_TYPE
    // and MEDIA_DEVICE_STATE, (id, 1, 8) is a recording device that was unplugged; 1 is a valid
    // value of either enum. onAudioDeviceError puts the type ahead of the id instead.
    virtual void onAudioDeviceStateChanged(const char* deviceId, int deviceType, int deviceState) {}
    virtual void onNetworkQuality(UserId uid, int txQuality, int rxQuality) {}
    virtual void onLastmileQuality(int quality) {}
    virtual void onChannelMediaRelayStateChanged(int state, int code) {}
    virtual void onChannelMediaRelayEvent(int code) {}
    // A JPEG picture of the camera, as takePreEncodeSnapshot asked for.
    virtual void onTakePreEncodeSnapshot(const unsigned char* data, int size) {}
    // `reason` comes before `uid` here, while onUserOffline and the state callbacks put `uid`
    // first.
    virtual void onRemoteStreamSubscribeAdvice(int reason, UserId uid, int currentStreamType,
                                               int suitableStreamType) {}
    // The timestamp must stay 64 bits wide: a 32-bit int of milliseconds overflows after
    // 2,147,483,647 ms, about 24.8 days.
    virtual void onVideoBufferingStateChanged(UserId uid, int state, std::int64_t timestampMs) {}
    virtual void onAudioBufferingStateChanged(UserId uid, int state, std::int64_t timestampMs) {}
    // Read exactly `length` bytes and do not treat `data` as zero-terminated text.
    // sendStreamMessage also takes a pointer and a length, so a message may hold zero bytes: for
    // the five bytes a, b, 0, c, d, strlen would stop at 2.
    virtual void onStreamMessage(UserId uid, int streamId, const char* data, std::size_t length) {}
    virtual void onRemoteVideoStateChanged(UserId uid, int state, int reason, int elapsed) {}
    virtual void onRemoteAudioStateChanged(UserId uid, int state, int reason, int elapsed) {}
    virtual void onLocalVideoStateChanged(int state, int error) {}
    virtual void onLocalAudioStateChanged(int state, int error) {}
    // The room put a user out.
    virtual void onUserKicked(UserId uid, int reason, int kickTime) {}
    // The room is given by name in these four publish and subscribe callbacks, as this handler
    // gets no IChannel to ask.
    virtual void onAudioSubscribeStateChange(const char* channel, UserId uid, int oldState, int newState,
                                             int elapsed) {}
    virtual void onVideoSubscribeStateChange(const char* channel, UserId uid, int oldState, int newState,
                                             int elapsed) {}
    virtual void onAudioPublishStateChange(const char* channel, int oldState, int newState, int elapsed) {}
    virtual void onVideoPublishStateChange(const char* channel, int oldState, int newState, int elapsed) {}
    virtual void onApiCallExecuted(int err, const char* api, const char* result) {}
    virtual void onRequestToken() {}
    virtual void onStreamMessageError(UserId uid, int streamId, int code, int missed, int cached) {}
};

// Must outlive its use by the channel: before destroying it, replace it with setEventHandler and
// wait for that call to return, or release the engine.
struct IChannelEventHandler {
    virtual ~IChannelEventHandler() {}

    virtual void onChannelWarning(IChannel* channel, int warn, const char* msg) {}
    virtual void onChannelError(IChannel* channel, int err, const char* msg) {}
    // Carries no call id, unlike the engine's version; IChannel::getCallId returns the one of the
    // current join.
    virtual void onJoinChannelSuccess(IChannel* channel, UserId uid, int elapsed) {}
    virtual void onRejoinChannelSuccess(IChannel* channel, UserId uid, int elapsed) {}
    // IChannel::release leaves the room without this event, so cleanup that hangs on it needs
    // leaveChannel first.
    virtual void onLeaveChannel(IChannel* channel, const RtcStats& stats) {}
    virtual void onClientRoleChanged(IChannel* channel, int oldRole, int newRole) {}
    virtual void onUserJoined(IChannel* channel, UserId uid, int elapsed) {}
    virtual void onUserOffline(IChannel* channel, UserId uid, int reason) {}
    virtual void onFirstRemoteVideoFrame(IChannel* channel, UserId uid, int width, int height, int elapsed) {}
    virtual void onRemoteAudioStateChanged(IChannel* channel, UserId uid, int state, int reason,
                                           int elapsed) {}
    virtual void onRemoteVideoStateChanged(IChannel* channel, UserId uid, int state, int reason,
                                           int elapsed) {}
    virtual void onFirstRemoteAudioFrame(IChannel* channel, UserId uid, int elapsed) {}
    virtual void onFirstRemoteAudioDecoded(IChannel* channel, UserId uid, int elapsed) {}
    virtual void onRtcStats(IChannel* channel, const RtcStats& stats) {}
    virtual void onTokenPrivilegeWillExpire(IChannel* channel, const char* token) {}
    virtual void onRequestToken(IChannel* channel) {}
    virtual void onRemoteStreamSubscribeAdvice(IChannel* channel, int reason, UserId uid,
                                               int currentStreamType, int suitableStreamType) {}
    virtual void onVideoBufferingStateChanged(IChannel* channel, UserId uid, int state,
                                              std::int64_t timestampMs) {}
    virtual void onAudioBufferingStateChanged(IChannel* channel, UserId uid, int state,
                                              std::int64_t timestampMs) {}
    virtual void onStreamMessage(IChannel* channel, UserId uid, int streamId, const char* data,
                                 std::size_t length) {}
    virtual void onStreamMessageError(IChannel* channel, UserId uid, int streamId, int code, int missed,
                                      int cached) {}
    virtual void onConnectionStateChanged(IChannel* channel, int state, int reason) {}
    virtual void onConnectionLost(IChannel* channel) {}
    // The room put a user out.
    virtual void onUserKicked(UserId uid, int reason, int kickTime) {}
    virtual void onRemoteVideoStats(IChannel* channel, const RemoteVideoStats& stats) {}
    // Takes RemoteAudioStreamStats, where the engine's callback takes RemoteAudioStats, so code
    // that handles one record does not fit the other; the video callback shares one record type.
    virtual void onRemoteAudioStats(IChannel* channel, const RemoteAudioStreamStats& stats) {}
    virtual void onAudioPublishStateChange(IChannel* channel, int oldState, int newState, int elapsed) {}
    virtual void onVideoPublishStateChange(IChannel* channel, int oldState, int newState, int elapsed) {}
    virtual void onRtmpStreamingStateChanged(IChannel* channel, const char* url, int state, int errCode) {}
    virtual void onAudioSubscribeStateChange(IChannel* channel, UserId uid, int oldState, int newState,
                                             int elapsed) {}
    virtual void onVideoSubscribeStateChange(IChannel* channel, UserId uid, int oldState, int newState,
                                             int elapsed) {}
    virtual void onTranscodingUpdated(IChannel* channel) {}
    virtual void onNetworkQuality(IChannel* channel, UserId uid, int txQuality, int rxQuality) {}
    virtual void onUserMuteVideo(IChannel* channel, UserId uid, bool muted) {}
    virtual void onUserMuteAudio(IChannel* channel, UserId uid, bool muted) {}
    // Like onUserKicked and onChannelMediaRelayEvent, this names no channel, so a handler shared
    // by several channels cannot tell which one reported; use one handler per channel where that
    // matters. These three also have the same signatures in IRtcEngineEventHandler, so in a class
    // derived from both interfaces a single method overrides both.
    virtual void onChannelMediaRelayStateChanged(int state, int code) {}
    virtual void onChannelMediaRelayEvent(int code) {}
};

}  // namespace TTTRtc

#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif
