#include "diagnostics/log/log_config.h"

#include <chrono>
#include <cstddef>
#include <mutex>
#include <new>
#include <thread>

#include "diagnostics/log/log_file_writer.h"
#include "diagnostics/log/log_sink.h"
#include "diagnostics/log/log_uploader.h"

namespace corvane::log {
namespace {

// Uses of the log function are counted under one of two epochs. A registration flips the epoch and
// waits for the retired one's count to drain, twice, so that the lines that keep coming in on the
// new epoch cannot hold it off.
struct alignas(64) UseCount {
    std::atomic<int> value{0};
};

struct State {
    LogConfig config;
    std::atomic<int> epoch{0};
    UseCount uses[2];
    std::mutex registration;  // one registration at a time
};

State& state() noexcept {
    // Never destroyed: every logging thread reads it until the process ends. Made in place, so that
    // the first log line has no allocation to fail.
    alignas(State) static std::byte storage[sizeof(State)];
    static State* const instance = ::new (static_cast<void*>(storage)) State;
    return *instance;
}

// The uses that this thread holds in each epoch: one per line it is delivering, more when a log
// function logs.
thread_local int t_uses[2] = {0, 0};

// A thread that registers from inside a log function stops counting its own uses while it waits, so
// that it never waits for itself, nor for another thread that registers from inside its function.
class SetOwnUsesAside {
  public:
    SetOwnUsesAside() noexcept {
        for (int epoch = 0; epoch < 2; ++epoch) {
            state().uses[epoch].value.fetch_sub(t_uses[epoch], std::memory_order_seq_cst);
        }
    }
    ~SetOwnUsesAside() {
        for (int epoch = 0; epoch < 2; ++epoch) {
            state().uses[epoch].value.fetch_add(t_uses[epoch], std::memory_order_seq_cst);
        }
    }
    SetOwnUsesAside(const SetOwnUsesAside&) = delete;
    SetOwnUsesAside& operator=(const SetOwnUsesAside&) = delete;
};

void waitUntilUnused(const std::atomic<int>& uses) noexcept {
    for (int round = 0; uses.load(std::memory_order_seq_cst) > 0; ++round) {
        if (round < 64) {
            std::this_thread::yield();
        } else {
            std::this_thread::sleep_for(std::chrono::microseconds(100));
        }
    }
}

// Returns once every use that began before the caller stored a new function has ended.
void waitForEarlierUses(State& s) noexcept {
    for (int round = 0; round < 2; ++round) {
        const int retired = s.epoch.load(std::memory_order_seq_cst);
        s.epoch.store(retired ^ 1, std::memory_order_seq_cst);
        waitUntilUnused(s.uses[retired].value);
    }
}

void storeConfiguration(LogFunc logFunc, int level, bool closeDestinations) noexcept {
    State& s = state();
    const SetOwnUsesAside aside;
    try {
        const std::lock_guard lock(s.registration);
        // The level goes first: a line that sees the new function sees its level.
        s.config.level.store(level, std::memory_order_seq_cst);
        const LogSinkFunc sink = &logMessage;
        s.config.sink.store(logFunc != nullptr ? sink : nullptr, std::memory_order_seq_cst);
        const LogFunc replaced = s.config.logFunc.exchange(logFunc, std::memory_order_seq_cst);
        if (replaced != nullptr && replaced != logFunc) {
            waitForEarlierUses(s);
        }
        if (logFunc == nullptr && closeDestinations) {
            destroyLogUploader();
            destroyLogFileWriter();
        }
    } catch (...) {
        // Only the lock can throw; without it the registration cannot be made.
    }
}

}  // namespace

const LogConfig& logConfig() noexcept { return state().config; }

void registerLogFunction(LogFunc logFunc, int level) noexcept { storeConfiguration(logFunc, level, true); }

void resetLogConfiguration() noexcept { storeConfiguration(nullptr, 1, false); }

LogFunctionUse::LogFunctionUse() noexcept {
    State& s = state();
    m_epoch = s.epoch.load(std::memory_order_seq_cst);
    ++t_uses[m_epoch];
    s.uses[m_epoch].value.fetch_add(1, std::memory_order_seq_cst);
    // Read after the use is counted: a registration that has not seen the count has stored its
    // function before this read.
    m_function = s.config.logFunc.load(std::memory_order_seq_cst);
}

LogFunctionUse::~LogFunctionUse() {
    state().uses[m_epoch].value.fetch_sub(1, std::memory_order_release);
    --t_uses[m_epoch];
}

}  // namespace corvane::log
