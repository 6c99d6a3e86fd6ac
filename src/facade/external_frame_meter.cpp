#include "facade/external_frame_meter.h"

namespace corvane::facade {

int ExternalFrameMeter::countPushed(std::int64_t nowMs) noexcept {
    const int pushed = m_pushedThisPeriod.fetch_add(1, std::memory_order_relaxed) + 1;
    std::int64_t last = m_lastReportMs.load(std::memory_order_relaxed);
    if (last == kNoReportYet) {
        m_lastReportMs.store(nowMs, std::memory_order_relaxed);
        last = nowMs;
    }
    if (nowMs - last <= kReportPeriodMs) {
        return -1;
    }
    m_lastReportMs.store(nowMs, std::memory_order_relaxed);
    m_pushedThisPeriod.store(0, std::memory_order_relaxed);
    return pushed;
}

std::uint64_t ExternalFrameMeter::countForwarded() noexcept {
    return m_forwarded.fetch_add(1, std::memory_order_relaxed);
}

ExternalFrameMeter& externalFrameMeter() noexcept {
    static ExternalFrameMeter meter;  // trivially destructible members only
    return meter;
}

}  // namespace corvane::facade
