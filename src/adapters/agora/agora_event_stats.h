#pragma once
// The vendor's statistics records as the application's statistics and as telemetry samples, shared
// by the engine's and the channels' event sinks.

#include "agora/rtc_engine.h"
#include "corvane/statistics.h"
#include "diagnostics/telemetry/report_records.h"

namespace rtc::agora_stats {

// The rates, processor use and losses that a channel reports; the rest stays 0.
RTCStats channelCallStats(const agora::rtc::RtcStats& stats);
// The channel's values plus the duration, the user count and the memory use of the main room.
RTCStats engineCallStats(const agora::rtc::RtcStats& stats);

RemoteVideoStats remoteVideoStats(const agora::rtc::RemoteVideoStats& stats);
// The telemetry sample; `frameRate` fills its floating-point frame-rate field.
logReport::RemoteVideoReportInfo remoteVideoSample(const agora::rtc::RemoteVideoStats& stats,
                                                   double frameRate);
logReport::RemoteAudioReportInfo remoteAudioSample(const agora::rtc::RemoteAudioStats& stats);
logReport::LocalAudioReportInfo localAudioSample(const agora::rtc::LocalAudioStats& stats);

}  // namespace rtc::agora_stats
