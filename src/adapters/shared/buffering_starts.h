#pragma once
// The stall starts of one event sink's remote users, video and audio, for a vendor that announces
// when each stall begins and ends.
//
// Threads: safe from any thread; the vendor may report the two media on different threads.

#include <cstdint>
#include <mutex>

#include "adapters/shared/stall_tracker.h"
#include "common/log_site.h"
#include "diagnostics/telemetry/log_reporter.h"

namespace corvane::adapters {

class BufferingStarts {
  public:
    // One buffering event of `uid`: its medium's tracker follows it, its line is written as `site`
    // (see logBuffering) and its record goes to `reporter`.
    void report(rtc::logReport::LogReporter& reporter, StallMedia media, bool began, unsigned uid,
                std::int64_t timestampMs, const rtc::logReport::RemoteJamInfo& identity, log::Site site);

  private:
    std::mutex m_mutex;    // guards both trackers
    StallTracker m_video;  // remote user to the stall's start
    StallTracker m_audio;
};

}  // namespace corvane::adapters
