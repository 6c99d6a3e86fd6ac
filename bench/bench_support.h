#pragma once
// What every group of the benchmark shares: the brief mode of continuous integration, the scratch
// data folder that the library logs into, and the allocation count of a timed loop.

#include <benchmark/benchmark.h>

#include <string>

namespace corvane::bench {

// Whether the run is the brief one: each benchmark as short as it can be, sizes and rounds cut.
bool brief() noexcept;
void setBrief(bool brief) noexcept;

// The data folder that the library's log file goes into for the whole run; removed at exit.
const std::string& scratchFolder();

// Sets the library's log up as an application does: a log function (which drops the lines), so
// that every line also reaches the log file and the upload buffer; the uploader never posts.
void installQuietLog();

// Counts the calling thread's allocations between its making and report(), which puts them per
// iteration into the counter "allocs".
class AllocationCount {
public:
    AllocationCount() noexcept;
    void report(benchmark::State& state) noexcept;
};

}  // namespace corvane::bench
