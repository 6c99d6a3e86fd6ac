#pragma once
// PeriodicTimer runs a task every interval milliseconds on a thread of its own until stopped.
//
// The interval runs from the end of one run to the start of the next. `stop` waits at most 5 s in
// all for a running task; `stop`, `start` and destruction are also safe from inside the task, where
// they do not wait for it: the next `stop` (or destruction) from another thread then waits for that
// task to end, so that what the task touches may go right after it. The worker shares ownership of
// the timer's state, so a worker that is still finishing after a stop gave up waiting never touches
// a destroyed timer, and it never runs the task again once the stop has been requested.

#include <functional>
#include <memory>

class PeriodicTimer {
  public:
    PeriodicTimer();
    ~PeriodicTimer();  // stops first
    PeriodicTimer(const PeriodicTimer&) = delete;
    PeriodicTimer& operator=(const PeriodicTimer&) = delete;

    // Stops a running worker, then starts a new one. With runImmediately the task runs once at
    // once on the worker.
    void start(int intervalMs, std::function<void()> task, bool runImmediately);
    // Ends the worker, waiting at most 5 s for a running task.
    void stop();

    struct State;

  private:
    std::shared_ptr<State> m_state;
};
