#pragma once
// The telemetry of a vendor's connection-state change, for vendors that number the states 1
// disconnected, 3 connected, 4 reconnecting and 5 failed, and the reasons of a loss 2 to 5.

#include <string>

#include "diagnostics/telemetry/log_reporter.h"

namespace corvane::adapters {

struct ConnectionChange {
    std::string roomId{};
    int state = 0;
    int reason = 0;
    std::string reasonWord{};  // how the adapter names the reason
};

// A recovery when connected, one more reconnection while reconnecting, a loss when a disconnection
// or failure had a reason of loss; nothing otherwise. The server address is not known.
void reportConnectionChange(rtc::logReport::LogReporter& reporter, const ConnectionChange& change);

}  // namespace corvane::adapters
