#pragma once
// Buffering (stall) bookkeeping of remote users: when a user's stall began, and how long it lasted
// once it ends. The caller guards an instance.

#include <cstdint>
#include <map>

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

// The record of a stall event: kinds 0/1 for video begin/end, 2/3 for audio; the duration is set by
// the caller for an end.
rtc::logReport::RemoteJamInfo stallRecord(StallMedia media, bool began,
                                          const rtc::logReport::RemoteJamInfo& identity);

}  // namespace corvane::adapters
