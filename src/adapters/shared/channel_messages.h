#pragma once
// What the channels of every adapter do alike with an in-band message from a peer: it is told
// apart by its tag and checked for length by the engine base's readers, and each kind goes its
// own way. An RTC message's line gives the length that came, also when the application receives
// less of it.

#include <cstddef>
#include <functional>
#include <string>

#include "base/stream_message.h"
#include "common/log_site.h"

namespace corvane::adapters {

struct ChannelMessageRoutes {
    std::function<void()> seiTimestamp{};  // the receiver checks the length itself
    std::function<void(const rtc::message::StreamPayload& payload)> streamMessage{};
    std::function<void(const rtc::message::RtcPayload& payload, int announcedLength)> rtcMessage{};
};

// Hands the message to the route of its kind; an unknown tag, or a message shorter than its
// header, goes nowhere.
void routeChannelMessage(const char* data, std::size_t length, const ChannelMessageRoutes& routes);

// The line of an RTC message received in channel `channelId`, written as `site`; `vendor` names
// the adapter's channel kind.
void logChannelRtcMessage(std::string_view vendor, const std::string& channelId, unsigned long long uid,
                          const rtc::message::RtcPayload& payload, int announcedLength,
                          corvane::log::Site site);

}  // namespace corvane::adapters
