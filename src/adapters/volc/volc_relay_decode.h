#pragma once
// The checks both media relays of engine type 8 make before they forward: the engine's own and a
// channel's. Their refusals write the same lines and give the same results.

#include <functional>

#include "adapters/shared/relay_tokens.h"
#include "common/log_site.h"

namespace rtc::volc_relay {

// The relay's arguments checked, then its tokens decoded by `decode`. 0 with `rooms` decoded, or the
// operation's result for a refusal, after the line it writes on `site`.
int decodeRelay(const char* srcToken, const char** destTokens, int nDstCount,
                const std::function<corvane::adapters::RelayRooms()>& decode,
                corvane::adapters::RelayRooms& rooms, corvane::log::Site site = LOG_SITE());

}  // namespace rtc::volc_relay
