#pragma once
// What the adapters' mute operations keep and report alike: the telemetry kind of each mute and
// unmute, the remote users' stream flags that the remote and mute-all operations change whatever the
// vendor answered, and the mute record handed to the engine base.

#include <cstdint>
#include <string>

#include "base/base_rtc_engine.h"

namespace corvane::adapters {

// The operations that report a mute.
enum class MuteOperation { AllRemoteVideo, AllRemoteAudio, LocalVideo, LocalAudio, RemoteVideo, RemoteAudio };

// The record kind of BaseRtcEngine::reportMuteOperation for muting (`mute` true) or unmuting.
int muteReportKind(MuteOperation operation, bool mute) noexcept;

// A local mute or unmute, reported with value 0.
void reportLocalMute(rtc::BaseRtcEngine& engine, const std::string& roomId, rtc::RemoteStream stream,
                     bool mute);

// One remote user's stream muted or unmuted: its flag follows (the entry is made when missing) and
// the mute is reported with the user id.
void recordRemoteMute(rtc::BaseRtcEngine& engine, const std::string& roomId, unsigned uid,
                      rtc::RemoteStream stream, bool mute);

// Every known remote user's stream muted or unmuted, reported with value 0.
void recordAllRemoteMute(rtc::BaseRtcEngine& engine, const std::string& roomId, rtc::RemoteStream stream,
                         bool mute);

}  // namespace corvane::adapters
