#include "adapters/shared/buffering_starts.h"

namespace corvane::adapters {

void BufferingStarts::report(rtc::logReport::LogReporter& reporter, StallMedia media, bool began,
                             unsigned uid, std::int64_t timestampMs,
                             const rtc::logReport::RemoteJamInfo& identity, log::Site site) {
    BufferingOutcome outcome;
    {
        std::lock_guard lock(m_mutex);
        StallTracker& tracker = media == StallMedia::Video ? m_video : m_audio;
        outcome = trackBuffering(tracker, media, began, uid, timestampMs, identity);
    }
    logBuffering(outcome, media, began, site);
    reporter.onRemoteJam(outcome.record);
}

}  // namespace corvane::adapters
