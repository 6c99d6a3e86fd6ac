/*
 * Posts append to `m_queue` under the lock; the worker swaps that queue for its drained `m_batch`
 * and runs the batch with the lock released, so a slow task never blocks a poster. `stop` only
 * raises a flag, and `run` ends by deleting the loop.
 */
#include "diagnostics/telemetry/runloop.h"

#include <chrono>
#include <exception>
#include <system_error>
#include <thread>
#include <utility>

#include "common/detached_thread.h"
#include "common/log.h"

namespace task {
namespace {

constexpr std::chrono::milliseconds kIdleWait{40};

}  // namespace

Runloop* Runloop::create() {
    auto* loop = new Runloop;
    try {
        corvane::startDetachedThread([loop] {
            // Stored before any task runs, so a post made inside a task is recognised as the
            // worker's own.
            loop->m_workerId.store(std::this_thread::get_id());
            loop->run();
        });
    } catch (const std::system_error& error) {
        LOG_ERROR << "runloop not started: " << error.what();
        delete loop;
        return nullptr;
    }
    return loop;
}

bool Runloop::isWorkerThread() const noexcept { return m_workerId.load() == std::this_thread::get_id(); }

void Runloop::post(Task task) { enqueue(std::move(task), true); }

void Runloop::postQuietly(Task task) { enqueue(std::move(task), false); }

void Runloop::enqueue(Task task, bool wake, corvane::log::Site site) {
    if (isWorkerThread()) {
        // Runs ahead of the queue: if task A posts C while B waits, C runs inside A, before B.
        invoke(task, site);
        return;
    }
    // Notified under the lock: a loop that stops frees itself only after taking the lock once more.
    const std::lock_guard lock(m_mutex);
    m_queue.push_back(std::move(task));
    if (wake) {
        m_wakeUp.notify_all();
    }
}

void Runloop::stop() {
    const std::lock_guard lock(m_mutex);
    m_stop = true;
    m_wakeUp.notify_all();
}

void Runloop::invoke(Task& task, corvane::log::Site site) noexcept {
    try {
        task();
    } catch (const std::exception& e) {
        LOG_AT(site, corvane::log::Level::Warn) << "task failed: " << e.what();
    } catch (...) {
        LOG_AT(site, corvane::log::Level::Warn) << "task failed";
    }
}

void Runloop::run() {
    while (true) {
        {
            std::unique_lock lock(m_mutex);
            // A stop raised before this point has already notified, so waiting would only delay
            // the exit.
            if (m_queue.empty() && !m_stop) {
                m_wakeUp.wait_for(lock, kIdleWait);
            }
            m_batch.swap(m_queue);
        }
        while (!m_batch.empty()) {
            invoke(m_batch.front());
            m_batch.pop_front();
        }
        // Tested after the batch, so whatever the swap took still runs.
        if (m_stop) {
            break;
        }
    }
    { const std::lock_guard lock(m_mutex); }  // a post or stop still inside the lock leaves it first
    delete this;
}

}  // namespace task
