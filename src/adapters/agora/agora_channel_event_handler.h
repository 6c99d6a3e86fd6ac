#pragma once
// rtc::AgoraChannelInternalEvent: the events of one additional channel turned into the
// application's channel events and into telemetry. It reaches the engine only through the channel
// that made it, and so only the adapter that made that channel.
//
// The class spreads over files by subject:
//   agora_channel_event_handler.cpp     wiring, warnings, errors, joins, users
//   agora_channel_events_connection.cpp network, connection, call id, push and relay
//   agora_channel_events_media.cpp      statistics, media states, publishing, video sizes
//   agora_channel_events_messages.cpp   buffering, in-band messages and their errors

#include <cstdint>
#include <functional>
#include <mutex>
#include <string>

#include "adapters/shared/channel_sink.h"
#include "adapters/shared/media_records.h"
#include "adapters/shared/stall_tracker.h"
#include "agora/rtc_engine.h"
#include "common/log.h"
#include "corvane/channel.h"

namespace rtc {

class AgoraChannelManager;
class AgoraRtcEngine;

namespace logReport {
class LogReporter;
}

class AgoraChannelInternalEvent : public agora::rtc::IChannelEventHandler {
  public:
    AgoraChannelInternalEvent();
    ~AgoraChannelInternalEvent() override;
    AgoraChannelInternalEvent(const AgoraChannelInternalEvent&) = delete;
    AgoraChannelInternalEvent& operator=(const AgoraChannelInternalEvent&) = delete;

    // The application's channel handler when the channel installs the sink. Null, once the sink
    // serves a channel, lets it go: nothing more reaches the application through it.
    void setEventCallBack(IRTCChannelEventHandler* handler);
    // The channel this sink serves; also records the join start time. From here on the sink
    // delivers to the handler the channel holds at each event, so that a handler replaced by
    // registerChannelEventHandler is never called again.
    // Called once, before the sink is given to the vendor channel.
    void setChannelInfo(const std::string& channelId, unsigned uid, AgoraChannelManager* manager);
    // The vendor channel has been released, or is about to be: no callback follows, and the
    // channel's heartbeat ends for good.
    void retire();
    // The channel has left or been released: its heartbeat ends, and a join success that is still
    // to come adds none.
    void endHeartbeat();
    // Whether one of this sink's events is still running, on any thread. Once the sink is off its
    // vendor channel none begins, so an idle retired sink may be freed.
    bool eventsInProgress();
    // Waits until no event of this sink is running. Never from inside one of them.
    void waitForEvents();

    // ---- agora_channel_event_handler.cpp ----
    void onChannelWarning(agora::rtc::IChannel* channel, int warn, const char* msg) override;
    void onChannelError(agora::rtc::IChannel* channel, int err, const char* msg) override;
    void onJoinChannelSuccess(agora::rtc::IChannel* channel, agora::rtc::uid_t uid, int elapsed) override;
    void onRejoinChannelSuccess(agora::rtc::IChannel* channel, agora::rtc::uid_t uid, int elapsed) override;
    void onLeaveChannel(agora::rtc::IChannel* channel, const agora::rtc::RtcStats& stats) override;
    void onClientRoleChanged(agora::rtc::IChannel* channel, int oldRole, int newRole) override;
    void onUserJoined(agora::rtc::IChannel* channel, agora::rtc::uid_t uid, int elapsed) override;
    void onUserOffline(agora::rtc::IChannel* channel, agora::rtc::uid_t uid, int reason) override;

    // ---- agora_channel_events_connection.cpp ----
    void onNetworkQuality(agora::rtc::IChannel* channel, agora::rtc::uid_t uid, int txQuality,
                          int rxQuality) override;
    void onRtmpStreamingStateChanged(agora::rtc::IChannel* channel, const char* url, int state,
                                     int errCode) override;
    void onConnectionStateChanged(agora::rtc::IChannel* channel, int state, int reason) override;
    void onChannelCallIdUpdated(agora::rtc::IChannel* channel, const char* callId, int error) override;
    void onChannelMediaRelayStateChanged(int state, int code) override;
    void onChannelMediaRelayEvent(int code) override;

    // ---- agora_channel_events_media.cpp ----
    void onRtcStats(agora::rtc::IChannel* channel, const agora::rtc::RtcStats& stats) override;
    void onRemoteVideoStats(agora::rtc::IChannel* channel,
                            const agora::rtc::RemoteVideoStats& stats) override;
    void onRemoteAudioStats(agora::rtc::IChannel* channel,
                            const agora::rtc::RemoteAudioStats& stats) override;
    void onRemoteAudioStateChanged(agora::rtc::IChannel* channel, agora::rtc::uid_t uid, int state,
                                   int reason, int elapsed) override;
    void onAudioPublishStateChanged(agora::rtc::IChannel* channel, int oldState, int newState,
                                    int elapsed) override;
    void onVideoPublishStateChanged(agora::rtc::IChannel* channel, int oldState, int newState,
                                    int elapsed) override;
    void onAudioSubscribeStateChanged(agora::rtc::IChannel* channel, agora::rtc::uid_t uid, int oldState,
                                      int newState, int elapsed) override;
    void onVideoSubscribeStateChanged(agora::rtc::IChannel* channel, agora::rtc::uid_t uid, int oldState,
                                      int newState, int elapsed) override;
    void onVideoSizeChanged(agora::rtc::IChannel* channel, agora::rtc::uid_t uid, int width, int height,
                            int rotation) override;
    void onRemoteVideoStateChanged(agora::rtc::IChannel* channel, agora::rtc::uid_t uid, int state,
                                   int reason, int elapsed) override;
    void onRemoteStreamSubscribeAdvice(agora::rtc::IChannel* channel, agora::rtc::uid_t uid,
                                       int currentStreamType, int suitableStreamType) override;

    // ---- agora_channel_events_messages.cpp ----
    void onVideoBufferingStateChanged(agora::rtc::IChannel* channel, agora::rtc::uid_t uid, int state,
                                      int64_t timestampMs) override;
    void onAudioBufferingStateChanged(agora::rtc::IChannel* channel, agora::rtc::uid_t uid, int state,
                                      int64_t timestampMs) override;
    void onStreamMessage(agora::rtc::IChannel* channel, agora::rtc::uid_t uid, int streamId, const char* data,
                         size_t length) override;
    void onStreamMessageError(agora::rtc::IChannel* channel, agora::rtc::uid_t uid, int streamId, int code,
                              int missed, int cached) override;

  private:
    // Held through each vendor event, so that a sink released from inside its own event is freed
    // only once that event has returned.
    using EventScope = corvane::adapters::EventGate::Scope;

    // The id of an event's channel as this sink keeps it, so that it outlives a vendor channel
    // that the application releases from inside the event; null for an absent channel.
    const char* idOf(agora::rtc::IChannel* channel) const;
    // Adds the channel to the heartbeat unless it has ended meanwhile.
    void addHeartbeat();
    // Runs `call` with the application's channel handler in force, when there is one, under the
    // mutex that its replacement takes.
    void deliver(const std::function<void(IRTCChannelEventHandler&)>& call);
    bool hasCallBack();
    // The channel whose handler the sink follows; null before it serves one and once let go.
    AgoraChannelManager* followedChannel() const;
    // Runs `call` with the engine of the channel's own adapter while both live.
    void withEngine(const std::function<void(AgoraRtcEngine&)>& call);
    // The channel's adapter's reporter, so that its test seam sees the channel's records too.
    logReport::LogReporter& reporter() const;
    std::string streamId() const;
    void readStreamId(agora::rtc::IChannel& channel);
    void reportJoin(const std::string& id, const char* msg, std::uint64_t delay, std::string sessionId,
                    int joinType);
    // These three log for the event that called them, deliver its state to the handler and record it.
    void onPublishChange(const corvane::adapters::StreamChange& change, corvane::log::Site site = LOG_SITE());
    void onSubscribeChange(const corvane::adapters::StreamChange& change, unsigned uid,
                           corvane::log::Site site = LOG_SITE());
    void onBuffering(const std::string& id, corvane::adapters::StallMedia media, unsigned uid, int state,
                     int64_t timestampMs, corvane::log::Site site = LOG_SITE());

    // Guards the two stall trackers, the channel's identity and m_streamId: vendor threads and the
    // channel's join touch them. m_channelId is also read without it by the events: it is written
    // once, before the vendor channel knows the sink.
    mutable std::mutex m_stateMutex;
    corvane::adapters::StallTracker m_videoBufferingStart;
    corvane::adapters::StallTracker m_audioBufferingStart;
    // Guards m_callBack and every call through it, so that a replaced handler is not called after
    // setEventCallBack returns. Recursive: the application may call its channel from the callback.
    std::recursive_mutex m_callBackMutex;
    IRTCChannelEventHandler* m_callBack = nullptr;  // used until the sink follows its channel
    std::string m_channelId;
    unsigned m_uid = 0;
    std::int64_t m_joinStartMs = 0;
    AgoraChannelManager* m_channelManager = nullptr;  // the owner; it outlives every event
    bool m_followsChannel = false;                    // guarded by m_stateMutex
    AgoraRtcEngine* m_owner = nullptr;  // the adapter that made the channel, as the channel knew it at join
    std::string m_streamId;
    corvane::adapters::ChannelHeartbeat m_heartbeat;
    corvane::adapters::EventGate m_events;  // this sink's vendor events running now
};

}  // namespace rtc
