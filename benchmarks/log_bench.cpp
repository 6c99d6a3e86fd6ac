// A log line as the application has it set up (its log function, the rotating file and a full
// upload buffer) against a bare write of the same bytes, and against spdlog's rotating file that
// flushes every line. Every line is flushed before the call returns, on each side.
#include <benchmark/benchmark.h>
#include <spdlog/sinks/rotating_file_sink.h>
#include <spdlog/spdlog.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>

#include "bench_support.h"
#include "common/log.h"
#include "diagnostics/log/log_file_writer.h"
#include "diagnostics/log/log_uploader.h"
#include "diagnostics/log/upload_buffer.h"

namespace corvane::bench {
namespace {

constexpr const char* kPayload = "audio volume of user: 4711, volume: 37, vad: 1, room: bench-room";
constexpr std::size_t kRotateBytes = LogFileWriter::kDefaultMaxSize;
constexpr std::size_t kRotateFiles = LogFileWriter::kMaxFileCount;
// The time at the start of a line.
constexpr std::size_t kStampLength = 23;

void logOneLine() { LOG_INFO << kPayload; }

// One line exactly as the library writes it.
std::string sampleLine() {
    std::string line;
    {
        const LogStream stream(LOG_SITE(), corvane::log::Level::Info);
        line = stream.str();
    }
    return line + kPayload + "\n";
}

// The upload buffer at its cap, as after a long call without uploads.
void fillUploadBuffer() {
    logOneLine();  // opens the file and starts the uploader
    const std::size_t held = LogUploader::getInstance()->bufferedBytes();
    if (held < UploadBuffer::kDefaultCapacity) {
        appendUploadLog(std::string(UploadBuffer::kDefaultCapacity - held, '.'));
    }
}

std::shared_ptr<spdlog::logger> spdlogLogger() {
    static const std::shared_ptr<spdlog::logger> logger = [] {
        auto sink = std::make_shared<spdlog::sinks::rotating_file_sink_mt>(scratchFolder() + "/spdlog.log",
                                                                           kRotateBytes, kRotateFiles);
        auto made = std::make_shared<spdlog::logger>("bench", std::move(sink));
        // spdlog writes the time as ours does; the rest of the line is the message.
        made->set_pattern("%Y_%m_%d_%H:%M:%S.%e%v");
        made->flush_on(spdlog::level::info);
        return made;
    }();
    return logger;
}

// The library's line less what spdlog's pattern writes: the time, and the end of line. The file
// gets the same bytes on both sides.
std::string spdlogMessage() {
    const std::string line = sampleLine();
    return line.substr(kStampLength, line.size() - kStampLength - 1);
}

// One thread: a line of ours, a bare write of its bytes and spdlog's line in turn, each timed by
// itself and each going first in turn, so that the three meet the disk and the machine alike.
void BM_LogLineInTurn(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    fillUploadBuffer();
    const std::string line = sampleLine();
    std::FILE* file = std::fopen((scratchFolder() + "/bare.log").c_str(), "w");
    if (file == nullptr) {
        state.SkipWithError("cannot open the file");
        return;
    }
    const std::shared_ptr<spdlog::logger> logger = spdlogLogger();
    const std::string message = spdlogMessage();
    std::array<std::chrono::duration<double, std::nano>, 3> took{};
    const std::array<std::function<void()>, 3> sides = {[] { logOneLine(); },
                                                        [&] {
                                                            std::fwrite(line.data(), 1, line.size(), file);
                                                            std::fflush(file);
                                                        },
                                                        [&] { logger->info(message); }};
    std::size_t first = 0;
    for (auto _ : state) {
        for (std::size_t turn = 0; turn < sides.size(); ++turn) {
            const std::size_t side = (first + turn) % sides.size();
            const auto start = Clock::now();
            sides[side]();
            took[side] += Clock::now() - start;
        }
        first = (first + 1) % sides.size();
    }
    std::fclose(file);
    const auto lines = static_cast<double>(state.iterations());
    state.counters["ours_ns"] = took[0].count() / lines;
    state.counters["bare_ns"] = took[1].count() / lines;
    state.counters["spdlog_ns"] = took[2].count() / lines;
    state.counters["buffered"] = static_cast<double>(LogUploader::getInstance()->bufferedBytes());
}
BENCHMARK(BM_LogLineInTurn);

// Four threads share one logger on each side; the time is wall time per line over all threads.
void BM_LogLine(benchmark::State& state) {
    fillUploadBuffer();
    for (auto _ : state) {
        logOneLine();
    }
    if (state.thread_index() == 0) {
        state.counters["buffered"] = static_cast<double>(LogUploader::getInstance()->bufferedBytes());
    }
}

void BM_SpdlogRotatingFlushed(benchmark::State& state) {
    const std::shared_ptr<spdlog::logger> logger = spdlogLogger();
    const std::string message = spdlogMessage();
    for (auto _ : state) {
        logger->info(message);
    }
}

// The two sides take turns, a few rounds each, and the fastest round of each stands: four threads
// that write a file meet whatever else uses the disk.
constexpr int kThreads = 4;
constexpr int kRounds = 3;
constexpr double kRoundSeconds = 0.2;

[[maybe_unused]] const bool g_threadedRounds = [] {
    for (int round = 0; round < kRounds; ++round) {
        benchmark::RegisterBenchmark("BM_LogLine", BM_LogLine)
            ->Threads(kThreads)
            ->MinTime(kRoundSeconds)
            ->UseRealTime();
        benchmark::RegisterBenchmark("BM_SpdlogRotatingFlushed", BM_SpdlogRotatingFlushed)
            ->Threads(kThreads)
            ->MinTime(kRoundSeconds)
            ->UseRealTime();
    }
    return true;
}();

}  // namespace
}  // namespace corvane::bench
