#include "diagnostics/telemetry/runloop.h"

#include <gtest/gtest.h>

#include <array>
#include <future>
#include <memory>
#include <stdexcept>
#include <vector>

namespace {

// A loop for one test, stopped (and so freed) when the test ends.
class RunloopTest : public ::testing::Test {
  protected:
    void TearDown() override { m_loop->stop(); }

    // Runs `task` on the worker and waits for it.
    template <typename Task>
    void runAndWait(Task task) {
        auto done = std::make_shared<std::promise<void>>();
        std::future<void> finished = done->get_future();
        m_loop->post([task, done] {
            task();
            done->set_value();
        });
        finished.wait();
    }

    task::Runloop* m_loop = task::Runloop::create();
};

TEST_F(RunloopTest, TasksFromOneThreadRunInOrderOnTheWorker) {
    std::vector<int> order;  // touched only on the worker until the wait ends
    bool onWorker = true;
    for (int i = 0; i < 3; ++i) {
        m_loop->post([&, i] {
            onWorker = onWorker && m_loop->isWorkerThread();
            order.push_back(i);
        });
    }
    runAndWait([] {});
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2}));
    EXPECT_TRUE(onWorker);
    EXPECT_FALSE(m_loop->isWorkerThread());
}

TEST_F(RunloopTest, APostFromTheWorkerRunsInsideThePost) {
    std::vector<std::string> steps;
    runAndWait([&] {
        m_loop->post([&] { steps.push_back("inner"); });
        steps.push_back("after post");
    });
    EXPECT_EQ(steps, (std::vector<std::string>{"inner", "after post"}));
}

TEST_F(RunloopTest, TasksPostedDuringACycleRunAfterIt) {
    std::promise<void> firstRunning;
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    std::vector<std::string> steps;
    m_loop->post([&] {
        firstRunning.set_value();
        released.wait();
        steps.push_back("first");
    });
    m_loop->post([&] { steps.push_back("queued with first"); });
    firstRunning.get_future().wait();
    m_loop->post([&] { steps.push_back("posted while first ran"); });
    release.set_value();
    runAndWait([] {});
    EXPECT_EQ(steps, (std::vector<std::string>{"first", "queued with first", "posted while first ran"}));
}

TEST_F(RunloopTest, ATaskThatThrowsDoesNotStopTheLoop) {
    bool ranAfter = false;
    m_loop->post([] { throw std::runtime_error("broken task"); });
    runAndWait([&] { ranAfter = true; });
    EXPECT_TRUE(ranAfter);
}

TEST_F(RunloopTest, QuietTasksRunInOrderWithTheOthersAndWithoutAnyPostAfterThem) {
    std::vector<int> order;  // touched only on the worker until the waits end
    m_loop->postQuietly([&] { order.push_back(0); });
    m_loop->post([&] { order.push_back(1); });
    m_loop->postQuietly([&] { order.push_back(2); });
    runAndWait([&] { order.push_back(3); });
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3}));

    // Nothing wakes the worker for this one: it runs when the idle wait ends.
    std::promise<void> ran;
    m_loop->postQuietly([&] { ran.set_value(); });
    ran.get_future().wait();
}

TEST(RunloopTask, TasksKeptInPlaceOrOnTheHeapRunAndFreeWhatTheyHold) {
    auto held = std::make_shared<int>(0);
    std::array<char, 2 * task::Task::kInlineSize> large{};
    task::Task small([held] { ++*held; });
    task::Task big([held, large] { *held += 1 + large[0]; });
    task::Task moveOnly([owned = std::make_unique<int>(5), held] { *held += *owned; });
    EXPECT_EQ(held.use_count(), 4);

    task::Task moved(std::move(big));
    small();
    moved();
    moveOnly();
    EXPECT_EQ(*held, 7);
    small.reset();
    moved = task::Task();
    moveOnly.reset();
    EXPECT_EQ(held.use_count(), 1);
}

}  // namespace
