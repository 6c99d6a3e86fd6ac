#pragma once
// A callback target and its lock as one type. The lock is held across the call, so that once a
// replacement returns the old target is not running and is never called again; it is recursive so
// that a target may replace itself from inside its own call.

#include <mutex>

namespace kestova {

template <typename Target>
class Guarded {
  public:
    void set(Target* target) {
        std::lock_guard lock(mutex_);
        target_ = target;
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

}  // namespace kestova
