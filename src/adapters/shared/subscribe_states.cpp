#include "adapters/shared/subscribe_states.h"

namespace corvane::adapters {

void recordSubscribeChange(rtc::logReport::LogReporter& reporter, const StreamChange& change,
                           std::uint64_t senderId) {
    reportSubscribeChange(reporter, change, senderId);
    const int subscribed = change.newState == kStreamLive ? 1 : 0;
    if (change.type == MediaType::Audio) {
        reporter.setSubscribeAudiostates(change.roomId, senderId, subscribed);
    } else {
        reporter.setSubscribeVideostates(change.roomId, senderId, subscribed);
    }
}

}  // namespace corvane::adapters
