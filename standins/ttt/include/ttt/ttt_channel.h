#pragma once
// An additional channel: a second room the engine is in at the same time, with its own handler.

#include "ttt/ttt_events.h"

namespace TTTRtc {

struct ChannelMediaOptions {
    bool autoSubscribeAudio = true;
    bool autoSubscribeVideo = true;
};

// Every call may be made from any thread; 0 means success. Events of the channel's room go to its
// handler only.
struct IChannel {
    // Leaves the room without telling the handler and frees the channel; it must not be used afterwards.
    virtual void release() = 0;
    virtual const char* channelId() = 0;
    // The call id of the current join, empty before one.
    virtual const char* getCallId() = 0;
    // Once it returns, the replaced handler is not called again.
    virtual int setEventHandler(IChannelEventHandler* handler) = 0;
    virtual int setClientRole(int role) = 0;
    virtual int joinChannel(const char* token, const char* channelId, const char* info, UserId uid,
                            const ChannelMediaOptions& options) = 0;
    virtual int leaveChannel() = 0;
    virtual int muteLocalAudioStream(bool mute) = 0;
    virtual int muteLocalVideoStream(bool mute) = 0;
    virtual int muteRemoteAudioStream(UserId uid, bool mute) = 0;
    virtual int muteRemoteVideoStream(UserId uid, bool mute) = 0;
    virtual int muteAllRemoteAudioStreams(bool mute) = 0;
    virtual int muteAllRemoteVideoStreams(bool mute) = 0;
    virtual int setDefaultMuteAllRemoteAudioStreams(bool mute) = 0;
    virtual int setDefaultMuteAllRemoteVideoStreams(bool mute) = 0;
    virtual int setRemoteVideoStreamType(UserId uid, int streamType) = 0;
    virtual int startChannelMediaRelay(const ChannelMediaRelayConfiguration& configuration) = 0;
    virtual int updateChannelMediaRelay(const ChannelMediaRelayConfiguration& configuration) = 0;
    virtual int stopChannelMediaRelay() = 0;
    virtual int addPublishStreamUrl(const char* url, bool transcodingEnabled, int reserved) = 0;
    virtual int removePublishStreamUrl(const char* url) = 0;
    virtual int setLiveTranscoding(const LiveTranscoding* transcoding, const char* extraInfo) = 0;

  protected:
    virtual ~IChannel() {}
};

}  // namespace TTTRtc
