/**
 * @file events.h
 * @brief The event handlers through which the application learns what happens in a room.
 *
 * The application implements these classes, overriding only what it needs (every callback has an
 * empty default body), and registers an object with IRTCEngine::registerEventHandler or
 * IRTCChannel::registerChannelEventHandler. It keeps the object alive until it has registered
 * another one (or null) or released the engine or channel; after that the object is never called.
 *
 * Callbacks run synchronously on the thread that raised them: an engine's callback thread, the
 * library's plan-check timer or a library worker, never inside a call of the application. Engine
 * callbacks are serialised with each other and with registerEventHandler, so a callback must not
 * call registerEventHandler or release the engine; only onEngineChangeNotify, raised by the plan
 * check, may run at the same time as another callback. Texts are valid during the callback only;
 * records passed by value may be kept.
 */
#ifndef CORVANE_EVENTS_H
#define CORVANE_EVENTS_H

#include <string>

#include "corvane/enumerations.h"
#include "corvane/export.h"
#include "corvane/statistics.h"

namespace rtc {

/** Events of the main room. */
class CORVANE_API IRTCEngineEventHandler {
  public:
    /** A handler has no state of its own: construction and copying only set up the object. */
    IRTCEngineEventHandler();
    /** Copying, like construction, only sets up the object. */
    IRTCEngineEventHandler(const IRTCEngineEventHandler&);
    /** Assigning copies nothing: the handler has no state of its own. */
    IRTCEngineEventHandler& operator=(const IRTCEngineEventHandler&);
    virtual ~IRTCEngineEventHandler();

    /** The local user `uid` joined room `roomId`. */
    virtual void onJoinedRoom(unsigned int uid, const char* roomId);
    /** The local user left the room. */
    virtual void onLeaveRoom();
    /** The local role changed from `oldRole` to `newRole`. */
    virtual void onClientRoleChanged(CLIENT_ROLE_TYPE oldRole, CLIENT_ROLE_TYPE newRole);
    /** Remote user `uid` joined the room. */
    virtual void onUserJoined(unsigned int uid);
    /** Remote user `uid` left the room. */
    virtual void onUserOffline(unsigned int uid);
    /** The main room's connection changed to `state`; `reason` describes why (may be empty). */
    virtual void onConnectionStateChanged(RTC_CONNECTION_STATE_TYPE state, const char* reason);
    /** Result of the last-mile network probe (IRTCEngine::enableLastmileTest). */
    virtual void onLastMileQuality(NETWORK_QUALITY_TYPE quality);
    /** Audio device `deviceId` of kind `deviceType` was added, removed or changed to `state`. */
    virtual void onAudioDeviceStateChanged(const char* deviceId, RTC_MEDIA_DEVICE_TYPE deviceType,
                                           RTC_MEDIA_DEVICE_STATE_TYPE state);
    /** Video device `deviceId` of kind `deviceType` was added, removed or changed to `state`. */
    virtual void onVideoDeviceStateChanged(const char* deviceId, RTC_MEDIA_DEVICE_TYPE deviceType,
                                           RTC_MEDIA_DEVICE_STATE_TYPE state);
    /** The first local video frame of `width` x `height` pixels was rendered. */
    virtual void onFirstLocalVideoFrame(int width, int height);
    /** The first local audio frame was sent. */
    virtual void onFirstLocalAudioFrame();
    /** The first video frame of remote user `uid`, `width` x `height` pixels, was decoded. */
    virtual void onFirstRemoteVideoFrame(unsigned int uid, int width, int height);
    /** The first audio frame of remote user `uid` arrived. */
    virtual void onFirstRemoteAudioFrame(unsigned int uid);
    /** Remote user `uid` stopped (`muted` true) or resumed sending video. */
    virtual void onUserMuteVideo(unsigned int uid, bool muted);
    /** Remote user `uid` stopped (`muted` true) or resumed sending audio. */
    virtual void onUserMuteAudio(unsigned int uid, bool muted);
    /** Remote user `uid` switched video capture on (`enabled` true) or off. */
    virtual void onUserEnableVideo(unsigned int uid, bool enabled);
    /** Remote user `uid` is the loudest speaker. */
    virtual void onActiveSpeaker(unsigned int uid);
    /*
     * The two volume reports, both raised for every speaker (0 is the local user), the two-argument
     * form first; volumes are in the engine's scale. The three-argument form adds the voice
     * activity: for the local user 1 while speech is detected, for remote users 0.
     */
#if CORVANE_REVERSED_OVERLOADS
    /** Volume of speaker `uid`. */
    virtual void onAudioVolume(unsigned int uid, unsigned int volume);
    /** Volume of speaker `uid` with its voice activity. */
    virtual void onAudioVolume(unsigned int uid, unsigned int volume, int voiceActivity);
#else
    /** Volume of speaker `uid` with its voice activity. */
    virtual void onAudioVolume(unsigned int uid, unsigned int volume, int voiceActivity);
    /** Volume of speaker `uid`. */
    virtual void onAudioVolume(unsigned int uid, unsigned int volume);
#endif
    /** An error or warning of the engine; `message` may be empty. */
    virtual void onError(RTC_RET_CODE code, const char* message);
    /**
     * A device failed: `deviceKind` 2 recording or 3 playout, the device's name, the engine's
     * device error code (0 when the device started working) and the device's id.
     */
    virtual void onDeviceError(int deviceKind, const char* deviceName, int errorCode, const char* deviceId);
    /** Periodic statistics of the main room. */
    virtual void onRTCStats(const RTCStats& stats);
    /** An in-band timestamp of remote user `uid` arrived: the sender's time, ms since 1970. */
    virtual void onSeiTimestampArrived(unsigned int uid, unsigned long long timestamp);
    /** The push to CDN address `url` changed to `state`, with `error` when it failed. */
    virtual void onRtmpStreamingStateChanged(const char* url, RTMP_STREAM_PUBLISH_STATE state,
                                             RTMP_STREAM_PUBLISH_ERROR error);
    /** State of a cloud recording start, as the engine reports it. */
    virtual void onStartCloudRecordStateChanged(const std::string& taskId, int state, int code, int detail,
                                                const std::string& message);
    /** State of a cloud recording stop, as the engine reports it. */
    virtual void onStopCloudRecordStateChanged(const std::string& taskId, int state,
                                               const std::string& message, int code, int detail);
    /** State of an HTTP metadata request, as the engine reports it. */
    virtual void onHttpMetadataStateStateChanged(const std::string& taskId, int state, int code, int detail,
                                                 const std::string& message);
    /** The push to CDN address `url` changed `state` (with `error`), with its uplink details. */
    virtual void onRtmpUplinesStateChanged(const char* url, int state, int error,
                                           const Stru_RtmpUplinesInfo& info);
    /** Remote user `uid`'s audio changed to `state` for `reason`, `elapsed` ms after joining (0 if unknown).
     */
    virtual void onRemoteAudioStateChanged(unsigned int uid, REMOTE_AUDIO_STATE state,
                                           REMOTE_AUDIO_STATE_REASON reason, int elapsed);
    /** Remote user `uid`'s video changed to `state` for `reason`, `elapsed` ms after joining (0 if unknown).
     */
    virtual void onRemoteVideoStateChanged(unsigned int uid, RTC_REMOTE_VIDEO_STATE state,
                                           RTC_REMOTE_VIDEO_STATE_REASON reason, int elapsed);
    /** The local video changed to `state`; `error` tells why it failed. */
    virtual void onLocalVideoStateChanged(RTC_LOCAL_VIDEO_STREAM_STATE state,
                                          RTC_LOCAL_VIDEO_STREAM_ERROR error);
    /** The local audio changed to `state`; `error` tells why it failed. */
    virtual void onLocalAudioStateChanged(RTC_LOCAL_AUDIO_STREAM_STATE state,
                                          RTC_LOCAL_AUDIO_STREAM_ERROR error);
    /**
     * The application is asked to switch to another engine type: it must release and initialise
     * again itself; the library never switches on its own. May arrive on the plan-check timer.
     */
    virtual void onEngineChangeNotify();
    /** The local user was removed from the room, with the engine's `code`. */
    virtual void onKick(int code);
    /** Network quality of user `uid` (0 is the local user), transmit and receive, as NETWORK_QUALITY_TYPE
     * values. */
    virtual void onNetworkQuality(unsigned int uid, int txQuality, int rxQuality);
    /** Remote user `uid`'s video stalled or plays again; `timestampMs` is the local time, ms since 1970. */
    virtual void onVideoBufferingStateChanged(unsigned int uid, VIDEO_BUFFERING_STATE state,
                                              long long timestampMs);
    /** Remote user `uid`'s audio stalled or plays again; `timestampMs` is the local time, ms since 1970. */
    virtual void onAudioBufferingStateChanged(unsigned int uid, AUDIO_BUFFERING_STATE state,
                                              long long timestampMs);
    /** Periodic statistics of the local video. */
    virtual void onLocalVideoStats(LocalVideoStats stats);
    /** Periodic statistics of one remote user's video. */
    virtual void onRemoteVideoStats(RemoteVideoStats stats);
    /** An application message of `length` bytes from remote user `uid` (IRTCEngine::sendStreamMessage). */
    virtual void onStreamMessage(unsigned int uid, const char* data, unsigned int length);
    /** The media relay changed to `state`; `error` tells why it failed. */
    virtual void onChannelMediaRelayStateChanged(CHANNEL_MEDIA_RELAY_STATE state,
                                                 CHANNEL_MEDIA_RELAY_ERROR error);
    /** An event of the media relay. */
    virtual void onChannelMediaRelayEvent(CHANNEL_MEDIA_RELAY_EVENT event);
    /** Advice to receive `suitableType` instead of `currentType` of user `uid`
     * (IRTCEngine::applyRemoteStreamSubscribeAdvice). */
    virtual void onRemoteStreamSubscribeAdvice(unsigned int uid, REMOTE_VIDEO_STREAM_TYPE currentType,
                                               REMOTE_VIDEO_STREAM_TYPE suitableType);
    /** Volume or mute of a local audio device changed; `deviceType` is 0 playout or 1 recording. */
    virtual void onAudioDeviceVolumeChanged(unsigned char deviceType, int volume, bool muted);
    /** Publishing of the local audio in room `roomId` changed, `elapsed` ms after the previous state. */
    virtual void onAudioPublishStateChange(const char* roomId, STREAM_PUBLISH_STATE oldState,
                                           STREAM_PUBLISH_STATE newState, int elapsed);
    /** Publishing of the local video in room `roomId` changed, `elapsed` ms after the previous state. */
    virtual void onVideoPublishStateChange(const char* roomId, STREAM_PUBLISH_STATE oldState,
                                           STREAM_PUBLISH_STATE newState, int elapsed);
    /** Receiving of user `uid`'s audio in room `roomId` changed, `elapsed` ms after the previous state. */
    virtual void onAudioSubscribeStateChange(const char* roomId, unsigned int uid,
                                             STREAM_SUBSCRIBE_STATE oldState, STREAM_SUBSCRIBE_STATE newState,
                                             int elapsed);
    /** Receiving of user `uid`'s video in room `roomId` changed, `elapsed` ms after the previous state. */
    virtual void onVideoSubscribeStateChange(const char* roomId, unsigned int uid,
                                             STREAM_SUBSCRIBE_STATE oldState, STREAM_SUBSCRIBE_STATE newState,
                                             int elapsed);
    /** Periodic statistics of the local audio. */
    virtual void onLocalAudioStats(LocalAudioStats stats);
    /** Periodic statistics of one remote user's audio. */
    virtual void onRemoteAudioStats(RemoteAudioStats stats);
    /** An RTC message from remote user `uid` with the sender's time `timestamp`, ms since 1970. */
    virtual void onRTCMessage(unsigned int uid, const char* message, unsigned long long timestamp);
};

/**
 * Events of an additional channel (IRTCChannel). Callbacks whose first argument is a text receive
 * the channel id there. A channel's callbacks are serialised with each other and with its
 * IRTCChannel::registerChannelEventHandler: once that returns, the handler it replaced is never
 * called again.
 */
class CORVANE_API IRTCChannelEventHandler {
  public:
    /** A handler has no state of its own: construction and copying only set up the object. */
    IRTCChannelEventHandler();
    /** Copying, like construction, only sets up the object. */
    IRTCChannelEventHandler(const IRTCChannelEventHandler&);
    /** Assigning copies nothing: the handler has no state of its own. */
    IRTCChannelEventHandler& operator=(const IRTCChannelEventHandler&);
    virtual ~IRTCChannelEventHandler();

    /** The local user `uid` joined the channel. */
    virtual void onJoinChannelSuccess(const char* channelId, unsigned int uid);
    /** The local user left the channel. */
    virtual void onLeaveChannel(const char* channelId);
    /** Remote user `uid` joined the channel. */
    virtual void onUserJoined(const char* channelId, unsigned int uid);
    /** Remote user `uid` left the channel. */
    virtual void onUserOffline(const char* channelId, unsigned int uid);
    /** A warning of the channel, with an RTC_RET_CODE value and a message. */
    virtual void onChannelWarning(const char* channelId, int code, const char* message);
    /** An error of the channel, with an RTC_RET_CODE value and a message. */
    virtual void onChannelError(const char* channelId, int code, const char* message);
    /** The first video frame of remote user `uid`, `width` x `height` pixels, was decoded `elapsed` ms after
     * joining. */
    virtual void onFirstRemoteVideoFrame(const char* channelId, unsigned int uid, int width, int height,
                                         int elapsed);
    /** The first audio frame of remote user `uid` arrived `elapsed` ms after joining. */
    virtual void onFirstRemoteAudioFrame(const char* channelId, unsigned int uid, int elapsed);
    /** Remote user `uid`'s video changed to `state` for `reason`, `elapsed` ms after joining. */
    virtual void onRemoteVideoStateChanged(const char* channelId, unsigned int uid,
                                           RTC_REMOTE_VIDEO_STATE state, RTC_REMOTE_VIDEO_STATE_REASON reason,
                                           int elapsed);
    /** Remote user `uid`'s audio changed to `state` for `reason`, `elapsed` ms after joining. */
    virtual void onRemoteAudioStateChanged(const char* channelId, unsigned int uid, REMOTE_AUDIO_STATE state,
                                           REMOTE_AUDIO_STATE_REASON reason, int elapsed);
    /** Periodic statistics of the channel. */
    virtual void onRtcStats(const char* channelId, const RTCStats& stats);
    /** The local role in the channel changed from `oldRole` to `newRole`. */
    virtual void onClientRoleChanged(const char* channelId, CLIENT_ROLE_TYPE oldRole,
                                     CLIENT_ROLE_TYPE newRole);
    /** An in-band timestamp of remote user `uid` arrived: the sender's time, ms since 1970. */
    virtual void onSeiTimestampArrived(const char* channelId, unsigned int uid, unsigned long long timestamp);
    /** The channel's connection changed to `state` for `reason`. */
    virtual void onConnectionStateChanged(const char* channelId, RTC_CONNECTION_STATE_TYPE state,
                                          CONNECTION_CHANGED_REASON_TYPE reason);
    /** Remote user `uid`'s video stalled or plays again; `timestampMs` is the local time, ms since 1970. */
    virtual void onVideoBufferingStateChanged(unsigned int uid, VIDEO_BUFFERING_STATE state,
                                              long long timestampMs);
    /** Remote user `uid`'s audio stalled or plays again; `timestampMs` is the local time, ms since 1970. */
    virtual void onAudioBufferingStateChanged(unsigned int uid, AUDIO_BUFFERING_STATE state,
                                              long long timestampMs);
    /** An application message of `length` bytes from remote user `uid`. */
    virtual void onStreamMessage(unsigned int uid, const char* data, unsigned int length);
    /** Advice to receive `suitableType` instead of `currentType` of user `uid`. */
    virtual void onRemoteStreamSubscribeAdvice(const char* channelId, unsigned int uid,
                                               REMOTE_VIDEO_STREAM_TYPE currentType,
                                               REMOTE_VIDEO_STREAM_TYPE suitableType);
    /** Publishing of the local audio in the channel changed, `elapsed` ms after the previous state. */
    virtual void onAudioPublishStateChange(const char* channelId, STREAM_PUBLISH_STATE oldState,
                                           STREAM_PUBLISH_STATE newState, int elapsed);
    /** Publishing of the local video in the channel changed, `elapsed` ms after the previous state. */
    virtual void onVideoPublishStateChange(const char* channelId, STREAM_PUBLISH_STATE oldState,
                                           STREAM_PUBLISH_STATE newState, int elapsed);
    /** Receiving of user `uid`'s audio changed, `elapsed` ms after the previous state. */
    virtual void onAudioSubscribeStateChange(const char* channelId, unsigned int uid,
                                             STREAM_SUBSCRIBE_STATE oldState, STREAM_SUBSCRIBE_STATE newState,
                                             int elapsed);
    /** Receiving of user `uid`'s video changed, `elapsed` ms after the previous state. */
    virtual void onVideoSubscribeStateChange(const char* channelId, unsigned int uid,
                                             STREAM_SUBSCRIBE_STATE oldState, STREAM_SUBSCRIBE_STATE newState,
                                             int elapsed);
    /** The channel's push to CDN address `url` changed to `state`, with `error` when it failed. */
    virtual void onRtmpStreamingStateChanged(const char* channelId, const char* url,
                                             RTMP_STREAM_PUBLISH_STATE state,
                                             RTMP_STREAM_PUBLISH_ERROR error);
    /** Periodic statistics of one remote user's video. */
    virtual void onRemoteVideoStats(RemoteVideoStats stats);
    /** Periodic statistics of one remote user's audio. */
    virtual void onRemoteAudioStats(RemoteAudioStats stats);
    /** The local user was removed from the channel, with the engine's `code`. */
    virtual void onKick(const char* channelId, int code);
    /** The channel's media relay changed to `state`; `error` tells why it failed. */
    virtual void onChannelMediaRelayStateChanged(CHANNEL_MEDIA_RELAY_STATE state,
                                                 CHANNEL_MEDIA_RELAY_ERROR error);
    /** An event of the channel's media relay. */
    virtual void onChannelMediaRelayEvent(CHANNEL_MEDIA_RELAY_EVENT event);
    /** Network quality of user `uid` (0 is the local user), transmit and receive, as NETWORK_QUALITY_TYPE
     * values. */
    virtual void onNetworkQuality(const char* channelId, unsigned int uid, int txQuality, int rxQuality);
    /** An RTC message from remote user `uid` with the sender's time `timestamp`, ms since 1970. */
    virtual void onRTCMessage(const char* channelId, unsigned int uid, const char* message,
                              unsigned long long timestamp);
    /** Remote user `uid` stopped (`muted` true) or resumed sending video. */
    virtual void onUserMuteVideo(const char* channelId, unsigned int uid, bool muted);
    /** Remote user `uid` stopped (`muted` true) or resumed sending audio. */
    virtual void onUserMuteAudio(const char* channelId, unsigned int uid, bool muted);
};

}  // namespace rtc

#endif /* CORVANE_EVENTS_H */
