#pragma once
// What every group of the benchmark shares: the brief mode of continuous integration, the scratch
// data folder that the library logs into, and the allocation count of a timed loop.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>

namespace corvane::bench {

// Whether the run is the brief one: each benchmark as short as it can be, sizes and rounds cut.
bool brief() noexcept;
void setBrief(bool brief) noexcept;

// The data folder that the library's log file goes into for the whole run; removed at exit.
const std::string& scratchFolder();

// Uploaders started from now on keep their text and never post it.
void stopUploads();
// Sets the library's log up as an application does: a log function (which drops the lines), so
// that every line also reaches the log file and the upload buffer.
void installQuietLog();

// The lines that reached the application's log function so far, from every thread.
long linesLogged() noexcept;
// What one log line costs as set up here, measured once: a frame path's lines are left out of its
// time with it.
double logLineNs();

// While it lives the log file never starts a new file.
class UnlimitedLogFile {
public:
    UnlimitedLogFile() noexcept;
    ~UnlimitedLogFile();
    UnlimitedLogFile(const UnlimitedLogFile&) = delete;
    UnlimitedLogFile& operator=(const UnlimitedLogFile&) = delete;
};

// The frames of one iteration of timeFrames: the reported time and allocations are per frame.
constexpr int kFramesPerIteration = 1000;

// Times `frame` kFramesPerIteration times an iteration by hand, less the log lines written meanwhile,
// and counts its allocations. For a benchmark registered with UseManualTime().
template <typename Frame>
void timeFrames(benchmark::State& state, Frame&& frame);

// Counts the calling thread's allocations between its making and report(), which puts them per
// iteration into the counter "allocs".
class AllocationCount {
public:
    AllocationCount() noexcept;
    void report(benchmark::State& state) noexcept;
    // The allocations since the making or the last take; counting goes on.
    long take() noexcept;
};

template <typename Frame>
void timeFrames(benchmark::State& state, Frame&& frame) {
    const double lineNs = logLineNs();
    // Starting a new log file belongs to the lines, which are left out; it allocates.
    const UnlimitedLogFile unlimited;
    AllocationCount allocations;
    for (auto _ : state) {
        const long before = linesLogged();
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < kFramesPerIteration; ++i) {
            frame();
        }
        const std::chrono::duration<double, std::nano> elapsed = std::chrono::steady_clock::now() - start;
        const double lines = static_cast<double>(linesLogged() - before);
        state.SetIterationTime(std::max(0.0, elapsed.count() - lines * lineNs) * 1e-9);
    }
    allocations.report(state);
    state.counters["per"] = kFramesPerIteration;
}

}  // namespace corvane::bench
