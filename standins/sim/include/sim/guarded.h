#pragma once
// A callback target with the lock that is held across every call of it: once a replacement
// returns, the old target is not running and is not called again. The lock is recursive, so that
// a target may replace itself, or call the engine, from inside its own call.

#include <mutex>

namespace sim {

template <typename Target>
class Guarded {
  public:
    void set(Target* target) {
        std::lock_guard lock(mutex_);
        target_ = target;
    }
    // Clears the target only if it is `target`; true when it was.
    bool clear(Target* target) {
        std::lock_guard lock(mutex_);
        if (target_ != target) return false;
        target_ = nullptr;
        return true;
    }
    bool empty() {
        std::lock_guard lock(mutex_);
        return target_ == nullptr;
    }
    // Runs `work(target)` when there is a target. No exception of the target leaves.
    template <typename Work>
    void with(Work&& work) {
        std::lock_guard lock(mutex_);
        if (!target_) return;
        try {
            work(*target_);
        } catch (...) {
        }
    }

  private:
    std::recursive_mutex mutex_;
    Target* target_ = nullptr;  // guarded by mutex_
};

}  // namespace sim
