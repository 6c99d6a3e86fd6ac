// Statistics records from an event: the simulated engine's own figures, or any field a test names.

#include "event_args.h"

namespace kestova {

namespace {

// What the simulated streams are said to carry.
constexpr int kVideoKbps = 500;
constexpr int kAudioKbps = 48;
constexpr int kFrameRate = 15;

template <typename Number>
Number field(const sim::Event& event, std::string_view name, Number fallback) {
    return static_cast<Number>(event.args.integer(name, static_cast<std::int64_t>(fallback)));
}

}  // namespace

RtcStats callStatsOf(const sim::Event& event) {
    RtcStats stats;
    stats.duration = field(event, "duration", field(event, "durationSec", 0));
    stats.txBytes = field(event, "txBytes", 0u);
    stats.rxBytes = field(event, "rxBytes", 0u);
    stats.txAudioKBitRate = field<unsigned short>(event, "txAudioKBitRate", kAudioKbps);
    stats.rxAudioKBitRate = field<unsigned short>(event, "rxAudioKBitRate", kAudioKbps);
    stats.txVideoKBitRate = field<unsigned short>(event, "txVideoKBitRate", kVideoKbps);
    stats.rxVideoKBitRate = field<unsigned short>(event, "rxVideoKBitRate", kVideoKbps);
    stats.userCount = field(event, "userCount", field(event, "users", 0));
    stats.cpuAppUsage = event.args.real("cpuAppUsage");
    stats.cpuTotalUsage = event.args.real("cpuTotalUsage");
    stats.lastmileDelay = field(event, "lastmileDelay", 0);
    stats.gatewayRtt = field(event, "gatewayRtt", 0);
    stats.txPacketLossRate = field<unsigned short>(event, "txPacketLossRate", 0);
    stats.rxPacketLossRate = field<unsigned short>(event, "rxPacketLossRate", 0);
    return stats;
}

RemoteVideoStats remoteVideoStatsOf(const sim::Event& event) {
    RemoteVideoStats stats;
    stats.uid = uidOf(event);
    stats.width = field(event, "width", sim::kDefaultWidth);
    stats.height = field(event, "height", sim::kDefaultHeight);
    stats.bitrateKbps = field(event, "bitrateKbps", kVideoKbps);
    stats.frameRate = field(event, "frameRate", kFrameRate);
    stats.videoDecFps = field(event, "videoDecFps", kFrameRate);
    stats.videoLost = static_cast<float>(event.args.real("videoLost"));
    stats.latency = field(event, "latency", 0);
    return stats;
}

RemoteAudioStats remoteAudioStatsOf(const sim::Event& event) {
    RemoteAudioStats stats;
    stats.uid = uidOf(event);
    stats.audioBps = field(event, "audioBps", kAudioKbps);
    stats.aRtt = field(event, "aRtt", 0);
    stats.audioLossRate = static_cast<float>(event.args.real("audioLossRate"));
    stats.audioDecFps = field(event, "audioDecFps", 100);
    return stats;
}

RemoteAudioStreamStats remoteAudioStreamStatsOf(const sim::Event& event) {
    RemoteAudioStreamStats stats;
    stats.userID = uidOf(event);
    stats.bitrate_kbps = field(event, "bitrate_kbps", kAudioKbps);
    stats.rtt_ms = field(event, "rtt_ms", 0);
    stats.decode_fps_out = field(event, "decode_fps_out", 0);
    stats.sample_rate = field(event, "sample_rate", sim::kDefaultSampleRate);
    stats.audio_dec_fps = field(event, "audio_dec_fps", 100);
    return stats;
}

}  // namespace kestova
