/**
 * @file channel.h
 * @brief An additional channel: a further room joined next to the main one.
 */
#ifndef CORVANE_CHANNEL_H
#define CORVANE_CHANNEL_H

#include "corvane/enumerations.h"
#include "corvane/events.h"
#include "corvane/export.h"
#include "corvane/transcoding.h"

namespace rtc {

/**
 * An additional channel, made by IRTCEngine::initChannelToken or IRTCEngine::initWithChannelInfo.
 * The application owns the object and deletes it when it is done with it. release() ends the
 * channel's room and events and leaves an object that answers every call with its failure value;
 * so does the release of the engine that made it. Deleting ends the channel as release() does, and
 * may come after either. Call the channel from the application's thread, one call at a time. One
 * of its own callbacks may call it, release() included, but must not delete it.
 *
 * Results: `int` 0 on success, negative on failure (-1 when the engine cannot serve the call);
 * `bool` true on success.
 */
class CORVANE_API IRTCChannel {
  public:
    /** The interface has no state of its own: construction and copying only set up the object. */
    IRTCChannel();
    /** Copying, like construction, only sets up the object. */
    IRTCChannel(const IRTCChannel&);
    /** Assigning copies nothing: the interface has no state of its own. */
    IRTCChannel& operator=(const IRTCChannel&);
    virtual ~IRTCChannel();

    /** The channel's room id; the text belongs to the channel. */
    virtual const char* channelId() = 0;
    /** Ends the channel's room and events; later calls answer their failure values. Repeatable. */
    virtual void release() = 0;
    /** Joins with the token and user id given at creation. */
    virtual int joinChannel() = 0;
    /** Leaves the channel. */
    virtual int leaveChannel() = 0;
    /** Sets the local role in this channel. */
    virtual bool setClientRole(CLIENT_ROLE_TYPE role) = 0;
    /** The engine's call id of the channel, or null where the engine has none; owned by the channel. */
    virtual const char* getChannelCallId() = 0;
    /** Stops (`mute` true) or resumes receiving remote user `uid`'s video. */
    virtual bool muteRemoteVideoStream(unsigned int uid, bool mute) = 0;
    /** Stops (`mute` true) or resumes receiving remote user `uid`'s audio. */
    virtual bool muteRemoteAudioStream(unsigned int uid, bool mute) = 0;
    /** Registers the handler of this channel's events (null: none); the application keeps it alive. */
    virtual void registerChannelEventHandler(IRTCChannelEventHandler* handler) = 0;
    /** Stops or resumes receiving every remote video. */
    virtual bool muteAllRemoteVideoStreams(bool mute) = 0;
    /** Stops or resumes receiving every remote audio. */
    virtual bool muteAllRemoteAudioStreams(bool mute) = 0;
    /** Whether the audio of users who join later is received. */
    virtual int setDefaultMuteAllRemoteAudioStreams(bool mute) = 0;
    /** Whether the video of users who join later is received. */
    virtual int setDefaultMuteAllRemoteVideoStreams(bool mute) = 0;
    /** Stops or resumes sending the local video into this channel. */
    virtual int muteLocalVideoStream(bool mute) = 0;
    /** Stops or resumes sending the local audio into this channel. */
    virtual int muteLocalAudioStream(bool mute) = 0;
    /**
     * The current time on the channel's timestamp clock, ms: false and 0 while no in-band
     * timestamp has arrived in this channel.
     */
    virtual bool getCurSeiTimestamp(unsigned long long& timestamp) = 0;
    /** Chooses the high or low stream of remote user `uid`. */
    virtual int setRemoteVideoStreamType(unsigned int uid, REMOTE_VIDEO_STREAM_TYPE streamType) = 0;
    /** Applies the advice of IRTCChannelEventHandler::onRemoteStreamSubscribeAdvice. */
    virtual int applyRemoteStreamSubscribeAdvice(unsigned int userId,
                                                 REMOTE_VIDEO_STREAM_TYPE streamType) = 0;
    /** Relays this channel's media into `nDstCount` rooms, each given by a token in `destTokens`. */
    virtual int startChannelMediaRelay(const char* srcToken, const char** destTokens, int nDstCount) = 0;
    /** Changes the destinations of the running relay. */
    virtual int updateChannelMediaRelay(const char* srcToken, const char** destTokens, int nDstCount) = 0;
    /** Stops the relay. */
    virtual int stopChannelMediaRelay() = 0;
    /** Starts pushing this channel to CDN address `url`, transcoded when `transcodingEnabled`. 0 or 1 as the
     * engine answers. */
    virtual int addPublishStreamUrl(const char* url, bool transcodingEnabled) = 0;
    /** Stops the push to `url`. */
    virtual int removePublishStreamUrl(const char* url) = 0;
    /** Layout of the channel's CDN push; read during the call. */
    virtual int setLiveTranscoding(const LiveTranscoding* transcoding, int option) = 0;
    /** Sends an in-band timestamp, ms since 1970, into the channel. */
    virtual bool sendSeiTimestamp(unsigned long long timestamp) = 0;
    /** Sends an application message of `length` bytes with time `timestamp` (ms) into the channel. */
    virtual int sendStreamMessage(const char* data, unsigned int length, unsigned long long timestamp) = 0;
    /** Whether remote audio and video are received automatically. */
    virtual void setSubscribeOption(bool autoSubscribeAudio, bool autoSubscribeVideo) = 0;
};

}  // namespace rtc

#endif /* CORVANE_CHANNEL_H */
