// The events of the engine's handler: the simulated engine's own kinds, then every callback of the
// interface by its name, its arguments read under their parameter names.

#include <vector>

#include "event_args.h"
#include "sim/devices.h"
#include "sim/jpeg.h"

namespace kestova {

namespace {

using H = IRtcEngineEventHandler;
using E = sim::Event;

constexpr int kInfoLevel = 2;
constexpr int kSnapshotQuality = 80;

int streamOf(Core& core) {
    std::lock_guard lock(core.mutex);
    return core.latestStream;
}

int deviceState(const E& e) {
    return e.args.text("state") == sim::state::Removed ? MEDIA_DEVICE_STATE_UNPLUGGED
                                                       : MEDIA_DEVICE_STATE_ACTIVE;
}

int runningState(const E& e, int running, int idle) {
    return e.args.text("state") == sim::state::Started ? running : idle;
}

void deviceChanged(Core&, H& h, const E& e) {
    const auto kind = e.args.text("kind");
    TextArg id(e, "id");
    if (kind == sim::deviceKindName(sim::DeviceKind::Camera)) {
        h.onVideoDeviceStateChanged(id.get(), VIDEO_CAPTURE_DEVICE, deviceState(e));
        return;
    }
    const bool speaker = kind == sim::deviceKindName(sim::DeviceKind::Speaker);
    h.onAudioDeviceStateChanged(id.get(), speaker ? AUDIO_PLAYOUT_DEVICE : AUDIO_RECORDING_DEVICE,
                                deviceState(e));
}

void statsArrived(Core&, H& h, const E& e) {
    h.onRtcStats(callStatsOf(e));
    LocalVideoStats video;
    video.frameWidth = sim::kDefaultWidth;
    video.frameHeight = sim::kDefaultHeight;
    h.onLocalVideoStats(video);
    h.onLocalAudioStats(LocalAudioStats{});
    E echo = e;
    echo.user = sim::kEchoUser;
    h.onRemoteVideoStats(remoteVideoStatsOf(echo));
    h.onRemoteAudioStats(remoteAudioStatsOf(echo));
}

void volumesArrived(Core& core, H& h, const E& e) {
    if (core.volumeIntervalMs <= 0 || e.volumes.empty()) return;
    std::vector<AudioVolumeInfo> speakers(e.volumes.size());
    int total = 0;
    for (std::size_t index = 0; index < e.volumes.size(); ++index) {
        speakers[index].uid = static_cast<unsigned>(e.volumes[index].user);
        speakers[index].volume = static_cast<unsigned>(e.volumes[index].level);
        total = std::max(total, e.volumes[index].level);
    }
    h.onAudioVolumeIndication(speakers.data(), static_cast<unsigned>(speakers.size()), total);
}

void snapshotArrived(Core&, H& h, const E& e) {
    auto jpeg = e.frame ? sim::encodeJpeg(*e.frame, kSnapshotQuality) : std::vector<std::uint8_t>();
    h.onTakePreEncodeSnapshot(jpeg.data(), static_cast<int>(jpeg.size()));
}

void joined(Core& core, H& h, const E& e) {
    core.log(kInfoLevel, "joined channel " + e.room + " as " + std::to_string(e.user));
    h.onJoinChannelSuccess(e.room.c_str(), uidOf(e), TextArg(e, "callId").get(), intOf(e, "elapsedMs"));
}

void left(Core& core, H& h, const E& e) {
    core.log(kInfoLevel, "left channel " + e.room);
    h.onLeaveChannel(callStatsOf(e));
}

constexpr EngineEvent kEngineEvents[] = {
    {sim::kind::Joined, joined},
    {sim::kind::Left, left},
    {sim::kind::UserJoined, [](Core&, H& h, const E& e) { h.onUserJoined(uidOf(e), 0); }},
    {sim::kind::UserLeft, [](Core&, H& h, const E& e) { h.onUserOffline(uidOf(e), 0); }},
    {sim::kind::Message,
     [](Core& c, H& h, const E& e) { h.onStreamMessage(uidOf(e), streamOf(c), bytesOf(e), e.bytes.size()); }},
    {sim::kind::Stats, statsArrived},
    {sim::kind::Volumes, volumesArrived},
    {sim::kind::DeviceChanged, deviceChanged},
    {sim::kind::PushState,
     [](Core&, H& h, const E& e) {
         h.onRtmpStreamingStateChanged(TextArg(e, "url").get(), runningState(e, RTMP_STREAM_STATE_RUNNING, RTMP_STREAM_STATE_IDLE),
                                       intOf(e, "code"));
     }},
    {sim::kind::RelayState,
     [](Core&, H& h, const E& e) {
         h.onChannelMediaRelayStateChanged(runningState(e, RELAY_STATE_RUNNING, RELAY_STATE_IDLE), intOf(e, "code"));
     }},
    {sim::kind::Snapshot, snapshotArrived},

    {"onJoinChannelSuccess",
     [](Core&, H& h, const E& e) {
         h.onJoinChannelSuccess(TextArg(e, "channel").get(), uidOf(e), TextArg(e, "callId").get(), intOf(e, "elapsed"));
     }},
    {"onRejoinChannelSuccess",
     [](Core&, H& h, const E& e) { h.onRejoinChannelSuccess(TextArg(e, "channel").get(), uidOf(e), intOf(e, "elapsed")); }},
    {"onLeaveChannel", [](Core&, H& h, const E& e) { h.onLeaveChannel(callStatsOf(e)); }},
    {"onError", [](Core&, H& h, const E& e) { h.onError(intOf(e, "err"), TextArg(e, "msg").get()); }},
    {"onAudioDeviceError",
     [](Core&, H& h, const E& e) {
         h.onAudioDeviceError(intOf(e, "deviceType"), TextArg(e, "deviceName").get(), TextArg(e, "deviceId").get(),
                              intOf(e, "errorCode"));
     }},
    {"onWarning", [](Core&, H& h, const E& e) { h.onWarning(intOf(e, "warn"), TextArg(e, "msg").get()); }},
    {"onFirstLocalAudioFrame", [](Core&, H& h, const E& e) { h.onFirstLocalAudioFrame(intOf(e, "elapsed")); }},
    {"onFirstRemoteAudioFrame", [](Core&, H& h, const E& e) { h.onFirstRemoteAudioFrame(uidOf(e), intOf(e, "elapsed")); }},
    {"onFirstLocalVideoFrame",
     [](Core&, H& h, const E& e) { h.onFirstLocalVideoFrame(intOf(e, "width"), intOf(e, "height"), intOf(e, "elapsed")); }},
    {"onFirstRemoteVideoFrame",
     [](Core&, H& h, const E& e) {
         h.onFirstRemoteVideoFrame(uidOf(e), intOf(e, "width"), intOf(e, "height"), intOf(e, "elapsed"));
     }},
    {"onFirstRemoteVideoDecoded",
     [](Core&, H& h, const E& e) {
         h.onFirstRemoteVideoDecoded(uidOf(e), intOf(e, "width"), intOf(e, "height"), intOf(e, "elapsed"));
     }},
    {"onAudioVolumeIndication", volumesArrived},
    {"onLocalVoiceActivity",
     [](Core&, H& h, const E& e) { h.onLocalVoiceActivity(intOf(e, "volume"), intOf(e, "rawVolume"), intOf(e, "active")); }},
    {"onRtcStats", [](Core&, H& h, const E& e) { h.onRtcStats(callStatsOf(e)); }},
    {"onLocalVideoStats", [](Core&, H& h, const E&) { h.onLocalVideoStats(LocalVideoStats{}); }},
    {"onRemoteVideoStats", [](Core&, H& h, const E& e) { h.onRemoteVideoStats(remoteVideoStatsOf(e)); }},
    {"onLocalAudioStats", [](Core&, H& h, const E&) { h.onLocalAudioStats(LocalAudioStats{}); }},
    {"onRemoteAudioStats", [](Core&, H& h, const E& e) { h.onRemoteAudioStats(remoteAudioStatsOf(e)); }},
    {"onClientRoleChanged", [](Core&, H& h, const E& e) { h.onClientRoleChanged(intOf(e, "oldRole"), intOf(e, "newRole")); }},
    {"onUserJoined", [](Core&, H& h, const E& e) { h.onUserJoined(uidOf(e), intOf(e, "elapsed")); }},
    {"onUserOffline", [](Core&, H& h, const E& e) { h.onUserOffline(uidOf(e), intOf(e, "reason")); }},
    {"onUserEnableVideo", [](Core&, H& h, const E& e) { h.onUserEnableVideo(uidOf(e), flagOf(e, "enabled")); }},
    {"onRtmpStreamingStateChanged",
     [](Core&, H& h, const E& e) { h.onRtmpStreamingStateChanged(TextArg(e, "url").get(), intOf(e, "state"), intOf(e, "errCode")); }},
    {"onStreamPublished", [](Core&, H& h, const E& e) { h.onStreamPublished(TextArg(e, "url").get(), intOf(e, "error")); }},
    {"onStreamUnpublished", [](Core&, H& h, const E& e) { h.onStreamUnpublished(TextArg(e, "url").get()); }},
    {"onTranscodingUpdated", [](Core&, H& h, const E&) { h.onTranscodingUpdated(); }},
    {"onUserMuteAudio", [](Core&, H& h, const E& e) { h.onUserMuteAudio(uidOf(e), flagOf(e, "muted")); }},
    {"onUserMuteVideo", [](Core&, H& h, const E& e) { h.onUserMuteVideo(uidOf(e), flagOf(e, "muted")); }},
    {"onAudioDeviceVolumeChanged",
     [](Core&, H& h, const E& e) {
         h.onAudioDeviceVolumeChanged(intOf(e, "deviceType"), intOf(e, "volume"), flagOf(e, "muted"));
     }},
    {"onVideoDeviceStateChanged",
     [](Core&, H& h, const E& e) {
         h.onVideoDeviceStateChanged(TextArg(e, "deviceId").get(), intOf(e, "deviceType"), intOf(e, "deviceState"));
     }},
    {"onVideoSizeChanged",
     [](Core&, H& h, const E& e) {
         h.onVideoSizeChanged(uidOf(e), intOf(e, "width"), intOf(e, "height"), intOf(e, "rotation"));
     }},
    {"onConnectionStateChanged",
     [](Core&, H& h, const E& e) { h.onConnectionStateChanged(intOf(e, "state"), intOf(e, "reason")); }},
    {"onActiveSpeaker", [](Core&, H& h, const E& e) { h.onActiveSpeaker(uidOf(e)); }},
    {"onAudioDeviceStateChanged",
     [](Core&, H& h, const E& e) {
         h.onAudioDeviceStateChanged(TextArg(e, "deviceId").get(), intOf(e, "deviceType"), intOf(e, "deviceState"));
     }},
    {"onNetworkQuality",
     [](Core&, H& h, const E& e) { h.onNetworkQuality(uidOf(e), intOf(e, "txQuality"), intOf(e, "rxQuality")); }},
    {"onLastmileQuality", [](Core&, H& h, const E& e) { h.onLastmileQuality(intOf(e, "quality")); }},
    {"onChannelMediaRelayStateChanged",
     [](Core&, H& h, const E& e) { h.onChannelMediaRelayStateChanged(intOf(e, "state"), intOf(e, "code")); }},
    {"onChannelMediaRelayEvent", [](Core&, H& h, const E& e) { h.onChannelMediaRelayEvent(intOf(e, "code")); }},
    {"onTakePreEncodeSnapshot",
     [](Core&, H& h, const E& e) {
         h.onTakePreEncodeSnapshot(e.bytes.data(), static_cast<int>(e.bytes.size()));
     }},
    {"onRemoteStreamSubscribeAdvice",
     [](Core&, H& h, const E& e) {
         h.onRemoteStreamSubscribeAdvice(intOf(e, "reason"), uidOf(e), intOf(e, "currentStreamType"),
                                         intOf(e, "suitableStreamType"));
     }},
    {"onVideoBufferingStateChanged",
     [](Core&, H& h, const E& e) {
         h.onVideoBufferingStateChanged(uidOf(e), intOf(e, "state"), e.args.integer("timestampMs"));
     }},
    {"onAudioBufferingStateChanged",
     [](Core&, H& h, const E& e) {
         h.onAudioBufferingStateChanged(uidOf(e), intOf(e, "state"), e.args.integer("timestampMs"));
     }},
    {"onStreamMessage",
     [](Core&, H& h, const E& e) { h.onStreamMessage(uidOf(e), intOf(e, "streamId"), bytesOf(e), e.bytes.size()); }},
    {"onRemoteVideoStateChanged",
     [](Core&, H& h, const E& e) {
         h.onRemoteVideoStateChanged(uidOf(e), intOf(e, "state"), intOf(e, "reason"), intOf(e, "elapsed"));
     }},
    {"onRemoteAudioStateChanged",
     [](Core&, H& h, const E& e) {
         h.onRemoteAudioStateChanged(uidOf(e), intOf(e, "state"), intOf(e, "reason"), intOf(e, "elapsed"));
     }},
    {"onLocalVideoStateChanged",
     [](Core&, H& h, const E& e) { h.onLocalVideoStateChanged(intOf(e, "state"), intOf(e, "error")); }},
    {"onLocalAudioStateChanged",
     [](Core&, H& h, const E& e) { h.onLocalAudioStateChanged(intOf(e, "state"), intOf(e, "error")); }},
    {"onUserKicked",
     [](Core&, H& h, const E& e) { h.onUserKicked(uidOf(e), intOf(e, "reason"), intOf(e, "kickTime")); }},
    {"onAudioSubscribeStateChange",
     [](Core&, H& h, const E& e) {
         h.onAudioSubscribeStateChange(TextArg(e, "channel").get(), uidOf(e), intOf(e, "oldState"), intOf(e, "newState"),
                                       intOf(e, "elapsed"));
     }},
    {"onVideoSubscribeStateChange",
     [](Core&, H& h, const E& e) {
         h.onVideoSubscribeStateChange(TextArg(e, "channel").get(), uidOf(e), intOf(e, "oldState"), intOf(e, "newState"),
                                       intOf(e, "elapsed"));
     }},
    {"onAudioPublishStateChange",
     [](Core&, H& h, const E& e) {
         h.onAudioPublishStateChange(TextArg(e, "channel").get(), intOf(e, "oldState"), intOf(e, "newState"), intOf(e, "elapsed"));
     }},
    {"onVideoPublishStateChange",
     [](Core&, H& h, const E& e) {
         h.onVideoPublishStateChange(TextArg(e, "channel").get(), intOf(e, "oldState"), intOf(e, "newState"), intOf(e, "elapsed"));
     }},
    {"onApiCallExecuted",
     [](Core&, H& h, const E& e) { h.onApiCallExecuted(intOf(e, "err"), TextArg(e, "api").get(), TextArg(e, "result").get()); }},
    {"onRequestToken", [](Core&, H& h, const E&) { h.onRequestToken(); }},
    {"onStreamMessageError",
     [](Core&, H& h, const E& e) {
         h.onStreamMessageError(uidOf(e), intOf(e, "streamId"), intOf(e, "code"), intOf(e, "missed"), intOf(e, "cached"));
     }},
};

}  // namespace

std::span<const EngineEvent> engineEvents() { return kEngineEvents; }

}  // namespace kestova
