#include "diagnostics/log/log_sink.h"

#include <cstdio>
#include <string_view>

#include "common/log_stream.h"
#include "diagnostics/log/log_config.h"
#include "diagnostics/log/log_file_writer.h"
#include "diagnostics/log/log_uploader.h"

namespace {

// Calls the application's function with the line, which every caller hands over zero-terminated.
void callLogFunction(LogFunc function, std::string_view line) { function(line.data()); }

// `line` is followed by a zero in memory.
void deliverLine(std::string_view line, int level) noexcept {
    if (line.empty()) {
        return;
    }
    try {
        const corvane::log::LogFunctionUse use;
        const LogFunc function = use.function();
        if (function == nullptr) {
            std::fwrite(line.data(), 1, line.size(), stdout);
            std::fflush(stdout);
            return;
        }
        const LogConfig& config = corvane::log::logConfig();
        if (level >= config.level.load(std::memory_order_relaxed)) {
            try {
                callLogFunction(function, line);
            } catch (...) {
                // The application's exception stays out of the statement that logged.
            }
            // The function may have unregistered itself, which destroyed the uploader and the file
            // writer: the line must not bring them back.
            if (config.logFunc.load(std::memory_order_seq_cst) == nullptr) {
                return;
            }
        }
        appendUploadLog(line);
        LogFileWriter::getInstance()->write(line);
    } catch (...) {
        // Out of memory: the line is lost.
    }
}

}  // namespace

void logMessage(const char* line, int level) {
    if (line != nullptr) {
        deliverLine(line, level);
    }
}

void logMessage(const std::string& line, int level) { deliverLine(line, level); }

namespace corvane::log {

void deliver(std::string_view line, Level level) noexcept { deliverLine(line, static_cast<int>(level)); }

}  // namespace corvane::log
