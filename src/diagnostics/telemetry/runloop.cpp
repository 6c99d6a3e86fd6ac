#include "diagnostics/telemetry/runloop.h"

#include <chrono>
#include <exception>
#include <utility>

#include "common/log.h"

namespace task {
namespace {

constexpr std::chrono::milliseconds kIdleWait{40};

}  // namespace

Runloop* Runloop::create() {
    auto* loop = new Runloop;
    std::thread worker([loop] { loop->run(); });
    loop->m_workerId.store(worker.get_id());
    worker.detach();
    return loop;
}

bool Runloop::isWorkerThread() const noexcept { return m_workerId.load() == std::this_thread::get_id(); }

void Runloop::post(Task task) {
    if (isWorkerThread()) {
        invoke(task);
        return;
    }
    // Notified under the lock: a loop that stops frees itself only after taking the lock once more.
    const std::lock_guard lock(m_mutex);
    m_queue.push_back(std::move(task));
    m_wakeUp.notify_all();
}

void Runloop::stop() {
    const std::lock_guard lock(m_mutex);
    m_stop = true;
    m_wakeUp.notify_all();
}

void Runloop::invoke(const Task& task) noexcept {
    try {
        task();
    } catch (const std::exception& e) {
        LOG_WARN << "task failed: " << e.what();
    } catch (...) {
        LOG_WARN << "task failed";
    }
}

void Runloop::run() {
    while (true) {
        std::deque<Task> batch;
        {
            std::unique_lock lock(m_mutex);
            if (m_queue.empty() && !m_stop) {
                m_wakeUp.wait_for(lock, kIdleWait);
            }
            batch.swap(m_queue);
        }
        while (!batch.empty()) {
            invoke(batch.front());
            batch.pop_front();
        }
        if (m_stop) {
            break;
        }
    }
    { const std::lock_guard lock(m_mutex); }  // a post or stop still inside the lock leaves it first
    delete this;
}

}  // namespace task
