#pragma once
// What every group of the benchmark shares: the brief mode of continuous integration, the scratch
// data folder that the library logs into, and the allocation count of a timed loop.

#include <benchmark/benchmark.h>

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

// While it lives the log file never starts a new file.
class UnlimitedLogFile {
  public:
    UnlimitedLogFile() noexcept;
    ~UnlimitedLogFile();
    UnlimitedLogFile(const UnlimitedLogFile&) = delete;
    UnlimitedLogFile& operator=(const UnlimitedLogFile&) = delete;
};

// The frames of one batch of a video path: it logs one frame in a hundred, so that about half the
// batches of this many hold no line. Audio paths log no line on a frozen tick and take longer
// batches, over which switching paths costs next to nothing.
constexpr int kVideoFramesPerBatch = 50;
constexpr int kAudioFramesPerBatch = 1000;

// One frame path of timeFramesInTurn: `frame` hands over one frame; its time per frame goes into
// the counter `counter` (ns), and `handed` counts the frames handed over.
template <typename Frame>
struct FramePath {
    const char* counter;
    Frame frame;
    long handed = 0;
    std::chrono::duration<double, std::nano> timed{0};
    long allocations = 0;  // in the batches that were timed
};

template <typename Frame>
FramePath<Frame> framePath(const char* counter, Frame frame) {
    return {.counter = counter, .frame = std::move(frame)};
}

// Times the paths in turn, a batch of `framesPerBatch` frames each an iteration, so that every path
// meets the machine's other work alike and their ratios hold on a busy machine. The first frames of
// a batch meet caches that the other paths left, a little cost for each path alike. A batch in which a
// line was logged is run again and its time left out: the lines that a frame path writes now and
// then are not its cost per frame, nor are its allocations. Counts the allocations of the timed
// batches of all paths into "allocs", per frame.
template <typename... Frames>
void timeFramesInTurn(benchmark::State& state, int framesPerBatch, FramePath<Frames>&... paths);

// Counts the calling thread's allocations between its making and report(), which puts them per
// iteration into the counter "allocs".
class AllocationCount {
  public:
    AllocationCount() noexcept;
    void report(benchmark::State& state) noexcept;
    // The allocations since the making or the last take; counting goes on.
    long take() noexcept;
    // The allocations since the making or the last take; counting stops.
    long stop() noexcept;
};

namespace detail {

// Runs one batch of `path` until a batch logs no line; false when every try logged one.
template <typename Frame>
bool timeCleanBatch(FramePath<Frame>& path, int framesPerBatch) {
    constexpr int kMaxTries = 100;  // a path that logs in every batch would otherwise never be timed
    for (int run = 0; run < kMaxTries; ++run) {
        const long before = linesLogged();
        AllocationCount counting;
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < framesPerBatch; ++i) {
            path.frame();
        }
        const auto elapsed = std::chrono::steady_clock::now() - start;
        const long allocated = counting.stop();
        path.handed += framesPerBatch;
        if (linesLogged() == before) {
            path.timed += elapsed;
            path.allocations += allocated;
            return true;
        }
    }
    return false;
}

}  // namespace detail

template <typename... Frames>
void timeFramesInTurn(benchmark::State& state, int framesPerBatch, FramePath<Frames>&... paths) {
    // Starting a new log file belongs to the lines, which are left out.
    const UnlimitedLogFile unlimited;
    for (auto _ : state) {
        if (!(detail::timeCleanBatch(paths, framesPerBatch) && ...)) {
            state.SkipWithError("a line was logged in every batch");
            return;
        }
    }
    const auto frames = static_cast<double>(state.iterations()) * framesPerBatch;
    long allocations = 0;
    ((state.counters[paths.counter] = paths.timed.count() / frames, allocations += paths.allocations), ...);
    state.counters["allocs"] = static_cast<double>(allocations) / (frames * sizeof...(paths));
}

}  // namespace corvane::bench
