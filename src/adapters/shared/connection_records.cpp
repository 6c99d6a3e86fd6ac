/*
 * Sends at most one reporter call per connection change, chosen by the new state; an ended
 * connection must also carry a reason of loss.
 */
#include "adapters/shared/connection_records.h"

namespace corvane::adapters {

namespace {

constexpr int kStateDisconnected = 1;
constexpr int kStateConnected = 3;
constexpr int kStateReconnecting = 4;
constexpr int kStateFailed = 5;
constexpr int kFirstLossReason = 2;
constexpr int kLastLossReason = 5;

bool isLoss(const ConnectionChange& change) {
    const bool ended = change.state == kStateDisconnected || change.state == kStateFailed;
    // Both ends are inclusive: state 1 with reason 2 is a loss, while state 1 with reason 1 or 6
    // goes unreported.
    return ended && change.reason >= kFirstLossReason && change.reason <= kLastLossReason;
}

}  // namespace

void reportConnectionChange(rtc::logReport::LogReporter& reporter, const ConnectionChange& change) {
    if (change.state == kStateConnected) {
        reporter.reportConnectionRecovered(change.roomId, "");
    } else if (change.state == kStateReconnecting) {
        reporter.countReconnecting("");
    } else if (isLoss(change)) {
        reporter.reportConnectionLost(change.roomId, "", change.reasonWord);
    }
}

}  // namespace corvane::adapters
