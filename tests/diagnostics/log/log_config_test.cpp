/*
 * Checks what happens when the log function is registered, replaced or removed, also while other
 * threads are logging and from inside the function itself. The log functions are plain function
 * pointers without captures, so they report to the tests through global atomics. Logging threads
 * drive them with LOG_INFO while registerLogFunction swaps them. The last tests look at the upload
 * buffer and the default log folder, where a line could end up besides the function.
 */
#include "diagnostics/log/log_config.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <thread>
#include <vector>

#include "common/log.h"
#include "diagnostics/log/log_sink.h"
#include "diagnostics/log/log_uploader.h"
#include "support/log_fixture.h"

namespace {

using corvane::log::logConfig;
using corvane::log::registerLogFunction;

class LogConfiguration : public corvane::test::LogTest {};

// Runs `body` on a thread and tells whether it finished within a generous bound; a deadlock fails
// the test instead of hanging it.
bool finishes(std::function<void()> body) {
    auto done = std::async(std::launch::async, std::move(body));
    return done.wait_for(std::chrono::seconds(20)) == std::future_status::ready;
}

TEST_F(LogConfiguration, KeepsTheSinkWithTheFunction) {
    registerLogFunction(&corvane::test::recordLine, 3);
    EXPECT_EQ(logConfig().logFunc.load(), &corvane::test::recordLine);
    EXPECT_EQ(logConfig().level.load(), 3);
    // The typed variable turns the function name into the pointer type that the sink is compared
    // as.
    const LogSinkFunc sink = &logMessage;
    EXPECT_EQ(logConfig().sink.load(), sink);

    registerLogFunction(nullptr, 1);
    EXPECT_EQ(logConfig().logFunc.load(), nullptr);
    EXPECT_EQ(logConfig().sink.load(), nullptr);
}

std::atomic<bool> g_firstRetired{false};
std::atomic<int> g_firstCalls{0};
std::atomic<int> g_secondCalls{0};
std::atomic<int> g_callsAfterRetirement{0};

void firstFunction(const char*) {
    ++g_firstCalls;
    // The flag is read after this pause, so a call still running when the replacement returns
    // would see it set and be counted.
    std::this_thread::yield();  // widens the window in which a replacement could overtake the call
    if (g_firstRetired.load()) {
        ++g_callsAfterRetirement;
    }
}

void secondFunction(const char*) { ++g_secondCalls; }

TEST_F(LogConfiguration, AReplacedFunctionIsNeverCalledAfterTheReplacementReturns) {
    registerLogFunction(&firstFunction, 1);
    std::atomic<bool> stop{false};
    std::vector<std::thread> loggers;
    for (int i = 0; i < 4; ++i) {
        loggers.emplace_back([&] {
            while (!stop.load()) {
                LOG_INFO << "busy";
            }
        });
    }
    // Waits until the loggers are demonstrably calling the first function, so that the replacement
    // happens under load.
    while (g_firstCalls.load() < 200) {
        std::this_thread::yield();
    }
    registerLogFunction(&secondFunction, 1);
    // Set only after registerLogFunction has returned. Set earlier, it would also count calls that
    // were still allowed to finish.
    g_firstRetired = true;
    // Two hundred calls of the second function show that lines reach it, and leave time for a late
    // call of the first to appear.
    while (g_secondCalls.load() < 200) {
        std::this_thread::yield();
    }
    stop = true;
    for (std::thread& logger : loggers) {
        logger.join();
    }
    EXPECT_EQ(g_callsAfterRetirement.load(), 0);
}

std::atomic<int> g_selfReplacements{0};

void replacesItself(const char*) {
    // fetch_add returns the old value, so only the first call replaces the function.
    if (g_selfReplacements.fetch_add(1) == 0) {
        registerLogFunction(&secondFunction, 1);
    }
}

TEST_F(LogConfiguration, AFunctionMayReplaceItselfWithoutDeadlock) {
    registerLogFunction(&replacesItself, 1);
    // The replacement runs inside the very call it replaces; waiting for that call to end would
    // never finish.
    EXPECT_TRUE(finishes([] { LOG_INFO << "replace"; }));
    EXPECT_EQ(logConfig().logFunc.load(), &secondFunction);
}

std::atomic<int> g_insideBoth{0};

void replacesAfterTheOtherThreadEntered(const char*) {
    ++g_insideBoth;
    // Holds each caller until both threads are inside the function. Each then replaces it while
    // the other's call is still running, so waiting for one another would deadlock.
    while (g_insideBoth.load() < 2) {
        std::this_thread::yield();
    }
    registerLogFunction(&secondFunction, 1);
}

TEST_F(LogConfiguration, TwoThreadsMayReplaceTheFunctionFromInsideItAtOnce) {
    registerLogFunction(&replacesAfterTheOtherThreadEntered, 1);
    EXPECT_TRUE(finishes([] {
        std::thread other([] { LOG_INFO << "one"; });
        LOG_INFO << "two";
        other.join();
    }));
}

void unregistersItself(const char*) { registerLogFunction(nullptr, 1); }

TEST_F(LogConfiguration, AFunctionThatUnregistersItselfBringsNoDestinationBack) {
    registerLogFunction(&unregistersItself, 1);
    LOG_INFO << "last line";

    // The line during which the function unregistered itself must not turn up in the upload buffer
    // or in a default log file.
    EXPECT_EQ(logConfig().logFunc.load(), nullptr);
    EXPECT_EQ(LogUploader::getInstance()->bufferedBytes(), 0U);
    EXPECT_FALSE(std::filesystem::exists(defaultLogFolder()));
}

TEST_F(LogConfiguration, UnregisteringDropsTheUploadText) {
    registerLogFunction(&corvane::test::recordLine, 1);
    LOG_INFO << "queued";
    // Without queued text the final check would prove nothing.
    ASSERT_GT(LogUploader::getInstance()->bufferedBytes(), 0U);

    registerLogFunction(nullptr, 1);
    registerLogFunction(&corvane::test::recordLine, 1);
    EXPECT_EQ(LogUploader::getInstance()->bufferedBytes(), 0U);
}

}  // namespace
