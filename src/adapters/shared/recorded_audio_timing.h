#pragma once
// Timing of the recorded-audio frames that an adapter hands to the application's audio observer.
// Every adapter counts those frames for telemetry, times the application's callback with the tick
// count, counts the callbacks that took longer than 5 ms, and logs the frame rate at most every two
// seconds. The counts belong to the process, shared by every adapter object, as the telemetry
// reporter's counters are.
//
// Threads: any; deliveries may come from several vendor threads at once. The lock is held only
// around the counting, never across the application's callback.

#include <cstdint>
#include <mutex>

#include "common/log.h"
#include "diagnostics/telemetry/log_reporter.h"

namespace corvane::adapters {

class RecordedAudioTiming {
  public:
    using TickSource = std::uint32_t (*)();
    // A callback that takes longer than this is slow.
    static constexpr std::int64_t kLongElapsedMs = 5;
    // The frame-rate line covers at least this many seconds.
    static constexpr std::int64_t kRateWindowSeconds = 2;

    // The process's timing, on the system's tick count. Never destroyed, so that a late frame on a
    // vendor thread still finds it.
    static RecordedAudioTiming& process();

    explicit RecordedAudioTiming(TickSource source) noexcept : m_ticks(source) {}

    // Counts one recorded frame, runs `callback` (the application's recorded-audio callback) between
    // two tick readings and reports the counts to `reporter`. A slow callback logs
    // "onRecordAudioFrame process use Time:", the rate "onRecordAudioFrame fps: ", both as `site`.
    // Returns the callback's result.
    template <typename Callback>
    bool deliver(rtc::logReport::LogReporter& reporter, Callback&& callback, log::Site site = LOG_SITE()) {
        reporter.setAudioOutputCount(lowBits(countFrame()));
        const std::uint32_t before = ticks();
        const bool result = callback();
        finish(reporter, before, ticks(), site);
        return result;
    }

    std::uint64_t frames() const;
    std::uint64_t slowFrames() const;
    // Test seam: the tick count that later deliveries read.
    void setTickSourceForTesting(TickSource source);

  private:
    static int lowBits(std::uint64_t count) noexcept {
        return static_cast<int>(static_cast<std::uint32_t>(count));
    }
    std::uint32_t ticks() const;
    std::uint64_t countFrame();
    void finish(rtc::logReport::LogReporter& reporter, std::uint32_t before, std::uint32_t after,
                log::Site site);

    mutable std::mutex m_mutex;  // guards every member below
    TickSource m_ticks;
    std::uint64_t m_frames = 0;
    std::uint64_t m_slowFrames = 0;
    bool m_windowStarted = false;
    std::uint64_t m_windowFrames = 0;  // m_frames when the rate window started
    std::int64_t m_windowTick = 0;
};

}  // namespace corvane::adapters
