#pragma once
// A first-in, first-out task queue served by one detached worker thread of its own.
//
// A post made on the worker runs the task at once, inside the post; any other post queues it, and
// the worker runs the whole queue in order, waiting 40 ms at a time while it is idle. Tasks posted
// from one thread run in the order of posting, never twice and never two at once. An exception that
// a task throws is caught and logged around that task alone.

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace task {

class Runloop {
public:
    using Task = std::function<void()>;

    // A new loop whose worker is already running. The caller keeps the pointer; a loop that is
    // never stopped lives until the process ends, and a stopped one frees itself.
    static Runloop* create();

    // Runs `task` now when called on the worker, else queues it. Any thread.
    void post(Task task);

    // Ends the worker after the cycle that it is running or about to run; tasks queued later are
    // dropped and the loop frees itself, so nobody may use it afterwards. Any thread.
    void stop();

    bool isWorkerThread() const noexcept;

private:
    Runloop() = default;
    ~Runloop() = default;
    void run();
    static void invoke(const Task& task) noexcept;

    std::mutex m_mutex;  // guards m_queue
    std::condition_variable m_wakeUp;
    std::deque<Task> m_queue;
    std::atomic<bool> m_stop{false};
    std::atomic<std::thread::id> m_workerId{};
};

}  // namespace task
