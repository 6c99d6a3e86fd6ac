#pragma once
// rtc::TTTChannelInternalEvent: the events of one additional channel turned into the application's
// channel events and into telemetry. Its channel makes a fresh one at each join and owns it; SEI
// timestamps go back to that channel through the callback it gives.
//
// The class spreads over files by subject:
//   ttt_channel_event_handler.cpp  wiring, rooms, users, connection, kicks, errors
//   ttt_channel_events_media.cpp   first frames, media states, buffering, messages, publish and
//                                  subscribe
//   ttt_channel_events_stats.cpp   statistics, network quality, remote mutes, push and relay

#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>

#include "adapters/shared/buffering_starts.h"
#include "adapters/shared/channel_sink.h"
#include "adapters/shared/media_records.h"
#include "adapters/shared/stall_tracker.h"
#include "common/log.h"
#include "corvane/channel.h"
#include "ttt/ttt_engine.h"

namespace rtc {

class TTTChannelManager;
class TTTEngine;

namespace logReport {
class LogReporter;
}

// The call id of the channel that joined last, shared by every channel of engine type 7: set by a
// join, emptied by a leave. Safe from any thread.
std::string tttChannelCallId();
void setTttChannelCallId(std::string callId);

class TTTChannelInternalEvent : public TTTRtc::IChannelEventHandler {
  public:
    // A received stream message for the channel's SEI receiver.
    using StreamMessageCallback = std::function<void(TTTRtc::IChannel* channel, std::int64_t uid,
                                                     int streamId, const char* data, std::size_t length)>;

    explicit TTTChannelInternalEvent(TTTChannelManager& channel);
    ~TTTChannelInternalEvent() override;
    TTTChannelInternalEvent(const TTTChannelInternalEvent&) = delete;
    TTTChannelInternalEvent& operator=(const TTTChannelInternalEvent&) = delete;

    // ---- wiring (ttt_channel_event_handler.cpp) ----
    // The application's channel handler and the SEI receiver; null and empty detach the sink.
    void setEventCallBack(IRTCChannelEventHandler* handler, StreamMessageCallback callback);
    // The channel this sink serves; also records the join start time and the adapter that made
    // the channel. Called once, before the sink is given to the vendor channel.
    void setChannelInfo(const std::string& channelId, std::uint64_t uid);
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

    // ---- rooms, users, connection, kicks, errors (ttt_channel_event_handler.cpp) ----
    void onChannelWarning(TTTRtc::IChannel* channel, int warn, const char* msg) override;
    void onChannelError(TTTRtc::IChannel* channel, int err, const char* msg) override;
    void onJoinChannelSuccess(TTTRtc::IChannel* channel, TTTRtc::UserId uid, int elapsed) override;
    void onRejoinChannelSuccess(TTTRtc::IChannel* channel, TTTRtc::UserId uid, int elapsed) override;
    void onLeaveChannel(TTTRtc::IChannel* channel, const TTTRtc::RtcStats& stats) override;
    void onClientRoleChanged(TTTRtc::IChannel* channel, int oldRole, int newRole) override;
    void onUserJoined(TTTRtc::IChannel* channel, TTTRtc::UserId uid, int elapsed) override;
    void onUserOffline(TTTRtc::IChannel* channel, TTTRtc::UserId uid, int reason) override;
    void onConnectionStateChanged(TTTRtc::IChannel* channel, int state, int reason) override;
    void onUserKicked(TTTRtc::UserId uid, int reason, int kickTime) override;

    // ---- media, messages, publish and subscribe (ttt_channel_events_media.cpp); statistics,
    // remote mutes, push and relay (ttt_channel_events_stats.cpp) ----
    void onFirstRemoteVideoFrame(TTTRtc::IChannel* channel, TTTRtc::UserId uid, int width, int height,
                                 int elapsed) override;
    void onRemoteAudioStateChanged(TTTRtc::IChannel* channel, TTTRtc::UserId uid, int state, int reason,
                                   int elapsed) override;
    void onRemoteVideoStateChanged(TTTRtc::IChannel* channel, TTTRtc::UserId uid, int state, int reason,
                                   int elapsed) override;
    void onFirstRemoteAudioFrame(TTTRtc::IChannel* channel, TTTRtc::UserId uid, int elapsed) override;
    void onRtcStats(TTTRtc::IChannel* channel, const TTTRtc::RtcStats& stats) override;
    void onRemoteStreamSubscribeAdvice(TTTRtc::IChannel* channel, int reason, TTTRtc::UserId uid,
                                       int currentStreamType, int suitableStreamType) override;
    void onVideoBufferingStateChanged(TTTRtc::IChannel* channel, TTTRtc::UserId uid, int state,
                                      std::int64_t timestampMs) override;
    void onAudioBufferingStateChanged(TTTRtc::IChannel* channel, TTTRtc::UserId uid, int state,
                                      std::int64_t timestampMs) override;
    void onStreamMessage(TTTRtc::IChannel* channel, TTTRtc::UserId uid, int streamId, const char* data,
                         std::size_t length) override;
    void onRemoteVideoStats(TTTRtc::IChannel* channel, const TTTRtc::RemoteVideoStats& stats) override;
    void onRemoteAudioStats(TTTRtc::IChannel* channel, const TTTRtc::RemoteAudioStreamStats& stats) override;
    void onAudioPublishStateChange(TTTRtc::IChannel* channel, int oldState, int newState,
                                   int elapsed) override;
    void onVideoPublishStateChange(TTTRtc::IChannel* channel, int oldState, int newState,
                                   int elapsed) override;
    void onRtmpStreamingStateChanged(TTTRtc::IChannel* channel, const char* url, int state,
                                     int errCode) override;
    void onAudioSubscribeStateChange(TTTRtc::IChannel* channel, TTTRtc::UserId uid, int oldState,
                                     int newState, int elapsed) override;
    void onVideoSubscribeStateChange(TTTRtc::IChannel* channel, TTTRtc::UserId uid, int oldState,
                                     int newState, int elapsed) override;
    void onNetworkQuality(TTTRtc::IChannel* channel, TTTRtc::UserId uid, int txQuality,
                          int rxQuality) override;
    void onUserMuteVideo(TTTRtc::IChannel* channel, TTTRtc::UserId uid, bool muted) override;
    void onUserMuteAudio(TTTRtc::IChannel* channel, TTTRtc::UserId uid, bool muted) override;
    void onChannelMediaRelayStateChanged(int state, int code) override;
    void onChannelMediaRelayEvent(int code) override;

  private:
    // Held through each vendor event, so that a sink released from inside its own event is freed
    // only once that event has returned.
    using EventScope = corvane::adapters::EventGate::Scope;

    // ---- ttt_channel_event_handler.cpp ----
    // The id of an event's channel as this sink keeps it, so that it outlives a vendor channel
    // that the application releases from inside the event; null for an absent channel.
    const char* idOf(TTTRtc::IChannel* channel) const;
    // Runs `call` with the channel's handler in force while this sink is attached, under the
    // mutex that its replacement takes.
    void deliver(const std::function<void(IRTCChannelEventHandler&)>& call);
    bool hasCallBack();
    // The channel's adapter's reporter, so that its test seam sees the channel's records too.
    logReport::LogReporter& reporter() const;
    // Runs `call` with the adapter that made the channel, while it lives.
    void withEngine(const std::function<void(TTTEngine&)>& call);
    void reportJoin(const std::string& id, std::uint64_t delay, std::string callId, int joinType);

    // ---- ttt_channel_events_media.cpp ----
    // These log for the event that called them, deliver its state to the handler and record it.
    void onBuffering(const std::string& id, corvane::adapters::StallMedia media, TTTRtc::UserId uid,
                     int state, std::int64_t timestampMs, const std::string& callId,
                     corvane::log::Site site = LOG_SITE());
    void onPublishChange(const corvane::adapters::StreamChange& change, corvane::log::Site site = LOG_SITE());
    void onSubscribeChange(const corvane::adapters::StreamChange& change, TTTRtc::UserId uid,
                           corvane::log::Site site = LOG_SITE());

    corvane::adapters::BufferingStarts m_bufferingStarts;

    // ---- members of the lifecycle ----
    TTTChannelManager& m_owner;
    // The application's handler and the SEI receiver. setEventCallBack may replace them while
    // vendor events run: both stand under the channel's m_handlerMutex, which an event holds while
    // it calls them.
    // While attached (m_streamMessageCallback set), the sink delivers to the handler that the
    // channel holds at each event, so that a replaced handler is never called again; m_callBack
    // is the one it was given, for the log.
    IRTCChannelEventHandler* m_callBack = nullptr;
    StreamMessageCallback m_streamMessageCallback;
    // Written by setChannelInfo before the vendor channel knows the sink, then only read.
    std::string m_channelId;
    std::int64_t m_joinStartMs = 0;
    std::uint64_t m_uid = 0;
    // The adapter that made the channel, as the channel knew it at join. It outlives every event:
    // it releases the vendor channel before it goes, and that release waits for the event.
    TTTEngine* m_engine = nullptr;
    corvane::adapters::ChannelHeartbeat m_heartbeat;
    corvane::adapters::EventGate m_events;  // this sink's vendor events running now
};

}  // namespace rtc
