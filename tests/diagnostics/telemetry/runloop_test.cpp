#include "diagnostics/telemetry/runloop.h"

#include <gtest/gtest.h>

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

}  // namespace
