#include "common/periodic_timer.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <thread>
#include <utility>

#include "common/detached_thread.h"
#include "common/log.h"
#include "common/periodic_timer_testing.h"
#include "platform/platform.h"

namespace corvane::timer {
namespace {

constexpr std::chrono::milliseconds kStopLimit{5000};
std::atomic<std::chrono::milliseconds::rep> g_stopLimitMs{kStopLimit.count()};

}  // namespace

std::chrono::milliseconds stopLimit() noexcept {
    return std::chrono::milliseconds(g_stopLimitMs.load(std::memory_order_relaxed));
}

void setStopLimitForTesting(std::chrono::milliseconds limit) noexcept {
    g_stopLimitMs.store(limit.count(), std::memory_order_relaxed);
}

}  // namespace corvane::timer

namespace {

// One started worker: what it runs and how it is asked to end. Shared by the worker and the timer,
// so a worker that outlives a stop (or the timer) still holds valid state.
struct Run {
    Run(int intervalMs, std::function<void()> taskToRun, bool immediately)
        : interval(intervalMs), task(std::move(taskToRun)), runImmediately(immediately) {}

    const std::chrono::milliseconds interval;
    const std::function<void()> task;
    const bool runImmediately;

    std::mutex mutex;              // guards the three members below; never held while the task runs
    std::condition_variable cond;  // wakes the worker's wait on a stop, and a stop's wait on the end
    bool stopRequested = false;
    bool finished = false;
    std::thread::id worker;  // set by the worker before it runs the task
};

}  // namespace

struct PeriodicTimer::State {
    std::mutex mutex;              // guards the three members below
    std::shared_ptr<Run> current;  // the worker meant to run; null when idle
    // A worker whose own task stopped it and could not wait for itself. Its task may still be
    // running: the next stop from another thread waits for it, so that what the task touches
    // outlives it.
    std::shared_ptr<Run> ending;
    bool closed = false;  // set by the destructor: no further start

    // Asks `run` to end. Returns whether the caller should wait for it: not from its own worker.
    static bool requestStop(Run& run) {
        const std::lock_guard lock(run.mutex);
        run.stopRequested = true;
        run.cond.notify_all();
        return run.worker != std::this_thread::get_id();
    }

    static bool isOwnWorker(Run& run) {
        const std::lock_guard lock(run.mutex);
        return run.worker == std::this_thread::get_id();
    }

    static void waitForEnd(Run& run, std::chrono::steady_clock::time_point deadline) {
        std::unique_lock lock(run.mutex);
        run.cond.wait_until(lock, deadline, [&run] { return run.finished; });
    }

    // A failed task is logged under the name of the worker: the thread that start began.
    static void runTask(const Run& run, corvane::log::Site site) noexcept {
        try {
            run.task();
        } catch (const std::exception& e) {
            LOG_AT(site, corvane::log::Level::Error) << "task failed: " << e.what();
        } catch (...) {
            LOG_AT(site, corvane::log::Level::Error) << "task failed";
        }
    }

    static void work(const std::shared_ptr<Run>& shared, corvane::log::Site site) noexcept {
        Run& run = *shared;
        std::unique_lock lock(run.mutex);
        run.worker = std::this_thread::get_id();
        bool due = run.runImmediately;
        for (;;) {
            if (!due) {
                run.cond.wait_for(lock, run.interval, [&run] { return run.stopRequested; });
            }
            if (run.stopRequested) {
                break;
            }
            lock.unlock();
            runTask(run, site);
            lock.lock();
            due = false;
        }
        run.finished = true;
        run.cond.notify_all();
    }
};

PeriodicTimer::PeriodicTimer() : m_state(std::make_shared<State>()) {}

PeriodicTimer::~PeriodicTimer() {
    {
        const std::lock_guard lock(m_state->mutex);
        m_state->closed = true;
    }
    stop();
}

void PeriodicTimer::start(int intervalMs, std::function<void()> task, bool runImmediately) {
    stop();
    auto run = std::make_shared<Run>(intervalMs, std::move(task), runImmediately);
    std::shared_ptr<Run> replaced;
    {
        const std::lock_guard lock(m_state->mutex);
        if (m_state->closed) {
            return;
        }
        replaced = std::exchange(m_state->current, run);
    }
    if (replaced) {
        State::requestStop(*replaced);  // a start on another thread came between; keep one worker
    }
    try {
        corvane::platform::pinModule();  // a detached worker may still be ending when the host unloads us
        corvane::startDetachedThread([run] { State::work(run, LOG_SITE()); });
    } catch (const std::exception&) {
        // No log line here: a timer may be started under the lock that logging itself takes.
        const std::lock_guard lock(m_state->mutex);
        if (m_state->current == run) {
            m_state->current.reset();
        }
    }
}

// Writes no log line: the log uploader stops its timer under the lock that logging takes.
void PeriodicTimer::stop() {
    const auto deadline = std::chrono::steady_clock::now() + corvane::timer::stopLimit();
    std::shared_ptr<Run> run;
    std::shared_ptr<Run> ending;
    {
        const std::lock_guard lock(m_state->mutex);
        run = std::exchange(m_state->current, nullptr);
        ending = std::exchange(m_state->ending, nullptr);
    }
    // A worker cannot wait for itself: the worker calling is left for a later stop to wait for.
    std::shared_ptr<Run> own;
    if (run && !State::requestStop(*run)) {
        own = std::exchange(run, nullptr);
    }
    if (ending && State::isOwnWorker(*ending)) {
        own = std::exchange(ending, nullptr);
    }
    if (own) {
        const std::lock_guard lock(m_state->mutex);
        m_state->ending = std::move(own);
    }
    for (const std::shared_ptr<Run>& waited : {run, ending}) {
        if (waited) {
            State::waitForEnd(*waited, deadline);
        }
    }
}
