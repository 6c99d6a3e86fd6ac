#pragma once
// The clock a channel keeps from the SEI timestamps of its peers, read against the local clock.

#include <cstdint>

#include "base/time_sync.h"

namespace corvane::adapters {

// The peer's time now by the last SEI timestamp received; false, with `timestamp` zero, before one.
bool seiTimestampNow(const rtc::TimeSync& clock, unsigned long long& timestamp);

// Takes a received SEI timestamp as the peer's time at this moment.
void takeSeiTimestamp(rtc::TimeSync& clock, std::uint64_t timeMs);

}  // namespace corvane::adapters
