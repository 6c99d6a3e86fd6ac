// rtc::VolcChannelManager: the room's statistics, the remote users' statistics and their stalls,
// on the vendor's threads.
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "adapters/shared/log_thinning.h"
#include "adapters/shared/stall_tracker.h"
#include "adapters/volc/volc_channel_manager.h"
#include "adapters/volc/volc_channel_text.h"
#include "adapters/volc/volc_common.h"
#include "adapters/volc/volc_remote_stalls.h"
#include "common/log.h"
#include "diagnostics/system/system_info.h"
#include "diagnostics/telemetry/log_reporter.h"

namespace rtc {

namespace {

using volc_channel::kEventTag;

constexpr double kPercent = 100;
constexpr double kKbytesPerMbyte = 1024;
// Mask for low16Percent: a figure of 70000 leaves 4464, and -1 leaves 65535.
constexpr std::uint32_t kLow16Bits = 0xFFFF;
// Counted in calls of onRemoteStreamStats made while not connected, one call for each remote
// user's report.
constexpr int kNotConnectedLogPeriod = 10;
constexpr const char* kClearVideoStalls = " Channel-CB onRemoteStreamStats, clear video stall count:";
constexpr const char* kClearAudioStalls = " Channel-CB onRemoteStreamStats, clear audio stall count:";

// Shared by every channel.
constexpr std::uint64_t kRoomStatsLogPeriod = 10;
corvane::adapters::EveryNth g_roomStatsLog(kRoomStatsLogPeriod);
// Advances once for each remote user's report, so a room with many users uses up the period
// faster.
corvane::adapters::EveryNth g_remoteStatsLog(100);

// A vendor figure truncated towards zero, held within int; NaN gives 0.
int truncated(double value) {
    // NaN compares false with both bounds, so without this test it would fall through to the cast,
    // whose result is then undefined.
    if (std::isnan(value)) {
        return 0;
    }
    // Both limits of a 32-bit int are exact as double, so the comparison loses nothing. Clamping
    // has to come before the cast, which is undefined for values out of range: 3000000000 becomes
    // 2147483647, while -1.9 simply truncates to -1.
    constexpr double kLowest = std::numeric_limits<int>::min();
    constexpr double kHighest = std::numeric_limits<int>::max();
    return static_cast<int>(value < kLowest ? kLowest : (value > kHighest ? kHighest : value));
}

// The processor figures keep only their low 16 bits, as applications and the collector expect.
double low16Percent(double usage) {
    // Scaled first, then truncated, then masked: a usage of 0.256 becomes 25.6, then 25, and the
    // mask leaves it alone. Going through uint32_t gives a negative figure a defined bit pattern
    // to mask.
    return static_cast<double>(static_cast<std::uint32_t>(truncated(usage * kPercent)) & kLow16Bits);
}

logReport::LogReporter& reporter() { return *logReport::LogReporter::getInstance(); }

}  // namespace

// Joins two sources: the room's figures from the argument, and the processor and memory figures
// that slotSysStats stored last. The handler gets the result on every call; only the log line is
// thinned.
void VolcChannelManager::onRoomStats(const bytertc::RoomStats& stats) {
    double cpuApp = 0;
    double cpuTotal = 0;
    double memoryApp = 0;
    double memoryAppRatio = 0;
    double memoryTotalRatio = 0;
    {
        // All five are copied under one lock, so they come from the same sample and not from two.
        // The lock is released before logging and before the application's handler runs.
        std::lock_guard lock(m_sysStatsMutex);
        cpuApp = m_cpuAppUsage;
        cpuTotal = m_cpuTotalUsage;
        memoryApp = m_memoryAppUsage;
        memoryAppRatio = m_memoryAppUsageRatio;
        memoryTotalRatio = m_memoryTotalUsageRatio;
    }
    if (g_roomStatsLog.next()) {
        LOG_INFO << kEventTag << ",cpu_app_usage:" << cpuApp * kPercent
                 << ",cpu_total_usage:" << cpuTotal * kPercent << ",duration:" << stats.duration * kPercent
                 << ",rtt:" << stats.rtt * kPercent << ",rxLostrate:" << stats.rxLostrate * kPercent
                 << ",rx_audio_kbitrate:" << stats.rx_audio_kbitrate << ",rx_bytes:" << stats.rx_bytes
                 << ",rx_cellular_kbitrate:" << stats.rx_cellular_kbitrate << ",rx_jitter:" << stats.rx_jitter
                 << ",rx_kbitrate:" << stats.rx_kbitrate << ",rx_screen_kbitrate:" << stats.rx_screen_kbitrate
                 << ",rx_video_kbitrate:" << stats.rx_video_kbitrate << ",txLostrate:" << stats.txLostrate
                 << ",tx_audio_kbitrate:" << stats.tx_audio_kbitrate << ",tx_bytes:" << stats.tx_bytes
                 << ",tx_cellular_kbitrate:" << stats.tx_cellular_kbitrate << ",tx_jitter:" << stats.tx_jitter
                 << ",tx_kbitrate:" << stats.tx_kbitrate << ",tx_screen_kbitrate:" << stats.tx_screen_kbitrate
                 << ",tx_video_kbitrate:" << stats.tx_video_kbitrate << ",user_count:" << stats.user_count;
    }
    // Scales differ by field. Loss rates become whole percents, 0.125 giving 12; the application's
    // memory ratio is divided by 100, 50 giving 0.5, while the total ratio passes unchanged;
    // memory use is multiplied by 1024 and held within int, 1.5 giving 1536.
    const RTCStats rtcStats{
        .rxAudioKBitRate = stats.rx_audio_kbitrate,
        .txAudioKBitRate = stats.tx_audio_kbitrate,
        .rxVideoKBitRate = stats.rx_video_kbitrate,
        .txVideoKBitRate = stats.tx_video_kbitrate,
        .cpuAppUsage = low16Percent(cpuApp),
        .duration = stats.duration,
        .cpuTotalUsage = low16Percent(cpuTotal),
        .txPacketLossRate = static_cast<unsigned short>(truncated(stats.txLostrate * kPercent)),
        .rxPacketLossRate = static_cast<unsigned short>(truncated(stats.rxLostrate * kPercent)),
        .memoryAppUsageRatio = memoryAppRatio / kPercent,
        .memoryTotalUsageRatio = memoryTotalRatio,
        .memoryAppUsageInKbytes = truncated(memoryApp * kKbytesPerMbyte),
        .txBytes = stats.tx_bytes,
        .rxBytes = stats.rx_bytes,
    };
    // A local copy, so the text stays valid through the callback whatever happens to the channel's
    // id meanwhile.
    const std::string channelId = channelIdNow();
    withHandler([&](IRTCChannelEventHandler& handler) { handler.onRtcStats(channelId.c_str(), rtcStats); });
}

// Serves three readers from one vendor report: the telemetry reporter, the application's handler
// and the stall trackers. The first and the last get it even when no handler is set.
void VolcChannelManager::onRemoteStreamStats(const bytertc::RemoteStreamStats& stats) {
    // The vendor names users by text; one that does not begin with a digit is counted as user 0.
    const unsigned uid = uidFromString(stats.uid);
    const std::string channelId = channelIdNow();
    const bytertc::RemoteVideoStats& video = stats.video_stats;
    const bytertc::RemoteAudioStats& audio = stats.audio_stats;
    if (g_remoteStatsLog.next()) {
        LOG_INFO << kEventTag << "uid:" << uid << ",channe:" << channelId << ", is_screen:" << stats.is_screen
                 << ", remote_rx_quality:" << stats.remote_rx_quality
                 << ", remote_tx_quality:" << stats.remote_tx_quality << ",video.width:" << video.width
                 << ",video.height:" << video.height << ",video.codec_type" << video.codec_type
                 << ",video.received_kbitrate:" << video.received_kbitrate
                 << ",video.video_loss_rate:" << video.video_loss_rate
                 << ",video. decoder_output_frame_rate:" << video.decoder_output_frame_rate
                 << ",video.e2e_delay" << video.e2e_delay << ",video.frozen_rate:" << video.frozen_rate
                 << ",video.is_screen:" << video.is_screen << ",video.jitter:" << video.jitter
                 << ",video.received_kbitrate:" << video.received_kbitrate
                 << ",video.renderer_output_frame_rate:" << video.renderer_output_frame_rate
                 << ",video.rtt:" << video.rtt << ",video.stall_count:" << video.stall_count
                 << ",video.:" << video.stall_duration << ",audio.channels:" << audio.num_channels
                 << ",audio.sample_rate:" << audio.received_sample_rate << ",audio.received_kbitrate"
                 << audio.received_kbitrate << ",audio.audio_loss_rate:" << audio.audio_loss_rate;
    }
    // Loss goes to the reporter as a whole percent, so a rate of 0.125 is recorded as 12.
    reporter().setRemoteVideoStats(channelId,
                                   {.uid = uid,
                                    .width = video.width,
                                    .height = video.height,
                                    .bitrateKbps = video.received_kbitrate,
                                    .frameRate = static_cast<double>(video.decoder_output_frame_rate),
                                    .videoDecFps = video.decoder_output_frame_rate,
                                    .latency = audio.e2e_delay,
                                    .avDiff = video.av_sync_diff,
                                    .videoLost = truncated(video.video_loss_rate * kPercent),
                                    .vJitter = video.jitter,
                                    .vDecodeDur = video.decode_duration,
                                    .vRtt = video.rtt});
    // The audio decoding rate is a vendor fraction as well, and is cut to a whole number like the
    // loss.
    reporter().setRemoteAudioStats(channelId, {.uid = uid,
                                               .networkTransportDelay = audio.e2e_delay,
                                               .jitterBufferDelay = audio.jitter_buffer_delay,
                                               .audioLossRate = truncated(audio.audio_loss_rate * kPercent),
                                               .audioBps = audio.received_kbitrate,
                                               .audioDecFps = truncated(audio.decode_frame_rate)});
    // Here the loss stays a float and keeps its fraction: the same 0.125 reaches the application
    // as 12.5.
    const RemoteVideoStats videoStats{.uid = uid,
                                      .packetLossRate = static_cast<float>(video.video_loss_rate * kPercent),
                                      .receivedBitrateKbps = video.received_kbitrate,
                                      .decoderOutputFrameRate = video.decoder_output_frame_rate};
    const RemoteAudioStats audioStats{.uid = uid,
                                      .receivedBitrateKbps = audio.received_kbitrate,
                                      .rttMs = audio.rtt,
                                      .sampleRate = static_cast<unsigned>(audio.dec_sample_rate)};
    // One entry of the gate covers both callbacks, so a handler is told of video and then audio,
    // or of neither.
    withHandler([&](IRTCChannelEventHandler& handler) {
        handler.onRemoteVideoStats(videoStats);
        handler.onRemoteAudioStats(audioStats);
    });
    // Comes last, after the figures have been handed out; the site is taken here so the trackers'
    // lines carry this place.
    trackStalls(uid, stats, LOG_SITE());
}

// Either feeds both trackers or clears both, depending on the flag that slotConnectionStateChanged
// sets through setConnected.
void VolcChannelManager::trackStalls(unsigned uid, const bytertc::RemoteStreamStats& stats,
                                     corvane::log::Site site) {
    if (!m_connected) {
        // The count is read before it is raised, so the 1st, 11th and 21st calls are logged. It is
        // not set back here when the connection returns, so a later loss may begin with some
        // unlogged calls.
        if (m_notConnectedCount++ % kNotConnectedLogPeriod == 0) {
            LOG_AT(site, corvane::log::Level::Info)
                << kEventTag << "onRemoteStreamStats, not connected, userId:" << uid;
        }
        // A stall seen across a lost connection is not one: it ends without a record.
        clearStallTracker(*m_videoStallTracker, kClearVideoStalls, site);
        clearStallTracker(*m_audioStallTracker, kClearAudioStalls, site);
        return;
    }
    // The room, own user and session are read afresh on each call, since setInfo can give the
    // channel a new identity while the trackers live on.
    feedStallTrackers(
        reporter(),
        {.roomId = channelIdNow(), .ownUid = uidNow(), .sessionId = sessionIdNow(), .owner = "VolcChannel"},
        uid, stats, *m_videoStallTracker, *m_audioStallTracker, site);
}

}  // namespace rtc
