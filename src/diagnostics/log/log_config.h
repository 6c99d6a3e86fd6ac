#pragma once
// The log configuration: the application's log function and minimum level, read by the log sink for
// every line. It lives with the sink for the whole process, so that logging never depends on the
// facade: the facade writes it through registerLogFunction and resets it when it is destroyed.
//
// Interim version: the full one also waits for lines still inside a replaced function and destroys
// the log uploader and the log-file writer when the function is cleared.

#include <atomic>

// The application's log function: receives each complete line, "\n" included, on the logging thread.
using LogFunc = void (*)(const char* line);
// The library's own sink (logMessage), handed to an adapter in place of the application's function.
using LogSinkFunc = void (*)(const char* line, int level);

struct LogConfig {
    std::atomic<LogFunc> logFunc{nullptr};  // null: lines go to standard output only
    std::atomic<int> level{1};              // minimum level of the lines given to logFunc (1 to 3)
    std::atomic<LogSinkFunc> sink{nullptr}; // logMessage while logFunc is set, else null
};

namespace corvane::log {

// The process-wide configuration; never destroyed. Written only by registerLogFunction.
const LogConfig& logConfig() noexcept;

// Sets the application's log function and minimum level, with the sink when the function is set.
void registerLogFunction(LogFunc logFunc, int level) noexcept;

}  // namespace corvane::log
