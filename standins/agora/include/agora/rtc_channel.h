#pragma once
// An additional channel: joined besides the main channel, with its own operations and events.
// IRtcEngine::createChannel makes one; release it when done.

#include <cstdint>

#include "agora/rtc_records.h"

namespace agora {
namespace rtc {

class IChannel;

/**
 * Events of one additional channel, on the engine's threads, never from inside a call and never
 * after the channel is released or the handler replaced. The channel comes first, except in the
 * relay events.
 */
class AGORA_INTERFACE IChannelEventHandler {
  public:
    virtual ~IChannelEventHandler() {}

    virtual void onChannelWarning(IChannel* channel, int warn, const char* msg) {
        (void)channel, (void)warn, (void)msg;
    }
    virtual void onChannelError(IChannel* channel, int err, const char* msg) {
        (void)channel, (void)err, (void)msg;
    }
    virtual void onJoinChannelSuccess(IChannel* channel, uid_t uid, int elapsed) {
        (void)channel, (void)uid, (void)elapsed;
    }
    virtual void onRejoinChannelSuccess(IChannel* channel, uid_t uid, int elapsed) {
        (void)channel, (void)uid, (void)elapsed;
    }
    virtual void onLeaveChannel(IChannel* channel, const RtcStats& stats) { (void)channel, (void)stats; }
    virtual void onClientRoleChanged(IChannel* channel, int oldRole, int newRole) {
        (void)channel, (void)oldRole, (void)newRole;
    }
    virtual void onUserJoined(IChannel* channel, uid_t uid, int elapsed) {
        (void)channel, (void)uid, (void)elapsed;
    }
    virtual void onUserOffline(IChannel* channel, uid_t uid, int reason) {
        (void)channel, (void)uid, (void)reason;
    }
    virtual void onRtcStats(IChannel* channel, const RtcStats& stats) { (void)channel, (void)stats; }
    virtual void onNetworkQuality(IChannel* channel, uid_t uid, int txQuality, int rxQuality) {
        (void)channel, (void)uid, (void)txQuality, (void)rxQuality;
    }
    virtual void onRemoteVideoStats(IChannel* channel, const RemoteVideoStats& stats) {
        (void)channel, (void)stats;
    }
    virtual void onRemoteAudioStats(IChannel* channel, const RemoteAudioStats& stats) {
        (void)channel, (void)stats;
    }
    virtual void onRemoteAudioStateChanged(IChannel* channel, uid_t uid, int state, int reason, int elapsed) {
        (void)channel, (void)uid, (void)state, (void)reason, (void)elapsed;
    }
    virtual void onAudioPublishStateChanged(IChannel* channel, int oldState, int newState, int elapsed) {
        (void)channel, (void)oldState, (void)newState, (void)elapsed;
    }
    virtual void onVideoPublishStateChanged(IChannel* channel, int oldState, int newState, int elapsed) {
        (void)channel, (void)oldState, (void)newState, (void)elapsed;
    }
    virtual void onAudioSubscribeStateChanged(IChannel* channel, uid_t uid, int oldState, int newState,
                                              int elapsed) {
        (void)channel, (void)uid, (void)oldState, (void)newState, (void)elapsed;
    }
    virtual void onVideoSubscribeStateChanged(IChannel* channel, uid_t uid, int oldState, int newState,
                                              int elapsed) {
        (void)channel, (void)uid, (void)oldState, (void)newState, (void)elapsed;
    }
    virtual void onVideoSizeChanged(IChannel* channel, uid_t uid, int width, int height, int rotation) {
        (void)channel, (void)uid, (void)width, (void)height, (void)rotation;
    }
    virtual void onRemoteVideoStateChanged(IChannel* channel, uid_t uid, int state, int reason, int elapsed) {
        (void)channel, (void)uid, (void)state, (void)reason, (void)elapsed;
    }
    virtual void onRemoteStreamSubscribeAdvice(IChannel* channel, uid_t uid, int currentStreamType,
                                               int suitableStreamType) {
        (void)channel, (void)uid, (void)currentStreamType, (void)suitableStreamType;
    }
    virtual void onVideoBufferingStateChanged(IChannel* channel, uid_t uid, int state, int64_t timestampMs) {
        (void)channel, (void)uid, (void)state, (void)timestampMs;
    }
    virtual void onAudioBufferingStateChanged(IChannel* channel, uid_t uid, int state, int64_t timestampMs) {
        (void)channel, (void)uid, (void)state, (void)timestampMs;
    }
    /** A message on a data stream of this channel; `data` is valid during the call only. */
    virtual void onStreamMessage(IChannel* channel, uid_t uid, int streamId, const char* data,
                                 size_t length) {
        (void)channel, (void)uid, (void)streamId, (void)data, (void)length;
    }
    virtual void onStreamMessageError(IChannel* channel, uid_t uid, int streamId, int code, int missed,
                                      int cached) {
        (void)channel, (void)uid, (void)streamId, (void)code, (void)missed, (void)cached;
    }
    virtual void onRtmpStreamingStateChanged(IChannel* channel, const char* url, int state, int errCode) {
        (void)channel, (void)url, (void)state, (void)errCode;
    }
    virtual void onConnectionStateChanged(IChannel* channel, int state, int reason) {
        (void)channel, (void)state, (void)reason;
    }
    virtual void onChannelCallIdUpdated(IChannel* channel, const char* callId, int error) {
        (void)channel, (void)callId, (void)error;
    }
    virtual void onChannelMediaRelayStateChanged(int state, int code) { (void)state, (void)code; }
    virtual void onChannelMediaRelayEvent(int code) { (void)code; }
};

/** An additional channel. Calls return 0 on success or a negated ERROR_CODE_TYPE. */
class AGORA_INTERFACE IChannel {
  public:
    /** Leaves the channel if joined and frees the object; no event of it comes afterwards. */
    virtual void release() = 0;
    /** The channel's id, valid while the object lives. */
    virtual const char* channelId() = 0;
    /** Replaces the event handler (null for none); the old one is not called once this returns. */
    virtual int setChannelEventHandler(IChannelEventHandler* handler) = 0;

    virtual int joinChannel(const char* token, const char* info, uid_t uid,
                            const ChannelMediaOptions& options) = 0;
    virtual int leaveChannel() = 0;
    virtual int setClientRole(int role) = 0;
    /** Copies the call id, zero-terminated, into `callId` of `length` bytes. */
    virtual int getCallId(char* callId, unsigned int length) = 0;
    /** An identifier of the local stream in this channel, or null before joining. */
    virtual util::IText* getStreamIdentifier() = 0;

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

    /** Opens a data stream of this channel; its id goes to `streamId`. */
    virtual int createDataStream(int* streamId, bool reliable, bool ordered) = 0;
    virtual int sendStreamMessage(int streamId, const char* data, size_t length) = 0;

    virtual int addPublishStreamUrl(const char* url, bool transcodingEnabled) = 0;
    virtual int removePublishStreamUrl(const char* url) = 0;
    virtual int setLiveTranscoding(const LiveTranscoding& transcoding) = 0;
    virtual int startChannelMediaRelay(const ChannelMediaRelayConfiguration& configuration) = 0;
    virtual int updateChannelMediaRelay(const ChannelMediaRelayConfiguration& configuration) = 0;
    virtual int stopChannelMediaRelay() = 0;

  protected:
    virtual ~IChannel() {}
};

}  // namespace rtc
}  // namespace agora
