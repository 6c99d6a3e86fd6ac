#pragma once
// Starting a thread that nobody joins.

#include <future>
#include <thread>
#include <utility>

namespace corvane {

// Runs `task` on a new thread that is detached before the task begins. The thread waits for its
// own detachment: one that ends while it is being detached has its record freed by the MinGW-w64
// thread library as it ends, and then spins for good in its own clean-up. Throws std::system_error
// when no thread can be started.
template <typename Task>
void startDetachedThread(Task&& task) {
    std::promise<void> detached;
    std::thread worker([ready = detached.get_future(), task = std::forward<Task>(task)]() mutable {
        ready.wait();
        task();
    });
    worker.detach();
    detached.set_value();
}

}  // namespace corvane
