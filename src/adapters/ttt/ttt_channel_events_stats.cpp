#include "adapters/shared/call_rates.h"
#include "adapters/shared/log_thinning.h"
#include "adapters/ttt/ttt_channel_event_handler.h"
#include "common/log.h"
#include "diagnostics/telemetry/log_reporter.h"

namespace rtc {

namespace {

constexpr double kPercent = 100.0;
constexpr std::uint64_t kRemoteAudioLogEvery = 5;
constexpr std::uint64_t kNetworkQualityLogEvery = 100;

// Shared by every channel sink, apart from the engine sink's.
corvane::adapters::EveryNth g_remoteAudioLines{kRemoteAudioLogEvery};
corvane::adapters::EveryNth g_networkQualityLines{kNetworkQualityLogEvery};

unsigned low32(TTTRtc::UserId uid) { return static_cast<unsigned>(static_cast<std::uint64_t>(uid)); }

std::uintptr_t address(const void* pointer) { return reinterpret_cast<std::uintptr_t>(pointer); }

}  // namespace

void TTTChannelInternalEvent::onRtcStats(TTTRtc::IChannel* channel, const TTTRtc::RtcStats& stats) {
    const EventScope scope(m_events);
    const char* id = idOf(channel);
    if (id == nullptr) {
        return;
    }
    LOG_INFO << "channelId=" << id << " stats.txVideoKBitRate:" << stats.txVideoKBitRate
             << " stats.txAudioKBitRate:" << stats.txAudioKBitRate
             << " stats.rxVideoKBitRate:" << stats.rxVideoKBitRate
             << " stats.rxAudioKBitRate:" << stats.rxAudioKBitRate
             << " stats.cpuAppUsage:" << stats.cpuAppUsage << " stats.cpuTotalUsage:" << stats.cpuTotalUsage
             << " stats.txPacketLossRate:" << stats.txPacketLossRate
             << " stats.rxPacketLossRate:" << stats.rxPacketLossRate
             << "; m_callback:" << address(m_callBack);
    const RTCStats result = corvane::adapters::callRates(stats);
    deliver([&](IRTCChannelEventHandler& h) { h.onRtcStats(id, result); });
}

void TTTChannelInternalEvent::onRemoteVideoStats(TTTRtc::IChannel* channel,
                                                 const TTTRtc::RemoteVideoStats& stats) {
    const EventScope scope(m_events);
    if (idOf(channel) == nullptr) {
        return;
    }
    const auto uid = static_cast<std::uint64_t>(stats.uid);
    reporter().setRemoteVideoStats(m_channelId,
                                   {.uid = uid,
                                    .width = stats.width,
                                    .height = stats.height,
                                    .bitrateKbps = stats.bitrateKbps,
                                    .frameRate = static_cast<double>(stats.frameRate),
                                    .videoDecFps = stats.videoDecFps,
                                    .latency = stats.latency,
                                    .avDiff = stats.avDiff,
                                    .videoLost = static_cast<std::int32_t>(stats.videoLost * kPercent)});
    LOG_INFO << "channelId:" << m_channelId << " m_callback:" << address(m_callBack)
             << " userID:" << stats.uid << " height:" << stats.height << " width:" << stats.width
             << " bitrateKbps:" << stats.bitrateKbps << " frameRate:" << stats.frameRate
             << " videoDecFps:" << stats.videoDecFps << " videoLost:" << stats.videoLost
             << " avDiff:" << stats.avDiff << " latency:" << stats.latency;
    const RemoteVideoStats result{.uid = uid,
                                  .width = stats.width,
                                  .height = stats.height,
                                  .bitrateKbps = stats.bitrateKbps,
                                  .frameRate = stats.frameRate};
    deliver([&](IRTCChannelEventHandler& h) { h.onRemoteVideoStats(result); });
}

void TTTChannelInternalEvent::onRemoteAudioStats(TTTRtc::IChannel* channel,
                                                 const TTTRtc::RemoteAudioStreamStats& stats) {
    const EventScope scope(m_events);
    if (idOf(channel) == nullptr) {
        return;
    }
    const auto uid = static_cast<std::uint64_t>(stats.userID);
    reporter().setRemoteAudioStats(
        m_channelId, {.uid = uid,
                      .networkTransportDelay = stats.delay_estimate_ms,
                      .jitterBufferDelay = stats.jitter_buffer_ms,
                      .audioLossRate = static_cast<std::int32_t>(stats.fraction_lost * kPercent),
                      .audioBps = stats.bitrate_kbps,
                      .audioVolume = static_cast<float>(stats.audio_level),
                      .audioDecFps = stats.audio_dec_fps});
    if (g_remoteAudioLines.next()) {
        LOG_INFO << "channelId:" << m_channelId << " stats.delay_estimate_ms:" << stats.delay_estimate_ms
                 << " stats.jitter_buffer_ms:" << stats.jitter_buffer_ms
                 << " stats.fraction_lost:" << stats.fraction_lost << " stats.userID:" << stats.userID
                 << " stats.bitrate_kbps:" << stats.bitrate_kbps
                 << " stats.audio_dec_fps:" << stats.audio_dec_fps
                 << " stats.audio_level:" << stats.audio_level << " stats.rtt_ms:" << stats.rtt_ms
                 << " stats.decode_fps_out:" << stats.decode_fps_out
                 << " stats.sample_rate:" << stats.sample_rate;
    }
    // The value the vendor reports next to the round trip is its decoder output rate.
    const RemoteAudioStats result{.uid = uid,
                                  .receivedBitrateKbps = stats.bitrate_kbps,
                                  .rttMs = stats.rtt_ms,
                                  .rttExtra = static_cast<unsigned>(stats.decode_fps_out),
                                  .sampleRate = static_cast<unsigned>(stats.sample_rate)};
    deliver([&](IRTCChannelEventHandler& h) { h.onRemoteAudioStats(result); });
}

void TTTChannelInternalEvent::onNetworkQuality(TTTRtc::IChannel* channel, TTTRtc::UserId uid, int txQuality,
                                               int rxQuality) {
    const EventScope scope(m_events);
    const char* id = idOf(channel);
    if (id == nullptr) {
        return;
    }
    if (g_networkQualityLines.next()) {
        LOG_INFO << "onNetworkQuality: rtcChannel:" << id << ",uid:" << uid << ", txQuality:" << txQuality
                 << ", rxQuality:" << rxQuality;
    }
    deliver([&](IRTCChannelEventHandler& h) { h.onNetworkQuality(id, low32(uid), txQuality, rxQuality); });
}

void TTTChannelInternalEvent::onUserMuteVideo(TTTRtc::IChannel* channel, TTTRtc::UserId uid, bool muted) {
    const EventScope scope(m_events);
    const char* id = idOf(channel);
    if (id == nullptr) {
        return;
    }
    LOG_INFO << "onUserMuteVideo: rtcChannel:" << id << ", uid:" << uid << ", muted:" << muted;
    deliver([&](IRTCChannelEventHandler& h) { h.onUserMuteVideo(id, low32(uid), muted); });
}

void TTTChannelInternalEvent::onUserMuteAudio(TTTRtc::IChannel* channel, TTTRtc::UserId uid, bool muted) {
    const EventScope scope(m_events);
    const char* id = idOf(channel);
    if (id == nullptr) {
        return;
    }
    LOG_INFO << "onUserMuteAudio: rtcChannel:" << id << ", uid:" << uid << ", muted:" << muted;
    deliver([&](IRTCChannelEventHandler& h) { h.onUserMuteAudio(id, low32(uid), muted); });
}

void TTTChannelInternalEvent::onRtmpStreamingStateChanged(TTTRtc::IChannel* channel, const char* url,
                                                          int state, int errCode) {
    const EventScope scope(m_events);
    const char* id = idOf(channel);
    if (id == nullptr) {
        return;
    }
    const char* address = url != nullptr ? url : "";
    LOG_INFO << "channelId:" << id << ",url:" << address << ", state:" << state << ", errCode:" << errCode;
    deliver([&](IRTCChannelEventHandler& h) {
        h.onRtmpStreamingStateChanged(id, address, static_cast<RTMP_STREAM_PUBLISH_STATE>(state),
                                      static_cast<RTMP_STREAM_PUBLISH_ERROR>(errCode));
    });
}

// The relay events carry no vendor channel.
void TTTChannelInternalEvent::onChannelMediaRelayStateChanged(int state, int code) {
    const EventScope scope(m_events);
    LOG_INFO << "state=" << state << " code=" << code;
    deliver([&](IRTCChannelEventHandler& h) {
        h.onChannelMediaRelayStateChanged(static_cast<CHANNEL_MEDIA_RELAY_STATE>(state),
                                          static_cast<CHANNEL_MEDIA_RELAY_ERROR>(code));
    });
}

void TTTChannelInternalEvent::onChannelMediaRelayEvent(int code) {
    const EventScope scope(m_events);
    LOG_INFO << "code=" << code;
    deliver([&](IRTCChannelEventHandler& h) {
        h.onChannelMediaRelayEvent(static_cast<CHANNEL_MEDIA_RELAY_EVENT>(code));
    });
}

}  // namespace rtc
