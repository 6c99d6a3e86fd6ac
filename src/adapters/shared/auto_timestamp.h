#pragma once
// Automatic SEI timestamps: the interval that a frequency gives, the timer that sends the time
// service's clock every interval, and the report of ticks that could not send.
//
// The adapters keep what differs between them (the data stream, the result of the switch) and
// hand over the sending itself.

#include <atomic>
#include <cstdint>
#include <functional>
#include <optional>

#include "common/log_site.h"
#include "common/periodic_timer.h"

namespace rtc {
class BaseRtcEngine;
}

namespace corvane::adapters {

// Timestamps a second when the application asks for none (or for a vanishing number).
constexpr float kDefaultTimestampFrequency = 3.0F;
// The application is told of failing ticks at most once in this many milliseconds.
constexpr std::int64_t kTimestampReportGapMs = 10000;
// The error code of such a report.
constexpr int kTimestampErrorCode = 16;

// Milliseconds between two timestamps at `frequency` a second: a frequency below 0.00001 counts as
// the default; 0 for a frequency that gives no whole millisecond (above 1000, infinite, not a number).
int timestampIntervalMs(float frequency) noexcept;

// The interval for `frequency`, or nothing after the caller's warning "sei interval time is error:".
std::optional<int> checkedTimestampInterval(float frequency, corvane::log::Site site = LOG_SITE());

class AutoTimestamp {
  public:
    // Sends one timestamp; true when the vendor took it.
    using Send = std::function<bool(std::uint64_t timeMs)>;
    // The local clock in milliseconds since 1970.
    using Clock = std::function<std::int64_t()>;

    AutoTimestamp(rtc::BaseRtcEngine& engine, Send send);
    ~AutoTimestamp();  // stops first: no tick runs once it has gone
    AutoTimestamp(const AutoTimestamp&) = delete;
    AutoTimestamp& operator=(const AutoTimestamp&) = delete;

    // Ticks every `intervalMs`, the first one interval from now; restarts a running timer. Safe from
    // inside a tick, and so from inside the application's onError.
    void start(int intervalMs);
    void stop();

    // One tick: the time service's clock now, sent; or, when it is unknown or the send fails, the
    // application's onError, unless it was told within the last kTimestampReportGapMs.
    void tick();

    // Test seam: the clock that ticks read.
    void setClockForTesting(Clock clock);

  private:
    void reportFailure(std::int64_t nowMs, const char* text);

    rtc::BaseRtcEngine& m_engine;
    const Send m_send;
    Clock m_clock;  // set before the timer starts
    std::atomic<std::int64_t> m_lastReportMs{0};
    // Set while a stop waits for a running tick: the tick then gives up a report that waits for the
    // application's handler, which the stopping caller may hold.
    std::atomic<bool> m_stopping{false};
    PeriodicTimer m_timer;  // declared last: it stops before the members its ticks use go
};

}  // namespace corvane::adapters
