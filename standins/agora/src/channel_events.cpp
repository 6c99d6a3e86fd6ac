// The events of additional channels, under the same kinds as the engine's; an event reaches a
// channel when its room is the channel's.

#include "channel.h"
#include "core.h"
#include "event_args.h"
#include "event_tables.h"

namespace agora::face {

namespace {

using Handler = rtc::IChannelEventHandler;
using Channel = rtc::IChannel;
using sim::Event;

int startedOrIdle(const Event& event, int started, int idle) {
    return event.args.text("state") == sim::state::Started ? started : idle;
}

// Whether the channel of an event still stands after a handler call: the handler may have
// released it, and then nothing more of the event reaches it.
bool stillThere(Core& core, Channel* c, const Event& e) {
    auto link = core.channelFor(e.room);
    return link && link->self == c;
}

void deliverStats(Core& core, Handler& h, Channel* c, const Event& e) {
    h.onRtcStats(c, callStatsOf(e));
    if (!stillThere(core, c, e)) return;
    Event remote{.user = sim::kEchoUser};
    h.onRemoteVideoStats(c, remoteVideoStatsOf(remote));
    if (!stillThere(core, c, e)) return;
    h.onRemoteAudioStats(c, remoteAudioStatsOf(remote));
}

const ChannelEvent kChannelEvents[] = {
    {sim::kind::Joined,
     [](Core& core, Handler& h, Channel* c, const Event& e) {
         h.onJoinChannelSuccess(c, uidOf(e), intOf(e, "elapsedMs"));
         if (!stillThere(core, c, e)) return;
         h.onConnectionStateChanged(c, rtc::CONNECTION_STATE_CONNECTED, rtc::CONNECTION_CHANGED_JOIN_SUCCESS);
     }},
    {sim::kind::Left, [](Core&, Handler& h, Channel* c, const Event& e) { h.onLeaveChannel(c, callStatsOf(e)); }},
    {sim::kind::UserJoined, [](Core&, Handler& h, Channel* c, const Event& e) { h.onUserJoined(c, uidOf(e), 0); }},
    {sim::kind::UserLeft, [](Core&, Handler& h, Channel* c, const Event& e) { h.onUserOffline(c, uidOf(e), 0); }},
    {sim::kind::Message,
     [](Core& core, Handler& h, Channel* c, const Event& e) {
         h.onStreamMessage(c, uidOf(e), core.firstStreamOf(e.room), reinterpret_cast<const char*>(e.bytes.data()),
                           e.bytes.size());
     }},
    {sim::kind::Stats, deliverStats},
    {sim::kind::PushState,
     [](Core&, Handler& h, Channel* c, const Event& e) {
         auto url = e.args.text("url");
         h.onRtmpStreamingStateChanged(c, url.c_str(),
                                       startedOrIdle(e, rtc::RTMP_STREAM_PUBLISH_STATE_RUNNING,
                                                     rtc::RTMP_STREAM_PUBLISH_STATE_IDLE),
                                       intOf(e, "code"));
     }},
    {sim::kind::RelayState,
     [](Core&, Handler& h, Channel*, const Event& e) {
         h.onChannelMediaRelayStateChanged(startedOrIdle(e, rtc::RELAY_STATE_RUNNING, rtc::RELAY_STATE_IDLE),
                                           intOf(e, "code"));
     }},

    {"onChannelWarning",
     [](Core&, Handler& h, Channel* c, const Event& e) { h.onChannelWarning(c, intOf(e, "warn"), TextArg(e, "msg").get()); }},
    {"onChannelError",
     [](Core&, Handler& h, Channel* c, const Event& e) { h.onChannelError(c, intOf(e, "err"), TextArg(e, "msg").get()); }},
    {"onJoinChannelSuccess",
     [](Core&, Handler& h, Channel* c, const Event& e) { h.onJoinChannelSuccess(c, uidOf(e), intOf(e, "elapsed")); }},
    {"onRejoinChannelSuccess",
     [](Core&, Handler& h, Channel* c, const Event& e) { h.onRejoinChannelSuccess(c, uidOf(e), intOf(e, "elapsed")); }},
    {"onLeaveChannel", [](Core&, Handler& h, Channel* c, const Event& e) { h.onLeaveChannel(c, callStatsOf(e)); }},
    {"onClientRoleChanged",
     [](Core&, Handler& h, Channel* c, const Event& e) {
         h.onClientRoleChanged(c, intOf(e, "oldRole"), intOf(e, "newRole"));
     }},
    {"onUserJoined", [](Core&, Handler& h, Channel* c, const Event& e) { h.onUserJoined(c, uidOf(e), intOf(e, "elapsed")); }},
    {"onUserOffline", [](Core&, Handler& h, Channel* c, const Event& e) { h.onUserOffline(c, uidOf(e), intOf(e, "reason")); }},
    {"onRtcStats", [](Core&, Handler& h, Channel* c, const Event& e) { h.onRtcStats(c, callStatsOf(e)); }},
    {"onNetworkQuality",
     [](Core&, Handler& h, Channel* c, const Event& e) {
         h.onNetworkQuality(c, uidOf(e), intOf(e, "txQuality"), intOf(e, "rxQuality"));
     }},
    {"onRemoteVideoStats", [](Core&, Handler& h, Channel* c, const Event& e) { h.onRemoteVideoStats(c, remoteVideoStatsOf(e)); }},
    {"onRemoteAudioStats", [](Core&, Handler& h, Channel* c, const Event& e) { h.onRemoteAudioStats(c, remoteAudioStatsOf(e)); }},
    {"onRemoteAudioStateChanged",
     [](Core&, Handler& h, Channel* c, const Event& e) {
         h.onRemoteAudioStateChanged(c, uidOf(e), intOf(e, "state"), intOf(e, "reason"), intOf(e, "elapsed"));
     }},
    {"onAudioPublishStateChanged",
     [](Core&, Handler& h, Channel* c, const Event& e) {
         h.onAudioPublishStateChanged(c, intOf(e, "oldState"), intOf(e, "newState"), intOf(e, "elapsed"));
     }},
    {"onVideoPublishStateChanged",
     [](Core&, Handler& h, Channel* c, const Event& e) {
         h.onVideoPublishStateChanged(c, intOf(e, "oldState"), intOf(e, "newState"), intOf(e, "elapsed"));
     }},
    {"onAudioSubscribeStateChanged",
     [](Core&, Handler& h, Channel* c, const Event& e) {
         h.onAudioSubscribeStateChanged(c, uidOf(e), intOf(e, "oldState"), intOf(e, "newState"), intOf(e, "elapsed"));
     }},
    {"onVideoSubscribeStateChanged",
     [](Core&, Handler& h, Channel* c, const Event& e) {
         h.onVideoSubscribeStateChanged(c, uidOf(e), intOf(e, "oldState"), intOf(e, "newState"), intOf(e, "elapsed"));
     }},
    {"onVideoSizeChanged",
     [](Core&, Handler& h, Channel* c, const Event& e) {
         h.onVideoSizeChanged(c, uidOf(e), intOf(e, "width"), intOf(e, "height"), intOf(e, "rotation"));
     }},
    {"onRemoteVideoStateChanged",
     [](Core&, Handler& h, Channel* c, const Event& e) {
         h.onRemoteVideoStateChanged(c, uidOf(e), intOf(e, "state"), intOf(e, "reason"), intOf(e, "elapsed"));
     }},
    {"onRemoteStreamSubscribeAdvice",
     [](Core&, Handler& h, Channel* c, const Event& e) {
         h.onRemoteStreamSubscribeAdvice(c, uidOf(e), intOf(e, "currentStreamType"), intOf(e, "suitableStreamType"));
     }},
    {"onVideoBufferingStateChanged",
     [](Core&, Handler& h, Channel* c, const Event& e) {
         h.onVideoBufferingStateChanged(c, uidOf(e), intOf(e, "state"), e.args.integer("timestampMs"));
     }},
    {"onAudioBufferingStateChanged",
     [](Core&, Handler& h, Channel* c, const Event& e) {
         h.onAudioBufferingStateChanged(c, uidOf(e), intOf(e, "state"), e.args.integer("timestampMs"));
     }},
    {"onStreamMessage",
     [](Core&, Handler& h, Channel* c, const Event& e) {
         h.onStreamMessage(c, uidOf(e), intOf(e, "streamId"), reinterpret_cast<const char*>(e.bytes.data()),
                           e.bytes.size());
     }},
    {"onStreamMessageError",
     [](Core&, Handler& h, Channel* c, const Event& e) {
         h.onStreamMessageError(c, uidOf(e), intOf(e, "streamId"), intOf(e, "code"), intOf(e, "missed"),
                                intOf(e, "cached"));
     }},
    {"onRtmpStreamingStateChanged",
     [](Core&, Handler& h, Channel* c, const Event& e) {
         h.onRtmpStreamingStateChanged(c, TextArg(e, "url").get(), intOf(e, "state"), intOf(e, "errCode"));
     }},
    {"onConnectionStateChanged",
     [](Core&, Handler& h, Channel* c, const Event& e) {
         h.onConnectionStateChanged(c, intOf(e, "state"), intOf(e, "reason"));
     }},
    {"onChannelCallIdUpdated",
     [](Core&, Handler& h, Channel* c, const Event& e) {
         h.onChannelCallIdUpdated(c, TextArg(e, "callId").get(), intOf(e, "error"));
     }},
    {"onChannelMediaRelayStateChanged",
     [](Core&, Handler& h, Channel*, const Event& e) {
         h.onChannelMediaRelayStateChanged(intOf(e, "state"), intOf(e, "code"));
     }},
    {"onChannelMediaRelayEvent", [](Core&, Handler& h, Channel*, const Event& e) { h.onChannelMediaRelayEvent(intOf(e, "code")); }},
};

}  // namespace

std::span<const ChannelEvent> channelEvents() { return kChannelEvents; }

const ChannelEvent* channelEvent(std::string_view kind) {
    for (const auto& row : kChannelEvents) {
        if (row.kind == kind) return &row;
    }
    return nullptr;
}

}  // namespace agora::face
