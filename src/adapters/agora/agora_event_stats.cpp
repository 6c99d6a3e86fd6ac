#include "adapters/agora/agora_event_stats.h"

#include <cstdint>

#include "adapters/shared/call_rates.h"

namespace rtc::agora_stats {

RTCStats channelCallStats(const agora::rtc::RtcStats& stats) { return corvane::adapters::callRates(stats); }

RTCStats engineCallStats(const agora::rtc::RtcStats& stats) {
    RTCStats result = channelCallStats(stats);
    result.duration = stats.duration;
    result.userCount = stats.userCount;
    result.memoryAppUsageRatio = stats.memoryAppUsageRatio;
    result.memoryTotalUsageRatio = stats.memoryTotalUsageRatio;
    result.memoryAppUsageInKbytes = stats.memoryAppUsageInKbytes;
    return result;
}

RemoteVideoStats remoteVideoStats(const agora::rtc::RemoteVideoStats& stats) {
    return RemoteVideoStats{.uid = stats.uid,
                            .width = stats.width,
                            .height = stats.height,
                            .bitrateKbps = stats.receivedBitrate,
                            .frameRate = stats.rendererOutputFrameRate};
}

// The collector reads the time the video was received and the time it was published in the two
// fields after the decoder frame rate.
logReport::RemoteVideoReportInfo remoteVideoSample(const agora::rtc::RemoteVideoStats& stats,
                                                   double frameRate) {
    return logReport::RemoteVideoReportInfo{.uid = stats.uid,
                                            .width = stats.width,
                                            .height = stats.height,
                                            .bitrateKbps = stats.receivedBitrate,
                                            .frameRate = frameRate,
                                            .videoDecFps = stats.decoderOutputFrameRate,
                                            .latency = stats.activeMs,
                                            .avDiff = stats.publishedMs,
                                            .videoLost = stats.packetLossRate};
}

// The sample has no field for the vendor's quality value; the arrival jitter goes where the
// collector expects it, after the volume.
logReport::RemoteAudioReportInfo remoteAudioSample(const agora::rtc::RemoteAudioStats& stats) {
    return logReport::RemoteAudioReportInfo{.uid = stats.uid,
                                            .networkTransportDelay = stats.networkTransportDelay,
                                            .jitterBufferDelay = stats.jitterBufferDelay,
                                            .audioLossRate = stats.audioLossRate,
                                            .audioBps = stats.receivedBitrate,
                                            .audioDecFps = stats.jitterMs};
}

// The sample's first field carries the sent bit rate, which the collector reads there.
logReport::LocalAudioReportInfo localAudioSample(const agora::rtc::LocalAudioStats& stats) {
    return logReport::LocalAudioReportInfo{
        .audioEncodeFps = stats.sentBitrate,
        .audioLostRate = static_cast<std::int16_t>(stats.txPacketLossRate)};
}

}  // namespace rtc::agora_stats
