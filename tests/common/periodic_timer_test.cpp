#include "common/periodic_timer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "common/periodic_timer_testing.h"

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// Counts the runs of a task and lets the test wait for a number of them.
class Runs {
  public:
    void add() {
        const std::lock_guard lock(m_mutex);  // notify under the lock: a waiter may destroy us next
        m_times.push_back(Clock::now());
        m_cond.notify_all();
    }
    bool waitFor(std::size_t count, std::chrono::milliseconds timeout = 10s) {
        std::unique_lock lock(m_mutex);
        return m_cond.wait_for(lock, timeout, [&] { return m_times.size() >= count; });
    }
    std::size_t count() {
        const std::lock_guard lock(m_mutex);
        return m_times.size();
    }
    std::vector<Clock::time_point> times() {
        const std::lock_guard lock(m_mutex);
        return m_times;
    }

  private:
    std::mutex m_mutex;
    std::condition_variable m_cond;
    std::vector<Clock::time_point> m_times;
};

// A flag that one thread raises and another waits for.
class Flag {
  public:
    void raise() {
        const std::lock_guard lock(m_mutex);
        m_raised = true;
        m_cond.notify_all();
    }
    bool wait(std::chrono::milliseconds timeout = 10s) {
        std::unique_lock lock(m_mutex);
        return m_cond.wait_for(lock, timeout, [&] { return m_raised; });
    }

  private:
    std::mutex m_mutex;
    std::condition_variable m_cond;
    bool m_raised = false;
};

TEST(PeriodicTimer, RunsTheTaskEveryIntervalAfterTheFirstInterval) {
    Runs runs;
    PeriodicTimer timer;
    const auto started = Clock::now();
    timer.start(
        20, [&] { runs.add(); }, false);
    ASSERT_TRUE(runs.waitFor(3));
    timer.stop();
    const auto times = runs.times();
    EXPECT_GE(times[0] - started, 20ms);
    EXPECT_GE(times[1] - times[0], 20ms);
    EXPECT_GE(times[2] - times[1], 20ms);
}

TEST(PeriodicTimer, WithRunImmediatelyRunsOnceAtOnce) {
    Runs runs;
    PeriodicTimer timer;
    timer.start(
        60'000, [&] { runs.add(); }, true);
    ASSERT_TRUE(runs.waitFor(1));
    timer.stop();
    EXPECT_EQ(runs.count(), 1U);
}

TEST(PeriodicTimer, StopOfAnIdleTimerReturnsAtOnce) {
    PeriodicTimer timer;
    timer.stop();
    timer.stop();
    Runs runs;
    timer.start(
        1, [&] { runs.add(); }, true);
    ASSERT_TRUE(runs.waitFor(1));
    timer.stop();
    timer.stop();
}

TEST(PeriodicTimer, StartingAgainReplacesTheWorkerAndTask) {
    Runs first;
    Runs second;
    PeriodicTimer timer;
    timer.start(
        1, [&] { first.add(); }, true);
    ASSERT_TRUE(first.waitFor(1));
    timer.start(
        1, [&] { second.add(); }, false);
    const std::size_t firstRuns = first.count();  // the first worker has ended when start returns
    ASSERT_TRUE(second.waitFor(5));
    timer.stop();
    EXPECT_EQ(first.count(), firstRuns);
}

TEST(PeriodicTimer, StopWaitsForARunningTask) {
    Flag running;
    Flag stopping;
    std::atomic<bool> returned{false};
    PeriodicTimer timer;
    timer.start(
        0,
        [&] {
            running.raise();
            stopping.wait();
            std::this_thread::sleep_for(20ms);  // the task's own work, while stop waits for it
            returned = true;
        },
        true);
    ASSERT_TRUE(running.wait());
    stopping.raise();
    timer.stop();
    EXPECT_TRUE(returned);
}

TEST(PeriodicTimer, StopGivesUpAfterItsLimitAndTheTaskNeverRunsAgain) {
    corvane::timer::setStopLimitForTesting(50ms);
    // Shared with the task, whose worker outlives both the timer and this test.
    auto running = std::make_shared<Flag>();
    auto release = std::make_shared<Flag>();
    auto runs = std::make_shared<Runs>();
    auto timer = std::make_unique<PeriodicTimer>();
    timer->start(
        0,
        [running, release, runs] {
            runs->add();
            running->raise();
            release->wait();
        },
        true);
    ASSERT_TRUE(running->wait());
    const auto before = Clock::now();
    timer.reset();  // stops, gives up waiting, and frees the timer under its running worker
    EXPECT_LT(Clock::now() - before, 2s);
    corvane::timer::setStopLimitForTesting(5000ms);
    release->raise();
    // A worker that ran the task again would add a run, and one that touched the freed timer
    // would be caught by the sanitizers; another timer's runs give it the time to do either.
    Runs other;
    PeriodicTimer next;
    next.start(
        1, [&] { other.add(); }, true);
    ASSERT_TRUE(other.waitFor(3));
    next.stop();
    EXPECT_EQ(runs->count(), 1U);
}

TEST(PeriodicTimer, CanBeStoppedFromItsOwnTask) {
    Runs runs;
    PeriodicTimer timer;
    timer.start(
        0,
        [&] {
            timer.stop();
            runs.add();
        },
        true);
    ASSERT_TRUE(runs.waitFor(1));
    Runs other;
    timer.start(
        1, [&] { other.add(); }, true);  // still usable afterwards
    ASSERT_TRUE(other.waitFor(1));
    timer.stop();
    EXPECT_EQ(runs.count(), 1U);
}

TEST(PeriodicTimer, AStopFromElsewhereWaitsForATaskThatStoppedItself) {
    Flag stoppedItself;
    Flag never;
    std::atomic<bool> taskEnded{false};
    PeriodicTimer timer;
    timer.start(
        0,
        [&] {
            timer.stop();
            stoppedItself.raise();
            never.wait(200ms);  // a task that goes on for a while after stopping its timer
            taskEnded = true;
        },
        true);
    ASSERT_TRUE(stoppedItself.wait());
    timer.stop();
    // Whatever the task touches may go once a stop from outside has returned.
    EXPECT_TRUE(taskEnded);
}

TEST(PeriodicTimer, CanBeRestartedFromItsOwnTask) {
    Runs first;
    Runs second;
    PeriodicTimer timer;
    timer.start(
        0,
        [&] {
            first.add();
            timer.start(
                1, [&] { second.add(); }, false);
        },
        true);
    ASSERT_TRUE(second.waitFor(3));
    timer.stop();
    EXPECT_EQ(first.count(), 1U);
}

TEST(PeriodicTimer, CanBeDeletedFromItsOwnTask) {
    Runs runs;
    auto* timer = new PeriodicTimer;
    timer->start(
        0,
        [&runs, timer] {
            delete timer;
            runs.add();
        },
        true);
    ASSERT_TRUE(runs.waitFor(1));
    Runs other;
    PeriodicTimer next;
    next.start(
        1, [&] { other.add(); }, true);
    ASSERT_TRUE(other.waitFor(3));
    EXPECT_EQ(runs.count(), 1U);
}

}  // namespace
