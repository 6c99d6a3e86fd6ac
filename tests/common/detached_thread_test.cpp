// Threads that nobody joins end on their own, even when they end at once: on Windows a thread that
// ended while its starter detached it could spin in its own clean-up for good, holding the loader
// lock that every other thread's start and end needs.
#include "common/detached_thread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace {

constexpr int kThreads = 2000;
constexpr auto kLimit = std::chrono::seconds(60);

TEST(DetachedThread, ThreadsThatEndAtOnceAllRunAndLetOthersStartAndEnd) {
    std::mutex mutex;
    std::condition_variable changed;
    int ran = 0;
    for (int i = 0; i < kThreads; ++i) {
        corvane::startDetachedThread([&] {
            const std::lock_guard lock(mutex);
            ++ran;
            changed.notify_all();
        });
    }
    {
        std::unique_lock lock(mutex);
        EXPECT_TRUE(changed.wait_for(lock, kLimit, [&] { return ran == kThreads; }))
            << ran << " of " << kThreads;
    }
    // A thread that hung as it ended holds the loader lock: no other thread could start or end.
    std::atomic<bool> joined{false};
    std::thread probe([&] { joined = true; });
    probe.join();
    EXPECT_TRUE(joined.load());
}

}  // namespace
