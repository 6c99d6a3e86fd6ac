#pragma once
// A channel's publish, subscribe and buffering states reach the application through the handler's callback
// of the stream's medium; the states pass as the vendor numbered them.

#include <cstdint>

#include "adapters/shared/media_records.h"
#include "adapters/shared/stall_tracker.h"
#include "corvane/events.h"

namespace corvane::adapters {

void deliverPublishState(rtc::IRTCChannelEventHandler& handler, MediaType type, const char* channelId,
                         int oldState, int newState, int elapsed);

void deliverSubscribeState(rtc::IRTCChannelEventHandler& handler, MediaType type, const char* channelId,
                           unsigned uid, int oldState, int newState, int elapsed);

void deliverBufferingState(rtc::IRTCChannelEventHandler& handler, StallMedia media, unsigned uid, int state,
                           std::int64_t timestampMs);

}  // namespace corvane::adapters
