// Interim sink: the application's log function, else standard output, until the full sink lands.
#include "diagnostics/log/log_sink.h"

#include <cstdio>
#include <string_view>

#include "common/log_stream.h"
#include "diagnostics/log/log_config.h"

namespace {

void deliverLine(std::string_view line, int level) noexcept {
    if (line.empty()) {
        return;
    }
    const LogConfig& config = corvane::log::logConfig();
    const LogFunc function = config.logFunc.load(std::memory_order_seq_cst);
    if (function == nullptr) {
        std::fwrite(line.data(), 1, line.size(), stdout);
        std::fflush(stdout);
        return;
    }
    if (level >= config.level.load(std::memory_order_relaxed)) {
        try {
            const std::string text(line);
            function(text.c_str());
        } catch (...) {
            // Out of memory, or the application's exception: the line is lost.
        }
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
