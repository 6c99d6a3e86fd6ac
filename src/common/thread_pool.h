#pragma once
// A fixed set of worker threads that run queued tasks in arrival order.

#include <condition_variable>
#include <cstddef>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <queue>
#include <stdexcept>
#include <thread>
#include <type_traits>
#include <utility>
#include <vector>

namespace rtc {

class ThreadPool {
  public:
    // Starts `threads` workers. Throws std::system_error when a thread cannot be started.
    explicit ThreadPool(std::size_t threads) {
        try {
            m_workers.reserve(threads);
            for (std::size_t i = 0; i < threads; ++i) {
                m_workers.emplace_back([this] { work(); });
            }
        } catch (...) {
            stopAndJoin();
            throw;
        }
    }

    // Runs every task still queued, then joins the workers. Must not run on a worker of this pool.
    ~ThreadPool() { stopAndJoin(); }

    ThreadPool(const ThreadPool&) = delete;
    ThreadPool& operator=(const ThreadPool&) = delete;

    // Queues `f(args...)` and returns the future of its result; an exception thrown by the task is
    // stored in the future. Throws std::runtime_error once the pool is being destroyed.
    template <typename F, typename... Args>
    auto enqueue(F&& f, Args&&... args)
        -> std::future<std::invoke_result_t<std::decay_t<F>, std::decay_t<Args>...>> {
        using Result = std::invoke_result_t<std::decay_t<F>, std::decay_t<Args>...>;
        auto task = std::make_shared<std::packaged_task<Result()>>(
            [f = std::forward<F>(f), ... args = std::forward<Args>(args)]() mutable {
                return std::invoke(std::move(f), std::move(args)...);
            });
        std::future<Result> result = task->get_future();
        {
            const std::lock_guard lock(m_queueMutex);
            if (m_stopping) {
                throw std::runtime_error("enqueue on stopped ThreadPool");
            }
            m_taskQueue.emplace([task] { (*task)(); });
        }
        m_wakeCond.notify_one();
        return result;
    }

  private:
    void stopAndJoin() noexcept {
        {
            const std::lock_guard lock(m_queueMutex);
            m_stopping = true;
        }
        m_wakeCond.notify_all();
        for (std::thread& worker : m_workers) {
            worker.join();
        }
    }

    void work() {
        for (;;) {
            std::function<void()> task;
            {
                std::unique_lock lock(m_queueMutex);
                m_wakeCond.wait(lock, [this] { return m_stopping || !m_taskQueue.empty(); });
                if (m_taskQueue.empty()) {
                    return;  // stopping, and nothing is left to run
                }
                task = std::move(m_taskQueue.front());
                m_taskQueue.pop();
            }
            task();  // a packaged task: it keeps any exception for its future
        }
    }

    std::vector<std::thread> m_workers;
    std::queue<std::function<void()>> m_taskQueue;  // guarded by m_queueMutex
    std::mutex m_queueMutex;
    std::condition_variable m_wakeCond;
    bool m_stopping = false;  // guarded by m_queueMutex
};

}  // namespace rtc
