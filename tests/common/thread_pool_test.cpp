#include "common/thread_pool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using namespace std::chrono_literals;

// A gate that tasks wait at until the test opens it.
class Gate {
  public:
    void open() {
        {
            const std::lock_guard lock(m_mutex);
            m_open = true;
        }
        m_cond.notify_all();
    }
    void wait() {
        std::unique_lock lock(m_mutex);
        m_cond.wait(lock, [this] { return m_open; });
    }

  private:
    std::mutex m_mutex;
    std::condition_variable m_cond;
    bool m_open = false;
};

TEST(ThreadPool, ReturnsEachResultThroughItsFuture) {
    rtc::ThreadPool pool(5);
    auto sum = pool.enqueue([](int a, int b) { return a + b; }, 2, 3);
    auto moved = pool.enqueue([](std::unique_ptr<int> p) { return *p; }, std::make_unique<int>(7));
    EXPECT_EQ(sum.get(), 5);
    EXPECT_EQ(moved.get(), 7);
}

TEST(ThreadPool, RunsAsManyTasksAtOnceAsItHasWorkers) {
    constexpr int kWorkers = 5;
    rtc::ThreadPool pool(kWorkers);
    Gate gate;
    std::mutex mutex;
    std::condition_variable changed;
    std::vector<int> started;
    int running = 0;
    int mostRunning = 0;
    std::vector<std::future<void>> done;
    for (int i = 0; i < 10; ++i) {
        done.push_back(pool.enqueue([&, i] {
            {
                const std::lock_guard lock(mutex);
                started.push_back(i);
                mostRunning = std::max(mostRunning, ++running);
            }
            changed.notify_all();
            if (i < kWorkers) {
                gate.wait();
            }
            const std::lock_guard lock(mutex);
            --running;
        }));
    }
    {
        std::unique_lock lock(mutex);
        ASSERT_TRUE(changed.wait_for(lock, 10s, [&] { return started.size() == kWorkers; }));
    }
    gate.open();
    for (auto& future : done) {
        future.get();
    }
    EXPECT_EQ(mostRunning, kWorkers);
    // The first five start together, in any order; the rest only after them.
    std::vector<int> firstFive(started.begin(), started.begin() + kWorkers);
    std::sort(firstFive.begin(), firstFive.end());
    EXPECT_EQ(firstFive, (std::vector<int>{0, 1, 2, 3, 4}));
}

TEST(ThreadPool, RunsTasksInQueueOrder) {
    std::vector<int> order;
    {
        rtc::ThreadPool pool(1);
        for (int i = 0; i < 10; ++i) {
            pool.enqueue([&order, i] { order.push_back(i); });
        }
    }
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
}

TEST(ThreadPool, KeepsATasksExceptionInItsFutureAndServesOn) {
    rtc::ThreadPool pool(1);
    auto failing = pool.enqueue([]() -> int { throw std::logic_error("broken"); });
    auto next = pool.enqueue([] { return 1; });
    EXPECT_THROW(failing.get(), std::logic_error);
    EXPECT_EQ(next.get(), 1);
}

TEST(ThreadPool, RunsEveryQueuedTaskBeforeItsDestructorReturns) {
    std::atomic<int> ran{0};
    Gate gate;
    {
        rtc::ThreadPool pool(1);
        pool.enqueue([&] { gate.wait(); });
        for (int i = 0; i < 10; ++i) {
            pool.enqueue([&] { ++ran; });
        }
        gate.open();
    }
    EXPECT_EQ(ran, 10);
}

TEST(ThreadPool, RefusesTasksOnceItIsBeingDestroyed) {
    std::string refusal;
    std::atomic<bool> destroying{false};
    {
        auto pool = std::make_unique<rtc::ThreadPool>(2);
        rtc::ThreadPool* const raw = pool.get();
        pool->enqueue([&, raw] {
            while (!destroying) {
                std::this_thread::yield();
            }
            for (;;) {
                try {
                    raw->enqueue([] {});
                } catch (const std::runtime_error& e) {
                    refusal = e.what();
                    return;
                }
            }
        });
        destroying = true;
        pool.reset();
    }
    EXPECT_EQ(refusal, "enqueue on stopped ThreadPool");
}

}  // namespace
