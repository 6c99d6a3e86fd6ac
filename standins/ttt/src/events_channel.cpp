// The events of an additional channel's handler: the simulated engine's own kinds for the
// channel's room, then every callback of the interface by its name.

#include "event_args.h"

namespace kestova {

namespace {

using H = IChannelEventHandler;
using C = IChannel*;
using E = sim::Event;

int runningState(const E& e, int running, int idle) {
    return e.args.text("state") == sim::state::Started ? running : idle;
}

void statsArrived(Core&, H& h, C c, const E& e) {
    h.onRtcStats(c, callStatsOf(e));
    E echo = e;
    echo.user = sim::kEchoUser;
    h.onRemoteVideoStats(c, remoteVideoStatsOf(echo));
    h.onRemoteAudioStats(c, remoteAudioStreamStatsOf(echo));
}

constexpr ChannelEvent kChannelEvents[] = {
    {sim::kind::Joined, [](Core&, H& h, C c, const E& e) { h.onJoinChannelSuccess(c, uidOf(e), intOf(e, "elapsedMs")); }},
    {sim::kind::Left, [](Core&, H& h, C c, const E& e) { h.onLeaveChannel(c, callStatsOf(e)); }},
    {sim::kind::UserJoined, [](Core&, H& h, C c, const E& e) { h.onUserJoined(c, uidOf(e), 0); }},
    {sim::kind::UserLeft, [](Core&, H& h, C c, const E& e) { h.onUserOffline(c, uidOf(e), 0); }},
    {sim::kind::Message, [](Core&, H& h, C c, const E& e) { h.onStreamMessage(c, uidOf(e), 0, bytesOf(e), e.bytes.size()); }},
    {sim::kind::Stats, statsArrived},
    {sim::kind::PushState,
     [](Core&, H& h, C c, const E& e) {
         h.onRtmpStreamingStateChanged(c, TextArg(e, "url").get(), runningState(e, RTMP_STREAM_STATE_RUNNING, RTMP_STREAM_STATE_IDLE),
                                       intOf(e, "code"));
     }},
    {sim::kind::RelayState,
     [](Core&, H& h, C, const E& e) {
         h.onChannelMediaRelayStateChanged(runningState(e, RELAY_STATE_RUNNING, RELAY_STATE_IDLE), intOf(e, "code"));
     }},

    {"onChannelWarning", [](Core&, H& h, C c, const E& e) { h.onChannelWarning(c, intOf(e, "warn"), TextArg(e, "msg").get()); }},
    {"onChannelError", [](Core&, H& h, C c, const E& e) { h.onChannelError(c, intOf(e, "err"), TextArg(e, "msg").get()); }},
    {"onJoinChannelSuccess", [](Core&, H& h, C c, const E& e) { h.onJoinChannelSuccess(c, uidOf(e), intOf(e, "elapsed")); }},
    {"onRejoinChannelSuccess", [](Core&, H& h, C c, const E& e) { h.onRejoinChannelSuccess(c, uidOf(e), intOf(e, "elapsed")); }},
    {"onLeaveChannel", [](Core&, H& h, C c, const E& e) { h.onLeaveChannel(c, callStatsOf(e)); }},
    {"onClientRoleChanged",
     [](Core&, H& h, C c, const E& e) { h.onClientRoleChanged(c, intOf(e, "oldRole"), intOf(e, "newRole")); }},
    {"onUserJoined", [](Core&, H& h, C c, const E& e) { h.onUserJoined(c, uidOf(e), intOf(e, "elapsed")); }},
    {"onUserOffline", [](Core&, H& h, C c, const E& e) { h.onUserOffline(c, uidOf(e), intOf(e, "reason")); }},
    {"onFirstRemoteVideoFrame",
     [](Core&, H& h, C c, const E& e) {
         h.onFirstRemoteVideoFrame(c, uidOf(e), intOf(e, "width"), intOf(e, "height"), intOf(e, "elapsed"));
     }},
    {"onRemoteAudioStateChanged",
     [](Core&, H& h, C c, const E& e) {
         h.onRemoteAudioStateChanged(c, uidOf(e), intOf(e, "state"), intOf(e, "reason"), intOf(e, "elapsed"));
     }},
    {"onRemoteVideoStateChanged",
     [](Core&, H& h, C c, const E& e) {
         h.onRemoteVideoStateChanged(c, uidOf(e), intOf(e, "state"), intOf(e, "reason"), intOf(e, "elapsed"));
     }},
    {"onFirstRemoteAudioFrame", [](Core&, H& h, C c, const E& e) { h.onFirstRemoteAudioFrame(c, uidOf(e), intOf(e, "elapsed")); }},
    {"onFirstRemoteAudioDecoded",
     [](Core&, H& h, C c, const E& e) { h.onFirstRemoteAudioDecoded(c, uidOf(e), intOf(e, "elapsed")); }},
    {"onRtcStats", [](Core&, H& h, C c, const E& e) { h.onRtcStats(c, callStatsOf(e)); }},
    {"onTokenPrivilegeWillExpire", [](Core&, H& h, C c, const E& e) { h.onTokenPrivilegeWillExpire(c, TextArg(e, "token").get()); }},
    {"onRequestToken", [](Core&, H& h, C c, const E&) { h.onRequestToken(c); }},
    {"onRemoteStreamSubscribeAdvice",
     [](Core&, H& h, C c, const E& e) {
         h.onRemoteStreamSubscribeAdvice(c, intOf(e, "reason"), uidOf(e), intOf(e, "currentStreamType"),
                                         intOf(e, "suitableStreamType"));
     }},
    {"onVideoBufferingStateChanged",
     [](Core&, H& h, C c, const E& e) {
         h.onVideoBufferingStateChanged(c, uidOf(e), intOf(e, "state"), e.args.integer("timestampMs"));
     }},
    {"onAudioBufferingStateChanged",
     [](Core&, H& h, C c, const E& e) {
         h.onAudioBufferingStateChanged(c, uidOf(e), intOf(e, "state"), e.args.integer("timestampMs"));
     }},
    {"onStreamMessage",
     [](Core&, H& h, C c, const E& e) { h.onStreamMessage(c, uidOf(e), intOf(e, "streamId"), bytesOf(e), e.bytes.size()); }},
    {"onStreamMessageError",
     [](Core&, H& h, C c, const E& e) {
         h.onStreamMessageError(c, uidOf(e), intOf(e, "streamId"), intOf(e, "code"), intOf(e, "missed"), intOf(e, "cached"));
     }},
    {"onConnectionStateChanged",
     [](Core&, H& h, C c, const E& e) { h.onConnectionStateChanged(c, intOf(e, "state"), intOf(e, "reason")); }},
    {"onConnectionLost", [](Core&, H& h, C c, const E&) { h.onConnectionLost(c); }},
    {"onUserKicked", [](Core&, H& h, C, const E& e) { h.onUserKicked(uidOf(e), intOf(e, "reason"), intOf(e, "kickTime")); }},
    {"onRemoteVideoStats", [](Core&, H& h, C c, const E& e) { h.onRemoteVideoStats(c, remoteVideoStatsOf(e)); }},
    {"onRemoteAudioStats", [](Core&, H& h, C c, const E& e) { h.onRemoteAudioStats(c, remoteAudioStreamStatsOf(e)); }},
    {"onAudioPublishStateChange",
     [](Core&, H& h, C c, const E& e) {
         h.onAudioPublishStateChange(c, intOf(e, "oldState"), intOf(e, "newState"), intOf(e, "elapsed"));
     }},
    {"onVideoPublishStateChange",
     [](Core&, H& h, C c, const E& e) {
         h.onVideoPublishStateChange(c, intOf(e, "oldState"), intOf(e, "newState"), intOf(e, "elapsed"));
     }},
    {"onRtmpStreamingStateChanged",
     [](Core&, H& h, C c, const E& e) {
         h.onRtmpStreamingStateChanged(c, TextArg(e, "url").get(), intOf(e, "state"), intOf(e, "errCode"));
     }},
    {"onAudioSubscribeStateChange",
     [](Core&, H& h, C c, const E& e) {
         h.onAudioSubscribeStateChange(c, uidOf(e), intOf(e, "oldState"), intOf(e, "newState"), intOf(e, "elapsed"));
     }},
    {"onVideoSubscribeStateChange",
     [](Core&, H& h, C c, const E& e) {
         h.onVideoSubscribeStateChange(c, uidOf(e), intOf(e, "oldState"), intOf(e, "newState"), intOf(e, "elapsed"));
     }},
    {"onTranscodingUpdated", [](Core&, H& h, C c, const E&) { h.onTranscodingUpdated(c); }},
    {"onNetworkQuality",
     [](Core&, H& h, C c, const E& e) { h.onNetworkQuality(c, uidOf(e), intOf(e, "txQuality"), intOf(e, "rxQuality")); }},
    {"onUserMuteVideo", [](Core&, H& h, C c, const E& e) { h.onUserMuteVideo(c, uidOf(e), flagOf(e, "muted")); }},
    {"onUserMuteAudio", [](Core&, H& h, C c, const E& e) { h.onUserMuteAudio(c, uidOf(e), flagOf(e, "muted")); }},
    {"onChannelMediaRelayStateChanged",
     [](Core&, H& h, C, const E& e) { h.onChannelMediaRelayStateChanged(intOf(e, "state"), intOf(e, "code")); }},
    {"onChannelMediaRelayEvent", [](Core&, H& h, C, const E& e) { h.onChannelMediaRelayEvent(intOf(e, "code")); }},
};

}  // namespace

std::span<const ChannelEvent> channelEvents() { return kChannelEvents; }

}  // namespace kestova
