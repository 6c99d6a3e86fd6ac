#pragma once
// Counts the external video frames that the application pushes: the frames of the current second,
// reported as a frame rate about once a second, and the total handed to an adapter, which samples
// the push's log line. Process-wide, since frames are counted across facades.

#include <atomic>
#include <cstdint>

namespace corvane::facade {

class ExternalFrameMeter {
  public:
    // Counts one pushed frame at `nowMs` (ms since 1970). Returns the frames counted since the last
    // report when more than 1000 ms have passed since it, and restarts the count; otherwise -1.
    // The first frame starts the first period.
    int countPushed(std::int64_t nowMs) noexcept;

    // Counts one frame handed to an adapter; returns the total before this one.
    std::uint64_t countForwarded() noexcept;

  private:
    static constexpr std::int64_t kNoReportYet = INT64_MIN;
    static constexpr std::int64_t kReportPeriodMs = 1000;

    // The application pushes from one thread at a time; atomics keep a change of thread defined.
    std::atomic<int> m_pushedThisPeriod{0};
    std::atomic<std::int64_t> m_lastReportMs{kNoReportYet};
    std::atomic<std::uint64_t> m_forwarded{0};
};

// The meter of the process.
ExternalFrameMeter& externalFrameMeter() noexcept;

}  // namespace corvane::facade
