#include "bench_support.h"

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "common/log.h"
#include "diagnostics/log/log_config.h"
#include "diagnostics/log/log_file_writer.h"
#include "diagnostics/log/log_uploader.h"
#include "support/allocation_counter.h"

namespace corvane::bench {
namespace {

constexpr int kNoSizeLimit = -1;
constexpr int kDefaultSizeKb = static_cast<int>(LogFileWriter::kDefaultMaxSize >> 10);

bool g_brief = false;
std::atomic<long> g_lines{0};

void dropLine(const char*) { g_lines.fetch_add(1, std::memory_order_relaxed); }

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

void stopUploads() { LogUploader::setIntervalForTesting(0); }

void installQuietLog() {
    // The library finds its data folder here; it is read when the log file is first written.
    ::setenv("XDG_DATA_HOME", scratchFolder().c_str(), 1);
    corvane::log::registerLogFunction(&dropLine, 1);
}

long linesLogged() noexcept { return g_lines.load(std::memory_order_relaxed); }

UnlimitedLogFile::UnlimitedLogFile() noexcept { LogFileWriter::getInstance()->setLogFileSize(kNoSizeLimit); }

UnlimitedLogFile::~UnlimitedLogFile() { LogFileWriter::getInstance()->setLogFileSize(kDefaultSizeKb); }

AllocationCount::AllocationCount() noexcept { corvane::test::ThreadAllocations::start(); }

long AllocationCount::take() noexcept {
    const long counted = corvane::test::ThreadAllocations::stop();
    corvane::test::ThreadAllocations::start();
    return counted;
}

long AllocationCount::stop() noexcept { return corvane::test::ThreadAllocations::stop(); }

void AllocationCount::report(benchmark::State& state) noexcept {
    const long counted = corvane::test::ThreadAllocations::stop();
    state.counters["allocs"] =
        benchmark::Counter(static_cast<double>(counted), benchmark::Counter::kAvgIterations);
}

}  // namespace corvane::bench
