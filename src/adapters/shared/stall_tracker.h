#pragma once
// Buffering (stall) bookkeeping of remote users, for vendors of two kinds: those that announce when
// a stall begins and ends (StallTracker), and those that report the stall time of each statistics
// period (RemoteStallTracker). The caller guards a StallTracker; a RemoteStallTracker guards itself.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <unordered_map>

#include "common/log_site.h"
#include "diagnostics/telemetry/report_records.h"

namespace corvane::adapters {

enum class StallMedia { Video, Audio };

class StallTracker {
  public:
    // A stall of `uid` began at `timestampMs`; an earlier start of the same user is replaced.
    void begin(unsigned uid, std::int64_t timestampMs);
    // A stall of `uid` ended at `timestampMs`: its length in ms, computed on the low 32 bits of both
    // times. A user with no recorded start counts from 0.
    std::int32_t end(unsigned uid, std::int64_t timestampMs);
    bool isStalled(unsigned uid) const { return m_started.count(uid) != 0; }

  private:
    std::map<unsigned, std::int64_t> m_started;
};

// Running stall totals from periodic reports: a stall runs from a user's first report with stall
// time to the first following report without. Statistics and subscription events may come on
// different threads; the callbacks run on the reporting thread with no lock held.
class RemoteStallTracker {
  public:
    struct Report {
        unsigned uid = 0;
        int stall = 0;  // ms of the last statistics period
        std::function<void(unsigned uid, int stallMs)> begin{};
        std::function<void(unsigned uid, int totalMs)> end{};
    };

    // Counts the period's stall, clamped to 0..1000 ms; calls `begin` when a stall starts and `end`
    // with the total when one ends.
    void update(Report report);
    // Forget a user, or every user, without calling `end`.
    void remove(unsigned uid);
    void clear();
    std::size_t size() const;

  private:
    mutable std::mutex m_mutex;                  // guards m_totals
    std::unordered_map<unsigned, int> m_totals;  // present while the user's stall runs
};

// The record of a stall event: kinds 0/1 for video begin/end, 2/3 for audio; the duration is set by
// the caller for an end.
rtc::logReport::RemoteJamInfo stallRecord(StallMedia media, bool began,
                                          const rtc::logReport::RemoteJamInfo& identity);

// One buffering event of a vendor that announces each stall's start and end: `tracker` follows it,
// and the record comes back with the stall's length for an end. An end without a recorded start has
// no length to tell: 0, `ended` false, and the tracker unchanged.
struct BufferingOutcome {
    rtc::logReport::RemoteJamInfo record;
    bool ended = false;
};
BufferingOutcome trackBuffering(StallTracker& tracker, StallMedia media, bool began, unsigned uid,
                                std::int64_t timestampMs, const rtc::logReport::RemoteJamInfo& identity);
// The line of a video stall's start, or of the end of a recorded one, written as `site`; audio
// stalls and unrecorded ends write none.
void logBuffering(const BufferingOutcome& outcome, StallMedia media, bool began, corvane::log::Site site);

}  // namespace corvane::adapters
