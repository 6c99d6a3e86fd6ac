// Statistics: the room's and the machine's figures make the application's RTCStats, the local and
// remote stream figures its stream statistics and the telemetry samples, and the remote figures
// feed the stall trackers.
#include <cmath>
#include <cstdint>

#include "adapters/shared/log_thinning.h"
#include "adapters/volc/volc_common.h"
#include "adapters/volc/volc_remote_stalls.h"
#include "adapters/volc/volc_rtc_engine.h"
#include "common/log.h"
#include "diagnostics/telemetry/log_reporter.h"

namespace rtc {

namespace {

using corvane::adapters::EveryNth;

constexpr double kPercent = 100.0;
constexpr double kKilobytesPerMegabyte = 1024.0;
constexpr int kNotConnectedLinePeriod = 10;

constexpr std::uint64_t kStatsLinePeriod = 30;
// Each of the three callbacks thins its log lines with its own counter. The counters belong to the
// file, so several engines would share them.
EveryNth g_roomStatsLines(kStatsLinePeriod);
EveryNth g_localStatsLines(kStatsLinePeriod);
EveryNth g_sysStatsLines(kStatsLinePeriod);

// Loss fractions of the vendor as percentages, cut to whole numbers.
template <typename T>
T percentOf(float fraction) {
    // The cast drops the fraction instead of rounding: 0.057 gives 5. A float 0.29 is stored
    // slightly below that value and gives 28.
    return static_cast<T>(static_cast<double>(fraction) * kPercent);
}

logReport::RemoteAudioReportInfo remoteAudioSample(unsigned uid, const bytertc::RemoteAudioStats& audio) {
    return {.uid = uid,
            .networkTransportDelay = audio.e2e_delay,
            .jitterBufferDelay = audio.jitter_buffer_delay,
            .audioLossRate = percentOf<std::int32_t>(audio.audio_loss_rate),
            .audioBps = audio.received_kbitrate,
            .audioDecFps = static_cast<std::int32_t>(static_cast<unsigned>(audio.decode_frame_rate))};
}

// Takes the whole stream's figures and not just the video part, because the latency comes from the
// audio part's end-to-end delay.
logReport::RemoteVideoReportInfo remoteVideoSample(unsigned uid, const bytertc::RemoteStreamStats& stats) {
    const bytertc::RemoteVideoStats& video = stats.video_stats;
    return {.uid = uid,
            .width = video.width,
            .height = video.height,
            .bitrateKbps = video.received_kbitrate,
            .frameRate = static_cast<double>(video.decoder_output_frame_rate),
            .videoDecFps = video.decoder_output_frame_rate,
            .latency = stats.audio_stats.e2e_delay,
            .avDiff = video.av_sync_diff,
            .videoLost = percentOf<std::int32_t>(video.video_loss_rate),
            .vJitter = video.jitter,
            .vDecodeDur = video.decode_duration,
            .vRtt = video.rtt};
}

}  // namespace

// Only stores the room's figures. The application receives them with the next onSysStats, which
// adds the machine's figures to the same m_rtcStats and delivers the whole. The two callbacks
// write different fields, so neither undoes the other's.
void VolcRtcEngine::onRoomStats(const bytertc::RoomStats& stats) {
    if (const EveryNth::Event line = g_roomStatsLines.count(); line.letThrough) {
        LOG_INFO << "onRoomStats " << line.number;
    }
    std::lock_guard lock(m_statsMutex);
    m_rtcStats.userCount = stats.user_count;
    m_rtcStats.duration = stats.duration;
    m_rtcStats.rxAudioKBitRate = stats.rx_audio_kbitrate;
    m_rtcStats.txAudioKBitRate = stats.tx_audio_kbitrate;
    m_rtcStats.rxVideoKBitRate = stats.rx_video_kbitrate;
    m_rtcStats.txVideoKBitRate = stats.tx_video_kbitrate;
    m_rtcStats.txPacketLossRate = percentOf<unsigned short>(stats.txLostrate);
    m_rtcStats.rxPacketLossRate = percentOf<unsigned short>(stats.rxLostrate);
    m_rtcStats.txBytes = stats.tx_bytes;
    m_rtcStats.rxBytes = stats.rx_bytes;
    m_rtcStats.gatewayRtt = stats.rtt;
}

void VolcRtcEngine::onSysStats(const bytertc::SysStats& stats) {
    if (g_sysStatsLines.next()) {
        LOG_INFO << "onSysStats";
    }
    // Copied under the lock and delivered after it, so that whatever onRtcStats calls runs without
    // m_statsMutex and cannot hold up onRoomStats.
    RTCStats delivered;
    {
        std::lock_guard lock(m_statsMutex);
        // A fraction becomes a whole percentage, cut downwards: 0.237 gives 23.
        m_rtcStats.cpuAppUsage = std::floor(stats.cpu_app_usage * kPercent);
        m_rtcStats.cpuTotalUsage = std::floor(stats.cpu_total_usage * kPercent);
        // The vendor's figure is taken as megabytes: 1.5 gives 1536.
        m_rtcStats.memoryAppUsageInKbytes =
            static_cast<int>(std::floor(stats.memory_usage * kKilobytesPerMegabyte));
        // The two ratios end on different scales. A vendor value of 12.7 becomes 0.12 for the
        // application's share, while for the total it would become 12.
        m_rtcStats.memoryAppUsageRatio = std::floor(stats.memory_ratio) / kPercent;
        m_rtcStats.memoryTotalUsageRatio = std::floor(stats.total_memory_ratio);
        delivered = m_rtcStats;
    }
    onRtcStats(delivered);
    // The signal carries the vendor's own struct, without the conversions above, and fires after
    // the application has had its figures.
    sigSysStats.emit(stats);
}

// The same figures go two ways: first to the telemetry reporter, then, in the application's own
// structs, to its event handlers.
void VolcRtcEngine::onLocalStreamStats(const bytertc::LocalStreamStats& stats) {
    if (const EveryNth::Event line = g_localStatsLines.count(); line.letThrough) {
        LOG_INFO << "onLocalStreamStats " << line.number;
    }
    const bytertc::LocalAudioStats& audio = stats.audio_stats;
    const bytertc::LocalVideoStats& video = stats.video_stats;
    // The sample's fields carry the encoded bit rate, the loss without scaling and the round trip.
    reporter().setLocalAudioStats(
        {.audioEncodeFps = static_cast<std::int32_t>(static_cast<unsigned>(audio.encoded_kbitrate)),
         .audioLostRate = static_cast<std::int16_t>(audio.audio_loss_rate),
         .aRtt = audio.rtt});
    // The target bit rate and frame rate are the values last given to setVideoBitrate and
    // setVideoFps, so a sample shows what was asked for beside what was sent.
    reporter().setLocalVideoStats({.width = video.encoded_frame_width,
                                   .height = video.encoded_frame_height,
                                   .sentBitrate = static_cast<std::uint32_t>(video.sent_kbitrate),
                                   .sentFrameRate = static_cast<std::uint32_t>(video.sent_frame_rate),
                                   .videoTargetBps = static_cast<std::uint32_t>(m_videoBitrate.load()),
                                   .videoTargetFps = static_cast<std::uint32_t>(m_videoFps.load()),
                                   .videoEncodeFps = video.encoder_output_frame_rate,
                                   .roomId = roomId(),
                                   .fractionLost = static_cast<std::int16_t>(video.video_loss_rate)});
    LocalAudioStats localAudio;
    localAudio.sentBitrateKbps = audio.send_kbitrate;
    localAudio.rttMs = audio.rtt;
    localAudio.audioLossRate = audio.audio_loss_rate;
    LocalVideoStats localVideo;
    localVideo.sentBitrate = static_cast<int>(video.sent_kbitrate);
    localVideo.sentFrameRate = video.sent_frame_rate;
    localVideo.videoEncodeFps = video.encoder_output_frame_rate;
    localVideo.frameWidth = video.encoded_frame_width;
    localVideo.frameHeight = video.encoded_frame_height;
    // For this engine the field carries the video jitter.
    localVideo.engineValue = video.jitter;
    localVideo.vRtt = video.rtt;
    // The lambda refers to the two locals, so it is valid only until this method returns. A
    // handler gets the audio figures before the video ones.
    notify([&](IRTCEngineEventHandler& handler) {
        handler.onLocalAudioStats(localAudio);
        handler.onLocalVideoStats(localVideo);
    });
}

// Telemetry and the application get the figures in any state; only the stall trackers depend on
// the connection. While connected they are fed, otherwise they are cleared.
void VolcRtcEngine::onRemoteStreamStats(const bytertc::RemoteStreamStats& stats) {
    const unsigned uid = uidFromString(stats.uid);
    // Read once, so that both samples and the stall report name the same room even if the room
    // changes meanwhile.
    const std::string room = roomId();
    reporter().setRemoteAudioStats(room, remoteAudioSample(uid, stats.audio_stats));
    reporter().setRemoteVideoStats(room, remoteVideoSample(uid, stats));
    // The application's struct, not the vendor's of the same name. It takes the size, frame rate
    // and bit rate; the audio figures reach telemetry and the stall trackers but no handler from
    // here.
    RemoteVideoStats remoteVideo;
    remoteVideo.uid = uid;
    remoteVideo.width = stats.video_stats.width;
    remoteVideo.height = stats.video_stats.height;
    remoteVideo.frameRate = stats.video_stats.decoder_output_frame_rate;
    remoteVideo.receivedBitrateKbps = stats.video_stats.received_kbitrate;
    notify([&](IRTCEngineEventHandler& handler) { handler.onRemoteVideoStats(remoteVideo); });
    if (m_connected) {
        feedStallTrackers(
            reporter(), {.roomId = room, .ownUid = myUserId(), .sessionId = callId(), .owner = "VolcEngine"},
            uid, stats, *m_videoStallTracker, *m_audioStallTracker);
        return;
    }
    // The count is tested before it goes up, so starting from 0 the 1st, 11th and 21st call
    // without a connection write a line. Only the line is thinned; the clearing below happens on
    // each such call.
    if (m_notConnectedCount++ % kNotConnectedLinePeriod == 0) {
        LOG_INFO << "onRemoteStreamStats, not connected, userId:" << (stats.uid != nullptr ? stats.uid : "");
    }
    // Figures from before the break must not still be in the trackers when feeding resumes after a
    // reconnect.
    clearStallTracker(*m_audioStallTracker, "onRemoteStreamStats, clear audio stall cache:");
    clearStallTracker(*m_videoStallTracker, "onRemoteStreamStats, clear video stall cache:");
}

}  // namespace rtc
