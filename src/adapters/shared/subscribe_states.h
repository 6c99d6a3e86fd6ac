#pragma once
// What the collector learns of a change in the subscription of one sender's stream: the start or
// stop record, and the sender's subscribe state of that medium (1 while subscribed, else 0).

#include <cstdint>

#include "adapters/shared/media_records.h"
#include "diagnostics/telemetry/log_reporter.h"

namespace corvane::adapters {

void recordSubscribeChange(rtc::logReport::LogReporter& reporter, const StreamChange& change,
                           std::uint64_t senderId);

}  // namespace corvane::adapters
