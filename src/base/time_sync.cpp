#include "base/time_sync.h"

namespace rtc {

TimeSyncPoint TimeSync::get() const {
    const std::lock_guard lock(m_mutex);
    return m_point;
}

std::optional<std::uint64_t> TimeSync::referenceAt(std::int64_t localNowMs) const {
    const TimeSyncPoint point = get();
    if (point.referenceMs == 0) {
        return std::nullopt;
    }
    // Unsigned, so that a clock far off wraps instead of overflowing.
    return static_cast<std::uint64_t>(localNowMs) + static_cast<std::uint64_t>(point.referenceMs) -
           static_cast<std::uint64_t>(point.localMs);
}

void TimeSync::setExternal(std::int64_t referenceMs, std::int64_t localMs) {
    const std::lock_guard lock(m_mutex);
    m_point = {.isSet = true, .referenceMs = referenceMs, .localMs = localMs};
}

bool TimeSync::setFromService(std::int64_t referenceMs, std::int64_t localMs) {
    const std::lock_guard lock(m_mutex);
    if (m_point.isSet) {
        return false;
    }
    m_point.referenceMs = referenceMs;
    m_point.localMs = localMs;
    return true;
}

void TimeSync::setReceived(std::int64_t referenceMs, std::int64_t localMs) {
    const std::lock_guard lock(m_mutex);
    m_point.referenceMs = referenceMs;
    m_point.localMs = localMs;
}

}  // namespace rtc
