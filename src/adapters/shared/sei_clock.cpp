#include "adapters/shared/sei_clock.h"

#include <optional>

#include "diagnostics/system/system_info.h"

namespace corvane::adapters {

namespace {

std::int64_t localNowMs() { return static_cast<std::int64_t>(getCurrentTimeMs()); }

}  // namespace

bool seiTimestampNow(const rtc::TimeSync& clock, unsigned long long& timestamp) {
    const std::optional<std::uint64_t> now = clock.referenceAt(localNowMs());
    timestamp = now.value_or(0);
    return now.has_value();
}

void takeSeiTimestamp(rtc::TimeSync& clock, std::uint64_t timeMs) {
    clock.setReceived(static_cast<std::int64_t>(timeMs), localNowMs());
}

}  // namespace corvane::adapters
