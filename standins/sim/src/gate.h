#pragma once
// The targets a thread calls out to (event handlers, the frame sink), with the promise that a
// replaced target is not called once the replacement returns, and without holding a lock while the
// target runs.

#include <condition_variable>
#include <mutex>
#include <thread>
#include <utility>

namespace sim {

template <typename Targets>
class Gate {
  public:
    // Calls `call(target)` for the target that `pick(targets)` finds, if any. Exceptions from the
    // target stop here.
    template <typename Pick, typename Call>
    void pass(Pick pick, Call call) {
        decltype(pick(targets_)) target{};
        {
            std::lock_guard lock(mutex_);
            target = pick(targets_);
            if (!target) return;
            ++inside_;
            caller_ = std::this_thread::get_id();
        }
        try {
            call(target);
        } catch (...) {
        }
        {
            std::lock_guard lock(mutex_);
            --inside_;
        }
        quiet_.notify_all();
    }

    // Applies `change` to the targets, then waits out a call in progress, unless it is this thread's.
    // What `change` returns is destroyed after the lock is let go.
    template <typename Change>
    void change(Change change) {
        std::unique_lock lock(mutex_);
        [[maybe_unused]] auto replaced = change(targets_);
        if (caller_ != std::this_thread::get_id()) quiet_.wait(lock, [&] { return inside_ == 0; });
        lock.unlock();
    }

    // What `look(targets)` says, under the lock.
    template <typename Look>
    auto inspect(Look look) {
        std::lock_guard lock(mutex_);
        return look(targets_);
    }

  private:
    std::mutex mutex_;
    std::condition_variable quiet_;
    Targets targets_{};       // guarded by mutex_
    int inside_ = 0;          // calls in progress; guarded by mutex_
    std::thread::id caller_;  // the thread of the latest call; guarded by mutex_
};

}  // namespace sim
