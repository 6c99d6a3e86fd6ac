#pragma once
// A thread of an engine: it runs posted jobs in order and, for the media thread, a step every
// 10 ms of media time, either in real time or, under the manual clock, once per tick.
//
// Stopping drops what is queued; once `stop` returns no job or step runs again. A stop made on the
// worker's own thread cannot wait for itself, so the thread is let go and ends after the current job.

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

namespace sim {

class Worker {
  public:
    using Job = std::function<void()>;

    Worker() = default;
    ~Worker() { stop(); }
    Worker(const Worker&) = delete;
    Worker& operator=(const Worker&) = delete;

    // Starts the thread; `step`, when given, is run on every step of the clock.
    void start(Job step);
    // False once stopped.
    bool post(Job job);
    void stop();
    bool onThread() const;

    void setManual(bool manual);
    void addTicks(int steps);
    // Returns once no job is queued or running and, under the manual clock, every tick has run.
    void waitIdle();

    static constexpr std::chrono::milliseconds kStep{10};

  private:
    struct Shared {
        std::mutex mutex;
        std::condition_variable wake;
        std::condition_variable idle;
        // Guarded by mutex: the queue and the thread's state.
        std::deque<Job> jobs;
        Job step;
        bool stopping = false;
        bool busy = false;
        bool manual = false;
        int ticks = 0;
        std::thread::id thread;

        bool quiet() const { return stopping || (jobs.empty() && !busy && (!step || !manual || ticks == 0)); }
    };

    static void run(const std::shared_ptr<Shared>& shared);
    static bool next(Shared& shared, std::unique_lock<std::mutex>& lock,
                     std::chrono::steady_clock::time_point& due, Job& job);

    std::shared_ptr<Shared> shared_ = std::make_shared<Shared>();
    std::thread thread_;
};

}  // namespace sim
