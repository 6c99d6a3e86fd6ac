#include "bench_support.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "diagnostics/log/log_config.h"
#include "diagnostics/log/log_uploader.h"
#include "support/allocation_counter.h"

namespace corvane::bench {
namespace {

bool g_brief = false;

void dropLine(const char*) {}

std::string makeScratchFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "corvane-bench-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) {
        return {};
    }
    std::atexit([] {
        std::error_code ignored;
        std::filesystem::remove_all(scratchFolder(), ignored);
    });
    return pattern;
}

}  // namespace

bool brief() noexcept { return g_brief; }
void setBrief(bool brief) noexcept { g_brief = brief; }

const std::string& scratchFolder() {
    // Never destroyed: the exit handler that removes the folder runs after static destructors.
    static const std::string* const folder = new std::string(makeScratchFolder());
    return *folder;
}

void installQuietLog() {
    // The library finds its data folder here; it is read when the log file is first written.
    ::setenv("XDG_DATA_HOME", scratchFolder().c_str(), 1);
    LogUploader::setIntervalForTesting(0);
    corvane::log::registerLogFunction(&dropLine, 1);
}

AllocationCount::AllocationCount() noexcept { corvane::test::ThreadAllocations::start(); }

void AllocationCount::report(benchmark::State& state) noexcept {
    const long counted = corvane::test::ThreadAllocations::stop();
    state.counters["allocs"] = benchmark::Counter(static_cast<double>(counted), benchmark::Counter::kAvgIterations);
}

}  // namespace corvane::bench
