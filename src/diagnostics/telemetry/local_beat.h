#pragma once
// The cadence of one local heartbeat (the main room's or the channels'), shared by the reporter's
// files. Worker only.

#include "diagnostics/telemetry/log_reporter.h"

namespace rtc::logReport {

struct LogReporter::LocalBeat {
    LocalWorkArrays& arrays;       // the per-second arrays of this heartbeat
    const char* arraysName;        // how the array log lines name them
    const char* secondCountLabel;  // " count:" or, for the channels, "count:"
    int tick = 1;                  // 1 to 15; a record is due on 15
    bool sampled = false;          // a tick sampled local values since the last record
    int roomStateLogs = 0;         // times the publish flags could not be sampled
    int arrayLogs = 0;             // sampled ticks, for the array log's cadence
};

}  // namespace rtc::logReport
