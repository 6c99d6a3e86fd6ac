#include "adapters/shared/auto_timestamp.h"

#include "base/base_rtc_engine.h"
#include "diagnostics/system/system_info.h"

namespace corvane::adapters {
namespace {

constexpr double kLowestFrequency = 0.00001;
constexpr float kMillisecondsPerSecond = 1000.0F;

std::int64_t systemNowMs() { return static_cast<std::int64_t>(::getCurrentTimeMs()); }

}  // namespace

int timestampIntervalMs(float frequency) noexcept {
    if (static_cast<double>(frequency) < kLowestFrequency) {
        frequency = kDefaultTimestampFrequency;
    }
    // The quotient is taken in single precision; storing it through memory keeps a wider floating
    // point unit (x87 on 32-bit Windows) from truncating a more exact value.
    const volatile float quotient = kMillisecondsPerSecond / frequency;
    const float interval = quotient;
    // Not a number compares false with everything: it is refused like a frequency above 1000. The
    // lowest frequency taken keeps the interval well inside an int.
    if (!(interval >= 1.0F)) {
        return 0;
    }
    return static_cast<int>(interval);
}

std::optional<int> checkedTimestampInterval(float frequency, corvane::log::Site site) {
    const int interval = timestampIntervalMs(frequency);
    if (interval <= 0) {
        LOG_AT(site, corvane::log::Level::Warn) << "sei interval time is error:" << interval;
        return std::nullopt;
    }
    return interval;
}

AutoTimestamp::AutoTimestamp(rtc::BaseRtcEngine& engine, Send send)
    : m_engine(engine), m_send(std::move(send)), m_clock(systemNowMs) {}

AutoTimestamp::~AutoTimestamp() { stop(); }

void AutoTimestamp::start(int intervalMs) {
    stop();
    m_stopping = false;
    m_timer.start(
        intervalMs, [this] { tick(); }, false);
}

void AutoTimestamp::stop() {
    m_stopping = true;
    m_timer.stop();
}

void AutoTimestamp::tick() {
    const std::int64_t nowMs = m_clock();
    const std::optional<std::uint64_t> serverNow = m_engine.serverTimeSync().referenceAt(nowMs);
    if (!serverNow) {
        reportFailure(nowMs, "Get server time failed");
        return;
    }
    if (!m_send(*serverNow)) {
        reportFailure(nowMs, "send Sei Timestamp failed");
    }
}

void AutoTimestamp::reportFailure(std::int64_t nowMs, const char* text) {
    // Unsigned, so that a report time of 0 lets the first failure through at once.
    const auto sinceLast =
        static_cast<std::uint64_t>(nowMs) - static_cast<std::uint64_t>(m_lastReportMs.load());
    if (sinceLast <= static_cast<std::uint64_t>(kTimestampReportGapMs)) {
        return;
    }
    m_lastReportMs = nowMs;
    m_engine.notifyUnless([this] { return m_stopping.load(); },
                          [&](rtc::IRTCEngineEventHandler& handler) {
                              handler.onError(static_cast<rtc::RTC_RET_CODE>(kTimestampErrorCode), text);
                          });
}

void AutoTimestamp::setClockForTesting(Clock clock) { m_clock = std::move(clock); }

}  // namespace corvane::adapters
