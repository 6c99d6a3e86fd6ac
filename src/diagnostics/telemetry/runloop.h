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
#include <mutex>
#include <thread>

#include "common/log_site.h"
#include "diagnostics/telemetry/runloop_task.h"

namespace task {

class Runloop {
  public:
    using Task = task::Task;

    // A new loop whose worker is already running, or null when no thread could be started. The
    // caller keeps the pointer; a loop that is never stopped lives until the process ends, and a
    // stopped one frees itself.
    static Runloop* create();

    // Runs `task` now when called on the worker, else queues it and wakes the worker. Any thread.
    void post(Task task);
    // As post, but leaves an idle worker asleep: the task runs in the worker's next cycle, which the
    // next post or the end of the idle wait starts, and still in order with every other task. For
    // work that nobody waits for, so that the poster costs the same whether the worker is idle, at
    // work or stuck in a task. Any thread.
    void postQuietly(Task task);

    // Ends the worker after the cycle that it is running or about to run; tasks queued later are
    // dropped and the loop frees itself, so nobody may use it afterwards. Any thread.
    void stop();

    bool isWorkerThread() const noexcept;

  private:
    Runloop() = default;
    ~Runloop() = default;
    void run();
    // A failed task is logged under the caller's name: the post that ran it, or the worker's run.
    static void invoke(Task& task, corvane::log::Site site = LOG_SITE()) noexcept;
    void enqueue(Task task, bool wake, corvane::log::Site site = LOG_SITE());

    std::mutex m_mutex;  // guards m_queue
    std::condition_variable m_wakeUp;
    // The tasks to run, oldest first, in blocks of several tasks: a queue that grows while the
    // worker is stuck never moves what it holds.
    std::deque<Task> m_queue;
    // The worker's alone: the cycle's tasks. Kept from cycle to cycle, so that the swap hands the
    // queue back an emptied deque with its storage.
    std::deque<Task> m_batch;
    std::atomic<bool> m_stop{false};
    std::atomic<std::thread::id> m_workerId{};
};

}  // namespace task
