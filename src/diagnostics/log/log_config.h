#pragma once
// The log configuration: the application's log function and minimum level, read by the log sink for
// every line. It lives with the sink for the whole process, so that logging never depends on the
// facade: the facade writes it through registerLogFunction and resets it when it is destroyed.

#include <atomic>

// The application's log function: receives each complete line, "\n" included, on the logging thread.
using LogFunc = void (*)(const char* line);
// The library's own sink (logMessage), handed to an adapter in place of the application's function.
using LogSinkFunc = void (*)(const char* line, int level);

struct LogConfig {
    std::atomic<LogFunc> logFunc{nullptr};   // null: lines go to standard output only
    std::atomic<int> level{1};               // minimum level of the lines given to logFunc (1 to 3)
    std::atomic<LogSinkFunc> sink{nullptr};  // logMessage while logFunc is set, else null
};

namespace corvane::log {

// The process-wide configuration; never destroyed. Written only by registerLogFunction.
const LogConfig& logConfig() noexcept;

// Sets the application's log function and minimum level, with the sink when the function is set.
// A null function also destroys the log uploader and then the log-file writer.
//
// Returns once no thread is inside a function that this call replaced, so a replaced function is never
// called afterwards; a log function may itself call this without waiting for its own call. Any thread.
void registerLogFunction(LogFunc logFunc, int level) noexcept;

// Back to the start-up configuration (no function, level 1) with the same wait, but leaving the log
// uploader and the log-file writer as they are: a facade that never had an adapter goes this way.
void resetLogConfiguration() noexcept;

// Holds the current log function for the duration of one line: registerLogFunction waits for every
// holder of a function that it replaced. Used by the sink only.
class LogFunctionUse {
  public:
    LogFunctionUse() noexcept;
    ~LogFunctionUse();
    LogFunctionUse(const LogFunctionUse&) = delete;
    LogFunctionUse& operator=(const LogFunctionUse&) = delete;

    LogFunc function() const noexcept { return m_function; }

  private:
    int m_epoch;
    LogFunc m_function;
};

}  // namespace corvane::log
