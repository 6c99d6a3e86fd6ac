#include "worker.h"

#include <utility>

namespace sim {

namespace {
// A thread that fell this far behind does not try to catch up.
constexpr int kMaxLagSteps = 10;

// No exception leaves a thread of ours; a failing job is dropped.
void runGuarded(const Worker::Job& job) {
    try {
        job();
    } catch (...) {
    }
}
}  // namespace

void Worker::start(Job step) {
    {
        std::lock_guard lock(shared_->mutex);
        shared_->step = std::move(step);
    }
    thread_ = std::thread([shared = shared_] { run(shared); });
}

bool Worker::post(Job job) {
    {
        std::lock_guard lock(shared_->mutex);
        if (shared_->stopping) return false;
        shared_->jobs.push_back(std::move(job));
    }
    shared_->wake.notify_one();
    return true;
}

void Worker::stop() {
    std::deque<Job> dropped;
    Job step;
    {
        std::lock_guard lock(shared_->mutex);
        shared_->stopping = true;
        dropped.swap(shared_->jobs);
        if (!shared_->busy) step = std::move(shared_->step);
    }
    shared_->wake.notify_all();
    shared_->idle.notify_all();
    if (!thread_.joinable()) return;
    if (thread_.get_id() == std::this_thread::get_id()) {
        thread_.detach();
    } else {
        thread_.join();
    }
}

bool Worker::onThread() const {
    std::lock_guard lock(shared_->mutex);
    return shared_->thread == std::this_thread::get_id();
}

void Worker::setManual(bool manual) {
    {
        std::lock_guard lock(shared_->mutex);
        shared_->manual = manual;
    }
    shared_->wake.notify_all();
}

void Worker::addTicks(int steps) {
    if (steps <= 0) return;
    {
        std::lock_guard lock(shared_->mutex);
        shared_->ticks += steps;
    }
    shared_->wake.notify_all();
}

void Worker::waitIdle() {
    std::unique_lock lock(shared_->mutex);
    if (shared_->thread == std::this_thread::get_id()) return;
    shared_->idle.wait(lock, [&] { return shared_->quiet(); });
}

// Picks the next thing to run: a queued job first, then a due step. Waits while there is neither.
// False when the worker stops.
bool Worker::next(Shared& shared, std::unique_lock<std::mutex>& lock,
                  std::chrono::steady_clock::time_point& due, Job& job) {
    for (;;) {
        if (shared.stopping) return false;
        if (!shared.jobs.empty()) {
            job = std::move(shared.jobs.front());
            shared.jobs.pop_front();
            return true;
        }
        if (shared.step && shared.manual && shared.ticks > 0) {
            --shared.ticks;
            return true;
        }
        if (shared.step && !shared.manual) {
            auto now = std::chrono::steady_clock::now();
            if (now >= due) {
                due = now - due > kMaxLagSteps * kStep ? now + kStep : due + kStep;
                return true;
            }
        }
        shared.idle.notify_all();
        if (shared.step && !shared.manual) {
            shared.wake.wait_until(lock, due);
        } else {
            shared.wake.wait(lock);
        }
    }
}

void Worker::run(const std::shared_ptr<Shared>& shared) {
    std::unique_lock lock(shared->mutex);
    shared->thread = std::this_thread::get_id();
    auto due = std::chrono::steady_clock::now();
    for (;;) {
        Job job;
        if (!next(*shared, lock, due, job)) break;
        shared->busy = true;
        lock.unlock();
        // The step stays put while busy: stop leaves it to this thread.
        if (job) {
            runGuarded(job);
        } else {
            runGuarded(shared->step);
        }
        job = nullptr;  // what a job holds is let go outside the lock
        lock.lock();
        shared->busy = false;
    }
    shared->step = nullptr;
    shared->idle.notify_all();
}

}  // namespace sim
