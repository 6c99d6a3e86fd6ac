// A log line as the application has it set up (its log function, the rotating file and a full
// upload buffer) against a bare write of the same bytes, and against spdlog's rotating file that
// flushes every line. Every line is flushed before the call returns, on each side.
#include <benchmark/benchmark.h>
#include <spdlog/sinks/rotating_file_sink.h>
#include <spdlog/spdlog.h>

#include <cstdio>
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

void BM_LogLine(benchmark::State& state) {
    fillUploadBuffer();
    for (auto _ : state) {
        logOneLine();
    }
    if (state.thread_index() == 0) {
        state.counters["buffered"] = static_cast<double>(LogUploader::getInstance()->bufferedBytes());
    }
}
BENCHMARK(BM_LogLine)->Threads(1)->Threads(4)->UseRealTime();

void BM_BareWrite(benchmark::State& state) {
    const std::string line = sampleLine();
    std::FILE* file = std::fopen((scratchFolder() + "/bare.log").c_str(), "w");
    if (file == nullptr) {
        state.SkipWithError("cannot open the file");
        return;
    }
    for (auto _ : state) {
        std::fwrite(line.data(), 1, line.size(), file);
        std::fflush(file);
    }
    std::fclose(file);
}
BENCHMARK(BM_BareWrite)->UseRealTime();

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

void BM_SpdlogRotatingFlushed(benchmark::State& state) {
    const std::shared_ptr<spdlog::logger> logger = spdlogLogger();
    // The library's line less what the pattern writes: the time, and the end of line. The file
    // gets the same bytes on both sides.
    const std::string line = sampleLine();
    const std::string message = line.substr(kStampLength, line.size() - kStampLength - 1);
    for (auto _ : state) {
        logger->info(message);
    }
}
BENCHMARK(BM_SpdlogRotatingFlushed)->Threads(1)->Threads(4)->UseRealTime();

}  // namespace
}  // namespace corvane::bench
