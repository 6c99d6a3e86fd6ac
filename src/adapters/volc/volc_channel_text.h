#pragma once
// What the files of rtc::VolcChannelManager share: the tags that start their log lines, the
// failure value of its int operations, and the reading of the vendor's texts.

#include "adapters/volc/volc_event_texts.h"

namespace rtc::volc_channel {

// Operations called by the application, the room's own events, and the engine's signals.
inline constexpr const char* kApiTag = " Channel-API ";
inline constexpr const char* kEventTag = " Channel-CB ";
inline constexpr const char* kSlotTag = " Channel-SLOT ";

inline constexpr int kFailure = -1;

}  // namespace rtc::volc_channel
