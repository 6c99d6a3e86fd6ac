#pragma once
// Push records: adding or removing a push address sends one of its own, apart from the records of
// the vendor's progress events, which carry the vendor's state.

#include <string>

#include "diagnostics/telemetry/log_reporter.h"

namespace corvane::adapters {

// States of the records that the push operations themselves send.
constexpr int kPushAdded = 1000;
constexpr int kPushRemoved = 1001;

// A push record of `url` in room `roomId`.
void reportPush(rtc::logReport::LogReporter& reporter, std::string url, std::string roomId, int state,
                std::string errorCode);

}  // namespace corvane::adapters
