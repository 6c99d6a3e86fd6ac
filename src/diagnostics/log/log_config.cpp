#include "diagnostics/log/log_config.h"

#include "diagnostics/log/log_sink.h"

namespace corvane::log {
namespace {

LogConfig& config() noexcept {
    static LogConfig* const instance = new LogConfig;  // read by every logging thread until the process ends
    return *instance;
}

}  // namespace

const LogConfig& logConfig() noexcept { return config(); }

void registerLogFunction(LogFunc logFunc, int level) noexcept {
    LogConfig& c = config();
    c.level.store(level, std::memory_order_seq_cst);
    const LogSinkFunc sink = &logMessage;
    c.sink.store(logFunc != nullptr ? sink : nullptr, std::memory_order_seq_cst);
    c.logFunc.store(logFunc, std::memory_order_seq_cst);
}

}  // namespace corvane::log
