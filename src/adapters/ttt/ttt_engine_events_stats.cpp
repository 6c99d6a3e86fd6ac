/*
 * Turns the vendor's periodic volumes, statistics and network quality into the application's
 * structures and the reporter's samples. Most events convert the values once, write a log line and
 * then feed both sides; the two sides may use different units and fields. Frequent log lines are
 * thinned by counters shared across the process, which do not hold back the data itself. Local
 * voice activity arrives in an event of its own and is kept in an atomic until a volume report
 * picks it up.
 */
#include <atomic>
#include <cstdlib>
#include <cstring>

#include "adapters/shared/call_rates.h"
#include "adapters/shared/log_thinning.h"
#include "adapters/ttt/ttt_engine.h"
#include "adapters/ttt/ttt_engine_event_handler.h"
#include "diagnostics/system/system_info.h"
#include "diagnostics/telemetry/log_reporter.h"

namespace rtc {

namespace {

constexpr int kDecimal = 10;  // the base of a room number

// The id under which a volume report lists the local user.
constexpr unsigned kLocalUser = 0;
// Turns a loss given as a fraction into the percentage the reporter takes.
constexpr double kPercent = 100.0;

// Of every 100 volume reports that carry a speaker, the first 10 are logged.
constexpr std::uint64_t kVolumeLogPeriod = 100;
constexpr std::uint64_t kVolumeLoggedPerPeriod = 10;
constexpr std::uint64_t kNetworkQualityLogPeriod = 100;
// The period for the local and the remote audio lines, each with its own counter.
constexpr std::uint64_t kAudioStatsLogPeriod = 5;

// Counts the volume reports of all handlers in the process, so several engines share one logging
// quota. It is atomic because the reports may come on different threads.
std::atomic<std::uint64_t> g_volumeCalls{0};

// A function-local static is built on the first call, and C++ makes that construction thread-safe.
// The same counter then serves every handler in the process.
corvane::adapters::EveryNth& networkQualityLines() {
    static corvane::adapters::EveryNth counter(kNetworkQualityLogPeriod);
    return counter;
}

corvane::adapters::EveryNth& localAudioLines() {
    static corvane::adapters::EveryNth counter(kAudioStatsLogPeriod);
    return counter;
}

// Kept apart from the local counter, so that local reports do not use up the turns of remote ones.
// All remote users share it, so a given line may belong to any of them.
corvane::adapters::EveryNth& remoteAudioLines() {
    static corvane::adapters::EveryNth counter(kAudioStatsLogPeriod);
    return counter;
}

// The callbacks take 32-bit ids. The cast wraps and does not fail: 2^32 + 7 comes out as 7.
unsigned low32(TTTRtc::UserId uid) { return static_cast<unsigned>(static_cast<std::uint64_t>(uid)); }

// The room a speaker's volume is reported under: its channel when that names a room by a number
// other than 0, the main room otherwise.
std::string volumeRoom(const TTTRtc::AudioVolumeInfo& speaker, const std::string& mainRoom) {
    // The read stops at the first zero byte or at the size of the field, so a name that fills the
    // field needs no terminator.
    const std::string channel(speaker.channelId, strnlen(speaker.channelId, sizeof(speaker.channelId)));
    // strtoll gives 0 for text that does not start with a number, so "lobby" and "0" both fall
    // back to the main room. "1024" is kept, and so is "12ab", because parsing stops after 12 and
    // the whole channel name is returned.
    if (channel.empty() || std::strtoll(channel.c_str(), nullptr, kDecimal) == 0) {
        return mainRoom;
    }
    return channel;
}

// Starts from the rates that callRates derives and adds the totals, delays and memory figures.
// With 3 users in the vendor's count the result says 4.
RTCStats callStats(const TTTRtc::RtcStats& stats) {
    RTCStats result = corvane::adapters::callRates(stats);
    result.duration = static_cast<unsigned>(stats.duration);
    // The vendor does not count the local user.
    result.userCount = static_cast<unsigned>(stats.userCount + 1);
    result.memoryAppUsageRatio = stats.memoryAppUsageRatio;
    result.memoryTotalUsageRatio = stats.memoryTotalUsageRatio;
    result.memoryAppUsageInKbytes = stats.memoryAppUsageInKbytes;
    result.txBytes = stats.txBytes;
    result.rxBytes = stats.rxBytes;
    // Narrowed to 16 bits, so a delay above 65535 wraps: 70000 would become 4464.
    result.lastmileDelay = static_cast<unsigned short>(stats.lastmileDelay);
    result.gatewayRtt = stats.gatewayRtt;
    return result;
}

}  // namespace

// Each speaker goes to the application and to the reporter, in two separate loops. The vendor's
// total volume is not used.
void CTTTEngineEventHandler::onAudioVolumeIndication(const TTTRtc::AudioVolumeInfo* speakers,
                                                     unsigned int speakerNumber, int) {
    // Returning before the counter moves keeps empty reports from using up logged turns.
    if (speakers == nullptr || speakerNumber == 0) {
        return;
    }
    // fetch_add returns the count before the addition, so the first call sees 0. Count 109 leaves
    // 9 and is logged, 110 leaves 10 and is not. Relaxed order is enough because no other data
    // depends on this counter.
    const bool logged =
        g_volumeCalls.fetch_add(1, std::memory_order_relaxed) % kVolumeLogPeriod < kVolumeLoggedPerPeriod;
    const std::string room = m_engine.roomId();
    // Read once before the loop, so the whole report uses one value even if onLocalVoiceActivity
    // stores a new one meanwhile.
    const int localActivity = m_localVoiceActivity.load();
    static constexpr corvane::log::Site site = LOG_SITE();  // the lines name this event, not the lambda
    m_engine.notify([&](IRTCEngineEventHandler& h) {
        for (unsigned i = 0; i < speakerNumber; ++i) {
            const TTTRtc::AudioVolumeInfo& speaker = speakers[i];
            const bool local = speaker.uid == kLocalUser;
            // Both forms of the callback are called for every speaker, so a handler that
            // implements both gets each volume twice.
            h.onAudioVolume(speaker.uid, speaker.volume);
            // The vendor's voice activity event concerns the local user only, so the others are
            // given 0.
            h.onAudioVolume(speaker.uid, speaker.volume, local ? localActivity : 0);
            if (logged && local) {
                LOG_AT(site, corvane::log::Level::Info)
                    << "index:" << i << ", roomId:" << room << ", uid:" << speaker.uid
                    << ", volume:" << speaker.volume << ", vad:" << speaker.vad;
            } else if (logged) {
                // A remote speaker is logged with the channel exactly as the vendor sent it,
                // before any fallback to the main room. The same length limit as in volumeRoom
                // applies, since the field may lack a terminator.
                LOG_AT(site, corvane::log::Level::Info)
                    << "index:" << i << ", channelId:"
                    << std::string_view(speaker.channelId,
                                        strnlen(speaker.channelId, sizeof(speaker.channelId)))
                    << ", uid:" << speaker.uid << ", volume:" << speaker.volume;
            }
        }
    });
    // Stands outside notify so that the reporter gets the volumes even when no application handler
    // is set.
    for (unsigned i = 0; i < speakerNumber; ++i) {
        reporter().setAudioVolume(volumeRoom(speakers[i], room), speakers[i].uid,
                                  static_cast<std::int32_t>(speakers[i].volume));
    }
}

// Only the activity flag is kept; both volumes are ignored because onAudioVolumeIndication brings
// its own. The value stays until the next such event, so several volume reports may carry the same
// one.
void CTTTEngineEventHandler::onLocalVoiceActivity(int, int, int active) {
    m_localVoiceActivity.store(active);
}

void CTTTEngineEventHandler::onRtcStats(const TTTRtc::RtcStats& stats) {
    // Converted before notify because both the log line and the base method below need the result.
    const RTCStats result = callStats(stats);
    // Logged only for an application that listens.
    static constexpr corvane::log::Site site = LOG_SITE();  // the line names this event, not the lambda
    // The handler parameter is unnamed because the lambda only logs; the application is told by
    // the base method that follows.
    m_engine.notify([&](IRTCEngineEventHandler&) {
        LOG_AT(site, corvane::log::Level::Info)
            << "Stats.lastmileDelay:" << result.lastmileDelay << " Stats.rxBytes: " << result.rxBytes
            << " Stats.txBytes: " << result.txBytes << " Stats.duration: " << result.duration
            << " Stats.memoryAppUsageInKbytes: " << result.memoryAppUsageInKbytes
            << " Stats.memoryAppUsageRatio: " << result.memoryAppUsageRatio
            << " Stats.memoryTotalUsageRatio: " << result.memoryTotalUsageRatio
            << " Stats.userCount: " << result.userCount
            << " Stats.txVideoKBitRate: " << result.txVideoKBitRate
            << " Stats.txAudioKBitRate: " << result.txAudioKBitRate
            << " Stats.rxVideoKBitRate: " << result.rxVideoKBitRate
            << " Stats.cpuAppUsage: " << result.cpuAppUsage
            << " Stats.cpuTotalUsage: " << result.cpuTotalUsage
            << " Stats.txPacketLossRate: " << result.txPacketLossRate
            << " Stats.rxPacketLossRate: " << result.rxPacketLossRate
            << " Stats.gatewayRtt: " << result.gatewayRtt;
    });
    // Tells the application and hands the reporter its sample, with or without a handler.
    m_engine.BaseRtcEngine::onRtcStats(result);
}

void CTTTEngineEventHandler::onLocalVideoStats(const TTTRtc::LocalVideoStats& stats) {
    // One copy of the room serves both the log line and the reporter's record, so they agree.
    const std::string room = m_engine.roomId();
    LOG_INFO << "sentFrameRate: " << stats.sentFrameRate << " sentBitrate: " << stats.sentBitrate
             << " roomId: " << room << " videoTargetBps: " << stats.videoTargetBps
             << " videoTargetFps: " << stats.videoTargetFps << " frameWidth: " << stats.frameWidth
             << " frameHeight: " << stats.frameHeight << " videoEncodeFps: " << stats.videoEncodeFps
             << " fractionLost: " << stats.fractionLost << " vRtt: " << stats.vRtt;
    // captureFrameRate repeats the sent frame rate, and the two fields set to 0 get no value from
    // the vendor's statistics.
    m_engine.BaseRtcEngine::onLocalVideoStats({.sentBitrate = stats.sentBitrate,
                                               .sentFrameRate = stats.sentFrameRate,
                                               .videoEncodeFps = stats.videoEncodeFps,
                                               .videoTargetBps = stats.videoTargetBps,
                                               .videoTargetFps = stats.videoTargetFps,
                                               .frameWidth = stats.frameWidth,
                                               .frameHeight = stats.frameHeight,
                                               .captureFrameRate = stats.sentFrameRate,
                                               .engineValue = 0,
                                               .reserved = 0,
                                               .vRtt = stats.vRtt});
    // Here the record is filled with rates, targets, loss and delay beside the size; the
    // first-frame and size-change events set only width and height. The loss is passed on without
    // scaling by 100.
    reporter().setLocalVideoStats({.width = stats.frameWidth,
                                   .height = stats.frameHeight,
                                   .sentBitrate = static_cast<std::uint32_t>(stats.sentBitrate),
                                   .sentFrameRate = static_cast<std::uint32_t>(stats.sentFrameRate),
                                   .videoTargetBps = static_cast<std::uint32_t>(stats.videoTargetBps),
                                   .videoTargetFps = static_cast<std::uint32_t>(stats.videoTargetFps),
                                   .videoEncodeFps = stats.videoEncodeFps,
                                   .roomId = room,
                                   .fractionLost = static_cast<std::int16_t>(stats.fractionLost),
                                   .vRtt = stats.vRtt});
}

// Builds two records from one event: a full sample for the reporter, with delays, jitter and loss,
// and a shorter one for the application with only size, bitrate and frame rates.
void CTTTEngineEventHandler::onRemoteVideoStats(const TTTRtc::RemoteVideoStats& stats) {
    const auto uid = static_cast<std::uint64_t>(stats.uid);
    // The loss is scaled and then cut to a whole number: 0.25 becomes 25 and 0.125 becomes 12. The
    // log line below prints the fraction as it came.
    const logReport::RemoteVideoReportInfo sample{
        .uid = uid,
        .width = stats.width,
        .height = stats.height,
        .bitrateKbps = stats.bitrateKbps,
        .frameRate = static_cast<double>(stats.frameRate),
        .videoDecFps = stats.videoDecFps,
        .latency = stats.latency,
        .avDiff = stats.avDiff,
        .videoLost = static_cast<std::int32_t>(stats.videoLost * kPercent),
        .vJitter = stats.vJitter,
        .vDecodeDur = stats.vDecodeDur,
        .vRtt = stats.vRtt};
    LOG_INFO << "userID: " << stats.uid << " width: " << stats.width << " height: " << stats.height
             << " avDiff: " << stats.avDiff << " latency: " << stats.latency
             << " videoLost: " << stats.videoLost << " videoDecFps: " << stats.videoDecFps
             << " bitrateKbps: " << stats.bitrateKbps << " frameRate: " << stats.frameRate
             << " vJitter: " << stats.vJitter << " vDecodeDur: " << stats.vDecodeDur
             << " vRtt: " << stats.vRtt << " timestamp: " << getCurrentTimeMs();
    reporter().setRemoteVideoStats(m_engine.roomId(), sample);
    const RemoteVideoStats result{.uid = uid,
                                  .width = stats.width,
                                  .height = stats.height,
                                  .bitrateKbps = stats.bitrateKbps,
                                  .frameRate = stats.frameRate,
                                  .videoDecFps = stats.videoDecFps};
    m_engine.notify([&](IRTCEngineEventHandler& h) { h.onRemoteVideoStats(result); });
}

void CTTTEngineEventHandler::onLocalAudioStats(const TTTRtc::LocalAudioStats& stats) {
    // A loss of zero or less is recorded as 0, so a negative value does not reach the reporter. A
    // fraction of 0.25 becomes 25.
    const auto loss =
        stats.fraction_lost > 0 ? static_cast<std::int16_t>(stats.fraction_lost * kPercent) : std::int16_t{0};
    reporter().setLocalAudioStats(
        {.audioEncodeFps = stats.audio_level,
         .audioLostRate = loss,
         .aRtt = static_cast<std::int32_t>(static_cast<std::uint64_t>(stats.rtt_ms))});
    const LocalAudioStats result{.capturedSamples = stats.cap_samples,
                                 .sentBitrateKbps = stats.bitrate_kbps,
                                 .rttMs = stats.rtt_ms,
                                 .encoderOutputFps = stats.encoder_fps_out};
    // Only the log line depends on the counter; the reporter has its sample already, and the
    // application is called on every event.
    if (localAudioLines().next()) {
        LOG_INFO << "audioStatus.rtt_ms:" << stats.rtt_ms
                 << " audioStatus.encoder_fps_out: " << stats.encoder_fps_out
                 << " audioStatus.cap_samples: " << stats.cap_samples
                 << " audioStatus.bitrate_kbps: " << stats.bitrate_kbps;
    }
    m_engine.notify([&](IRTCEngineEventHandler& h) { h.onLocalAudioStats(result); });
}

void CTTTEngineEventHandler::onRemoteAudioStats(const TTTRtc::RemoteAudioStats& stats) {
    const auto uid = static_cast<std::uint64_t>(stats.uid);
    // Scaled once and used for both the sample and the log line, so this line shows a percentage,
    // unlike the one for remote video. There is no check for negative values as in the local case.
    const auto loss = static_cast<std::int32_t>(stats.audioLossRate * kPercent);
    const logReport::RemoteAudioReportInfo sample{.uid = uid,
                                                  .networkTransportDelay = stats.networkTransportDelay,
                                                  .jitterBufferDelay = stats.jitterBufferDelay,
                                                  .audioLossRate = loss,
                                                  .audioBps = stats.audioBps,
                                                  .audioVolume = static_cast<float>(stats.audioVolume),
                                                  .audioDecFps = stats.audioDecFps,
                                                  .aJitter = stats.aJitter,
                                                  .aRtt = stats.aRtt,
                                                  .aDecodeDur = stats.aDecodeDur};
    if (remoteAudioLines().next()) {
        LOG_INFO << "networkTransportDelay: " << stats.networkTransportDelay
                 << " jitterBufferDelay: " << stats.jitterBufferDelay << " audioLossRate: " << loss
                 << " uid: " << stats.uid << " audioBps: " << stats.audioBps
                 << " audioDecFps: " << stats.audioDecFps << " audioVolume: " << stats.audioVolume
                 << " aJitter: " << stats.aJitter << " aRtt: " << stats.aRtt
                 << " aDecodeDur: " << stats.aDecodeDur;
    }
    // The sample is filed under the engine's current room, since none is taken from the
    // statistics.
    reporter().setRemoteAudioStats(m_engine.roomId(), sample);
    // The application gets the full 64-bit id here, but no loss, delay or volume; those go to the
    // reporter only.
    const RemoteAudioStats result{.uid = uid,
                                  .receivedBitrateKbps = stats.audioBps,
                                  .decodeFps = static_cast<unsigned>(stats.audioDecFps),
                                  .decodeExtra = static_cast<unsigned>(stats.audioDecFpsOut)};
    m_engine.notify([&](IRTCEngineEventHandler& h) { h.onRemoteAudioStats(result); });
}

// Passes each report to the engine's base method first and then to the application, both with the
// 32-bit id. The logged id is the full one.
void CTTTEngineEventHandler::onNetworkQuality(TTTRtc::UserId uid, int txQuality, int rxQuality) {
    if (networkQualityLines().next()) {
        LOG_INFO << "uid:" << uid << ", txQuality:" << txQuality << ", rxQuality:" << rxQuality;
    }
    m_engine.BaseRtcEngine::onNetworkQuality(low32(uid), txQuality, rxQuality);
    m_engine.notify([&](IRTCEngineEventHandler& h) { h.onNetworkQuality(low32(uid), txQuality, rxQuality); });
}

}  // namespace rtc
