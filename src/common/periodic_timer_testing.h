#pragma once
// A seam for tests of PeriodicTimer: the bound on how long `stop` waits for a running task.

#include <chrono>

namespace corvane::timer {

// How long `PeriodicTimer::stop` waits, in all, for a running task; 5 s unless a test changes it.
std::chrono::milliseconds stopLimit() noexcept;
void setStopLimitForTesting(std::chrono::milliseconds limit) noexcept;

}  // namespace corvane::timer
