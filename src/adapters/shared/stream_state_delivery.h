#pragma once
// A channel's publish and subscribe states reach the application through the handler's callback
// of the stream's medium; the states pass as the vendor numbered them.

#include "adapters/shared/media_records.h"
#include "corvane/events.h"

namespace corvane::adapters {

void deliverPublishState(rtc::IRTCChannelEventHandler& handler, MediaType type, const char* channelId,
                         int oldState, int newState, int elapsed);

void deliverSubscribeState(rtc::IRTCChannelEventHandler& handler, MediaType type, const char* channelId,
                           unsigned uid, int oldState, int newState, int elapsed);

}  // namespace corvane::adapters
