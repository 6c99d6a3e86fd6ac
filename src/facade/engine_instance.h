#pragma once
// The process-wide facade, as the library's own code reaches it.

#include "facade/rtc_engine.h"

namespace corvane::facade {

// The facade, created on the first call; null only when memory runs out. Concurrent first calls
// make one facade. The exported getRtcEngineInstance answers with it.
rtc::RTCEngine* engineInstance() noexcept;

}  // namespace corvane::facade
