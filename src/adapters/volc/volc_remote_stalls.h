#pragma once
// Remote stalls of engine type 8, alike for the main room and the additional rooms: the stall time
// of a remote statistics report feeds the room's two trackers, whose beginnings and ends become
// stall records and log lines.

#include <cstdint>
#include <string>
#include <string_view>

#include "adapters/shared/stall_tracker.h"
#include "bytertc/rtc_stats.h"
#include "common/log.h"
#include "diagnostics/telemetry/log_reporter.h"

namespace rtc {

// The stall time of one report, ms: the stall duration less an allowance for every stall counted,
// 500 ms for video and 200 ms for audio. A negative result ends a running stall.
int videoStallOf(const bytertc::RemoteStreamStats& stats);
int audioStallOf(const bytertc::RemoteStreamStats& stats);

// The room whose stalls a pair of trackers reports.
struct StallRoom {
    std::string roomId{};
    std::uint64_t ownUid = 0;
    std::string sessionId{};
    // Opens the log lines: "VolcEngine" for the main room, "VolcChannel" for a channel.
    const char* owner = "";
};

// While the room is connected: feeds the video tracker and then the audio tracker with the stalls
// of `uid` in `stats`. Lines are written on the caller's site.
void feedStallTrackers(logReport::LogReporter& reporter, const StallRoom& room, unsigned uid,
                       const bytertc::RemoteStreamStats& stats, corvane::adapters::RemoteStallTracker& video,
                       corvane::adapters::RemoteStallTracker& audio, corvane::log::Site site = LOG_SITE());

// While the room is not connected: a tracker that holds users is emptied without end records,
// after an INFO line of `label` and the number of users it held.
void clearStallTracker(corvane::adapters::RemoteStallTracker& tracker, std::string_view label,
                       corvane::log::Site site = LOG_SITE());

}  // namespace rtc
