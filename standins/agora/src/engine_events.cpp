// The engine's events. The simulated engine's own kinds come first; the rest carry the
// interface's event names, so that a test can raise any of them with its arguments by name
// ("uid" is the event's user, a channel text is its room).

#include <algorithm>
#include <vector>

#include "core.h"
#include "event_args.h"
#include "event_tables.h"

namespace agora::face {

namespace {

using Handler = rtc::IRtcEngineEventHandler;
using sim::Event;

// Turns events into calls on the engine's handler. A table pairs each event kind with a stateless
// function; registerEvents walks engineEvents() to subscribe the kinds, and dispatch later finds
// the row with engineEvent() and runs it with the core, the handler and the event. Rows for the
// simulated engine's own kinds translate texts and figures into interface values, and one event
// may cause several callbacks. Rows under the interface's names mostly copy arguments by name.
// Text and array pointers given to a handler are borrowed for the length of the call, so a handler
// that keeps them must copy what they point at.
void deliverStats(Core& core, Handler& handler, const Event& event) {
    handler.onRtcStats(callStatsOf(event));
    // Media statistics belong to the main room only; an event of another room ends after the call
    // statistics.
    if (event.room != core.mainRoom()) return;
    handler.onLocalVideoStats(localVideoStatsOf(event));
    handler.onLocalAudioStats(localAudioStatsOf(event));
    // The remote figures do not come from the incoming event. This one carries only the echo user
    // and no arguments, so the records below are built from their fallbacks, such as 500 kbps and
    // 15 frames a second for video. A "width" in the incoming event changes nothing here.
    Event remote{.user = sim::kEchoUser};
    handler.onRemoteVideoStats(remoteVideoStatsOf(remote));
    handler.onRemoteAudioStats(remoteAudioStatsOf(remote));
}

// Serves both the engine's own volume kind and "onAudioVolumeIndication". An event without volumes
// still reaches the handler, with a count of 0 and a total of 0.
void deliverVolumes(Core& core, Handler& handler, const Event& event) {
    // The switch holds for events raised by name too: while indication is off, a test that raises
    // "onAudioVolumeIndication" sees no callback.
    if (!core.volumeIndication) return;
    std::vector<rtc::AudioVolumeInfo> speakers;
    int total = 0;
    for (const auto& volume : event.volumes) {
        // channelId points into the event's own room text, which outlives this function's call but
        // not the event.
        speakers.push_back({.uid = static_cast<rtc::uid_t>(volume.user),
                            .volume = static_cast<unsigned int>(volume.level),
                            .channelId = event.room.c_str()});
        // The total is the loudest single level, not a sum: levels 40 and 90 give 90. It starts at
        // 0, so it never goes below that.
        total = std::max(total, volume.level);
    }
    // The array dies with this function, so the handler can read it only during the callback.
    handler.onAudioVolumeIndication(speakers.data(), static_cast<unsigned int>(speakers.size()), total);
}

// Maps the event's texts to interface constants, then picks the video or the audio callback by
// device kind.
void deliverDevice(Core&, Handler& handler, const Event& event) {
    const auto kind = event.args.text("kind");
    // Only the removed state is tested for; other text, or none, is reported as an added device.
    const auto state = event.args.text("state") == sim::state::Removed ? rtc::MEDIA_DEVICE_STATE_REMOVED
                                                                       : rtc::MEDIA_DEVICE_STATE_ADDED;
    // A local copy keeps the text alive while its c_str() pointer is with the handler.
    const auto id = event.args.text("id");
    // Cameras leave here because they have a callback of their own; what follows deals with audio
    // only.
    if (kind == sim::deviceKindName(sim::DeviceKind::Camera)) {
        handler.onVideoDeviceStateChanged(id.c_str(), rtc::VIDEO_CAPTURE_DEVICE, state);
        return;
    }
    // The speaker is the one playout case. A kind that is neither camera nor speaker falls to the
    // recording side, so a new device kind needs its own test before this line.
    const auto type = kind == sim::deviceKindName(sim::DeviceKind::Speaker) ? rtc::AUDIO_PLAYOUT_DEVICE
                                                                            : rtc::AUDIO_RECORDING_DEVICE;
    handler.onAudioDeviceStateChanged(id.c_str(), type, state);
}

// Reduces the engine's state text to two interface states. Any state but Started reads as idle,
// and the reason travels separately in the event's "code".
int pushState(const Event& event) {
    return event.args.text("state") == sim::state::Started ? rtc::RTMP_STREAM_PUBLISH_STATE_RUNNING
                                                           : rtc::RTMP_STREAM_PUBLISH_STATE_IDLE;
}

// Works as pushState does but yields relay constants; the two sets belong to different callbacks
// and must not be mixed.
int relayState(const Event& event) {
    return event.args.text("state") == sim::state::Started ? rtc::RELAY_STATE_RUNNING : rtc::RELAY_STATE_IDLE;
}

// Lookup goes from the top and stops at the first match, so a kind needs exactly one row; a second
// would never be reached. The lambdas capture nothing, because deliver is a plain function
// pointer, and anything they need must come through the core or the event.
const EngineEvent kEngineEvents[] = {
    {sim::kind::Joined,
     [](Core&, Handler& h, const Event& e) {
         // One join gives two callbacks, success first and the connection state after it. For the
         // main room, dispatch has stored the call id by now, so a handler can ask for it from
         // inside this callback. The time is read from "elapsedMs" here, but from "elapsed" in the
         // row raised by name.
         h.onJoinChannelSuccess(roomOf(e), uidOf(e), intOf(e, "elapsedMs"));
         h.onConnectionStateChanged(rtc::CONNECTION_STATE_CONNECTED, rtc::CONNECTION_CHANGED_JOIN_SUCCESS);
     }},
    {sim::kind::Left, [](Core&, Handler& h, const Event& e) { h.onLeaveChannel(callStatsOf(e)); }},
    {sim::kind::UserJoined, [](Core&, Handler& h, const Event& e) { h.onUserJoined(uidOf(e), 0); }},
    {sim::kind::UserLeft, [](Core&, Handler& h, const Event& e) { h.onUserOffline(uidOf(e), 0); }},
    {sim::kind::Message,
     [](Core& c, Handler& h, const Event& e) {
         // The stream id is not read from the event. The core is asked for the first stream under
         // the empty owner, the owner that createDataStream uses for the main channel.
         h.onStreamMessage(uidOf(e), c.firstStreamOf({}), reinterpret_cast<const char*>(e.bytes.data()), e.bytes.size());
     }},
    {sim::kind::Stats, deliverStats},
    {sim::kind::Volumes, deliverVolumes},
    {sim::kind::DeviceChanged, deliverDevice},
    {sim::kind::PushState,
     [](Core&, Handler& h, const Event& e) {
         // Holds the text in a local so that the pointer passed below stays valid through the
         // callback.
         auto url = e.args.text("url");
         // "state" is a text here and goes through pushState; the row named
         // "onRtmpStreamingStateChanged" reads it as a number.
         h.onRtmpStreamingStateChanged(url.c_str(), pushState(e), intOf(e, "code"));
     }},
    {sim::kind::RelayState,
     [](Core&, Handler& h, const Event& e) { h.onChannelMediaRelayStateChanged(relayState(e), intOf(e, "code")); }},
    {sim::kind::Snapshot, deliverSnapshot},

    {"onWarning", [](Core&, Handler& h, const Event& e) { h.onWarning(intOf(e, "warn"), TextArg(e, "msg").get()); }},
    {"onError", [](Core&, Handler& h, const Event& e) { h.onError(intOf(e, "err"), TextArg(e, "msg").get()); }},
    {"onJoinChannelSuccess",
     [](Core&, Handler& h, const Event& e) { h.onJoinChannelSuccess(roomOf(e), uidOf(e), intOf(e, "elapsed")); }},
    {"onRejoinChannelSuccess",
     [](Core&, Handler& h, const Event& e) { h.onRejoinChannelSuccess(roomOf(e), uidOf(e), intOf(e, "elapsed")); }},
    {"onLeaveChannel", [](Core&, Handler& h, const Event& e) { h.onLeaveChannel(callStatsOf(e)); }},
    {"onClientRoleChanged",
     [](Core&, Handler& h, const Event& e) { h.onClientRoleChanged(intOf(e, "oldRole"), intOf(e, "newRole")); }},
    {"onUserJoined", [](Core&, Handler& h, const Event& e) { h.onUserJoined(uidOf(e), intOf(e, "elapsed")); }},
    {"onUserOffline", [](Core&, Handler& h, const Event& e) { h.onUserOffline(uidOf(e), intOf(e, "reason")); }},
    {"onLastmileQuality", [](Core&, Handler& h, const Event& e) { h.onLastmileQuality(intOf(e, "quality")); }},
    {"onChannelCallIdUpdated",
     [](Core&, Handler& h, const Event& e) { h.onChannelCallIdUpdated(TextArg(e, "callId").get(), intOf(e, "error")); }},
    {"onRtcStats", [](Core&, Handler& h, const Event& e) { h.onRtcStats(callStatsOf(e)); }},
    {"onNetworkQuality",
     [](Core&, Handler& h, const Event& e) { h.onNetworkQuality(uidOf(e), intOf(e, "txQuality"), intOf(e, "rxQuality")); }},
    {"onLocalVideoStats", [](Core&, Handler& h, const Event& e) { h.onLocalVideoStats(localVideoStatsOf(e)); }},
    {"onRemoteVideoStats", [](Core&, Handler& h, const Event& e) { h.onRemoteVideoStats(remoteVideoStatsOf(e)); }},
    {"onLocalAudioStats", [](Core&, Handler& h, const Event& e) { h.onLocalAudioStats(localAudioStatsOf(e)); }},
    {"onRemoteAudioStats", [](Core&, Handler& h, const Event& e) { h.onRemoteAudioStats(remoteAudioStatsOf(e)); }},
    {"onLocalAudioStateChanged",
     [](Core&, Handler& h, const Event& e) { h.onLocalAudioStateChanged(intOf(e, "state"), intOf(e, "error")); }},
    {"onRemoteAudioStateChanged",
     [](Core&, Handler& h, const Event& e) {
         // The last three arguments are all plain ints, so the compiler does not notice if two are
         // swapped; the order must follow the interface. A field the event lacks arrives as 0.
         h.onRemoteAudioStateChanged(uidOf(e), intOf(e, "state"), intOf(e, "reason"), intOf(e, "elapsed"));
     }},
    {"onAudioPublishStateChanged",
     [](Core&, Handler& h, const Event& e) {
         // Publishing concerns the local user, so the publish rows pass a room and no user; the
         // subscribe rows below pass both.
         h.onAudioPublishStateChanged(roomOf(e), intOf(e, "oldState"), intOf(e, "newState"), intOf(e, "elapsed"));
     }},
    {"onVideoPublishStateChanged",
     [](Core&, Handler& h, const Event& e) {
         h.onVideoPublishStateChanged(roomOf(e), intOf(e, "oldState"), intOf(e, "newState"), intOf(e, "elapsed"));
     }},
    {"onAudioSubscribeStateChanged",
     [](Core&, Handler& h, const Event& e) {
         h.onAudioSubscribeStateChanged(roomOf(e), uidOf(e), intOf(e, "oldState"), intOf(e, "newState"),
                                        intOf(e, "elapsed"));
     }},
    {"onVideoSubscribeStateChanged",
     [](Core&, Handler& h, const Event& e) {
         h.onVideoSubscribeStateChanged(roomOf(e), uidOf(e), intOf(e, "oldState"), intOf(e, "newState"),
                                        intOf(e, "elapsed"));
     }},
    {"onAudioVolumeIndication", deliverVolumes},
    {"onActiveSpeaker", [](Core&, Handler& h, const Event& e) { h.onActiveSpeaker(uidOf(e)); }},
    {"onFirstLocalVideoFrame",
     [](Core&, Handler& h, const Event& e) {
         h.onFirstLocalVideoFrame(intOf(e, "width"), intOf(e, "height"), intOf(e, "elapsed"));
     }},
    {"onFirstRemoteVideoDecoded",
     [](Core&, Handler& h, const Event& e) {
         // An absent size arrives as 0 by 0 here, unlike the statistics records, which fall back
         // to the simulated default size.
         h.onFirstRemoteVideoDecoded(uidOf(e), intOf(e, "width"), intOf(e, "height"), intOf(e, "elapsed"));
     }},
    {"onFirstRemoteVideoFrame",
     [](Core&, Handler& h, const Event& e) {
         h.onFirstRemoteVideoFrame(uidOf(e), intOf(e, "width"), intOf(e, "height"), intOf(e, "elapsed"));
     }},
    {"onUserMuteAudio", [](Core&, Handler& h, const Event& e) { h.onUserMuteAudio(uidOf(e), flagOf(e, "muted")); }},
    {"onUserMuteVideo", [](Core&, Handler& h, const Event& e) { h.onUserMuteVideo(uidOf(e), flagOf(e, "muted")); }},
    {"onUserEnableVideo",
     [](Core&, Handler& h, const Event& e) { h.onUserEnableVideo(uidOf(e), flagOf(e, "enabled")); }},
    {"onAudioDeviceStateChanged",
     [](Core&, Handler& h, const Event& e) {
         // The TextArg temporary lives until the end of the whole call expression, so its pointer
         // is good during the callback. Without a "deviceId" the handler gets null, not an empty
         // text.
         h.onAudioDeviceStateChanged(TextArg(e, "deviceId").get(), intOf(e, "deviceType"), intOf(e, "deviceState"));
     }},
    {"onAudioDeviceVolumeChanged",
     [](Core&, Handler& h, const Event& e) {
         h.onAudioDeviceVolumeChanged(intOf(e, "deviceType"), intOf(e, "volume"), flagOf(e, "muted"));
     }},
    {"onVideoDeviceStateChanged",
     [](Core&, Handler& h, const Event& e) {
         h.onVideoDeviceStateChanged(TextArg(e, "deviceId").get(), intOf(e, "deviceType"), intOf(e, "deviceState"));
     }},
    {"onLocalVideoStateChanged",
     [](Core&, Handler& h, const Event& e) { h.onLocalVideoStateChanged(intOf(e, "state"), intOf(e, "error")); }},
    {"onVideoSizeChanged",
     [](Core&, Handler& h, const Event& e) {
         h.onVideoSizeChanged(uidOf(e), intOf(e, "width"), intOf(e, "height"), intOf(e, "rotation"));
     }},
    {"onVideoBufferingStateChanged",
     [](Core&, Handler& h, const Event& e) {
         // The timestamp is read directly because intOf would narrow it to int, which holds no
         // more than 2147483647 milliseconds, about 24.8 days.
         h.onVideoBufferingStateChanged(uidOf(e), intOf(e, "state"), e.args.integer("timestampMs"));
     }},
    {"onAudioBufferingStateChanged",
     [](Core&, Handler& h, const Event& e) {
         h.onAudioBufferingStateChanged(uidOf(e), intOf(e, "state"), e.args.integer("timestampMs"));
     }},
    {"onRemoteVideoStateChanged",
     [](Core&, Handler& h, const Event& e) {
         h.onRemoteVideoStateChanged(uidOf(e), intOf(e, "state"), intOf(e, "reason"), intOf(e, "elapsed"));
     }},
    {"onStreamMessage",
     [](Core&, Handler& h, const Event& e) {
         // Here the stream id comes from the event, so a test can name any stream. The length goes
         // along with the bytes, so a payload may contain zeros and needs no terminator.
         h.onStreamMessage(uidOf(e), intOf(e, "streamId"), reinterpret_cast<const char*>(e.bytes.data()), e.bytes.size());
     }},
    {"onStreamMessageError",
     [](Core&, Handler& h, const Event& e) {
         h.onStreamMessageError(uidOf(e), intOf(e, "streamId"), intOf(e, "code"), intOf(e, "missed"),
                                intOf(e, "cached"));
     }},
    {"onSnapshotTaken",
     [](Core&, Handler& h, const Event& e) {
         // Only reports: no picture is written for an event raised under this name. The engine's
         // own snapshot kind goes through deliverSnapshot, which writes the file first.
         h.onSnapshotTaken(roomOf(e), uidOf(e), TextArg(e, "filePath").get(), intOf(e, "width"), intOf(e, "height"),
                           intOf(e, "errCode"));
     }},
    {"onChannelMediaRelayStateChanged",
     [](Core&, Handler& h, const Event& e) { h.onChannelMediaRelayStateChanged(intOf(e, "state"), intOf(e, "code")); }},
    {"onChannelMediaRelayEvent", [](Core&, Handler& h, const Event& e) { h.onChannelMediaRelayEvent(intOf(e, "code")); }},
    {"onFirstLocalAudioFrame", [](Core&, Handler& h, const Event& e) { h.onFirstLocalAudioFrame(intOf(e, "elapsed")); }},
    {"onFirstRemoteAudioFrame",
     [](Core&, Handler& h, const Event& e) { h.onFirstRemoteAudioFrame(uidOf(e), intOf(e, "elapsed")); }},
    {"onRtmpStreamingStateChanged",
     [](Core&, Handler& h, const Event& e) {
         // The error is read from "errCode", while the engine's own push event carries it in
         // "code".
         h.onRtmpStreamingStateChanged(TextArg(e, "url").get(), intOf(e, "state"), intOf(e, "errCode"));
     }},
    {"onRemoteStreamSubscribeAdvice",
     [](Core&, Handler& h, const Event& e) {
         h.onRemoteStreamSubscribeAdvice(roomOf(e), uidOf(e), intOf(e, "currentStreamType"),
                                         intOf(e, "suitableStreamType"));
     }},
    {"onConnectionStateChanged",
     [](Core&, Handler& h, const Event& e) { h.onConnectionStateChanged(intOf(e, "state"), intOf(e, "reason")); }},
};

}  // namespace

// The span views a static table, so it stays valid for the whole run and nobody has to free it.
std::span<const EngineEvent> engineEvents() { return kEngineEvents; }

// Returns a pointer into the static table, or null when the kind has no row here.
const EngineEvent* engineEvent(std::string_view kind) {
    for (const auto& row : kEngineEvents) {
        // Compares the characters exactly, case included: "onError" finds its row and "onerror"
        // does not.
        if (row.kind == kind) return &row;
    }
    // Null is an ordinary answer: registerEvents also subscribes the kinds of the channel table,
    // and dispatch drops an event for which no row is found.
    return nullptr;
}

}  // namespace agora::face
