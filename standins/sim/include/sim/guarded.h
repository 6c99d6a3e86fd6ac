#pragma once
// A callback target and the calls of it in progress: once a replacement returns, the old target
// is not running on any other thread and is not called again. A target may replace itself, or
// call the engine, from inside its own call; that call then finishes. No lock is held while the
// target runs, so that what the target does may take any lock of its own.

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace sim {

template <typename Target>
class Guarded {
  public:
    void set(Target* target) {
        std::unique_lock lock(mutex_);
        target_ = target;
        waitForOtherCalls(lock);
    }
    // Clears the target only if it is `target`; true when it was.
    bool clear(Target* target) {
        std::unique_lock lock(mutex_);
        if (target_ != target) return false;
        target_ = nullptr;
        waitForOtherCalls(lock);
        return true;
    }
    bool empty() {
        std::lock_guard lock(mutex_);
        return target_ == nullptr;
    }
    // Runs `work(target)` when there is a target. No exception of the target leaves.
    template <typename Work>
    void with(Work&& work) {
        Target* target = nullptr;
        const std::thread::id self = std::this_thread::get_id();
        {
            std::lock_guard lock(mutex_);
            if (!target_) return;
            target = target_;
            calling_.push_back(self);
        }
        try {
            work(*target);
        } catch (...) {
        }
        {
            std::lock_guard lock(mutex_);
            calling_.erase(std::find(calling_.begin(), calling_.end(), self));
        }
        ended_.notify_all();
    }

  private:
    // Waits until no other thread is in a call; this thread's own calls go on.
    void waitForOtherCalls(std::unique_lock<std::mutex>& lock) {
        const std::thread::id self = std::this_thread::get_id();
        ended_.wait(lock, [&] {
            return std::all_of(calling_.begin(), calling_.end(),
                               [&](std::thread::id id) { return id == self; });
        });
    }

    std::mutex mutex_;
    std::condition_variable ended_;
    Target* target_ = nullptr;                // guarded by mutex_
    std::vector<std::thread::id> calling_{};  // guarded by mutex_: a thread for each call in progress
};

}  // namespace sim
