#pragma once
// The render sinks of remote users, as the main room and the additional channels attach and detach
// them: the sink of a (room, user) pair lives in the process-wide registry, is made there the first
// time the user's video is attached, and is reused on every later attachment.
//
// Threads: any, usually a vendor event thread. No lock of the caller is needed for the registry;
// the caller keeps `engine` alive for the call.

#include <string>

#include "bytertc/rtc_video.h"

namespace rtc {

class VolcRtcEngine;

// Attaches the user's sink at the vendor engine for the stream, making and registering it first
// when the pair has none; the sink hands its pictures to `owner`'s video frame observer. True when
// the vendor accepts it.
bool attachRemoteVideoSink(VolcRtcEngine& owner, bytertc::IRTCVideo& engine, const std::string& roomId,
                           const std::string& userId, int streamIndex);
// Detaches the user's sink at the vendor engine; it stays registered. False when the pair has none.
bool detachRemoteVideoSink(bytertc::IRTCVideo& engine, const std::string& roomId, const std::string& userId,
                           int streamIndex);

}  // namespace rtc
