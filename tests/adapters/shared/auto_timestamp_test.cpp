/*
 * Tests the timer that sends the server's time at a chosen frequency. The interval functions are
 * checked by value; sending and error reporting by calling tick() by hand under a settable clock;
 * stopping by real timer threads. The fixture's send function records each time and answers as the
 * test tells it, while the handler collects the reported errors.
 */
#include "adapters/shared/auto_timestamp.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <limits>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "support/log_capture.h"
#include "support/log_fixture.h"
#include "support/test_adapter.h"

namespace corvane::test {
namespace {

using corvane::adapters::AutoTimestamp;

class ErrorRecorder : public rtc::IRTCEngineEventHandler {
  public:
    void onError(rtc::RTC_RET_CODE code, const char* message) override {
        {
            // The lock ends before onErrorCall runs, so that the hook may call errors() without
            // locking the same mutex twice.
            std::lock_guard lock(m_mutex);
            m_errors.push_back(std::to_string(static_cast<int>(code)) + " " + message);
        }
        if (onErrorCall) {
            onErrorCall();
        }
    }
    std::vector<std::string> errors() const {
        std::lock_guard lock(m_mutex);
        return m_errors;
    }
    std::function<void()> onErrorCall;

  private:
    mutable std::mutex m_mutex;
    std::vector<std::string> m_errors;
};

class AutoTimestampTest : public LogTest {
  protected:
    void SetUp() override {
        LogTest::SetUp();
        engine.registerEventHandler(&handler);
        timestamps.setClockForTesting([this] { return nowMs.load(); });
    }
    void TearDown() override {
        // The timer stops before the handler is taken away, so no tick is left to report while the
        // fixture is being undone.
        timestamps.stop();
        engine.registerEventHandler(nullptr);
        LogTest::TearDown();
    }

    TestAdapter engine{1};
    ErrorRecorder handler;
    std::atomic<std::int64_t> nowMs{1'000'000};
    std::vector<std::uint64_t> sent;  // on the test's thread only, where tick() is called by hand
    bool sendAccepted = true;
    // Declared last and so destroyed first, while the members its callback and clock use still
    // exist.
    AutoTimestamp timestamps{engine, [this](std::uint64_t timeMs) {
                                 sent.push_back(timeMs);
                                 return sendAccepted;
                             }};
};

TEST(TimestampInterval, FollowsTheFrequencyWithItsDefaultAndItsLimits) {
    struct Case {
        float frequency;
        int intervalMs;
    };
    const float inf = std::numeric_limits<float>::infinity();
    // The interval is 1000 / frequency, cut to whole milliseconds: 0.5 gives 2000 and 30 gives 33.
    // Frequencies of 0.00001 and below, negatives included, take the default of 333, while 0.00002
    // is still computed. Above 1000 the result is cut to 0 (1000 / 1000.5 is 0.9995), and NaN
    // gives 0 as well.
    const Case cases[] = {
        {0.0F, 333},        {-5.0F, 333}, {0.00001F, 333}, {0.00002F, 50000000}, {0.5F, 2000},
        {3.0F, 333},        {30.0F, 33},  {1000.0F, 1},    {1000.5F, 0},         {2000.0F, 0},
        {std::nanf(""), 0}, {inf, 0},     {-inf, 333},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(corvane::adapters::timestampIntervalMs(c.frequency), c.intervalMs) << c.frequency;
    }
}

TEST_F(AutoTimestampTest, RefusedIntervalIsWarnedUnderTheCallersName) {
    LogCapture capture;
    EXPECT_FALSE(corvane::adapters::checkedTimestampInterval(std::nanf("")).has_value());
    // An accepted frequency must not warn, which is why one warning is expected below for the two
    // calls.
    EXPECT_EQ(corvane::adapters::checkedTimestampInterval(4.0F), 250);
    // Workers left by earlier tests may still write warnings of their own.
    std::vector<LogLine> warnings = LogCapture::lines();
    std::erase_if(warnings, [](const LogLine& line) {
        return line.level != "WARN" || line.message.find("sei interval") == std::string::npos;
    });
    ASSERT_EQ(warnings.size(), 1U);
    EXPECT_EQ(warnings[0].message, "sei interval time is error:0");
    EXPECT_TRUE(warnings[0].method.ends_with("_Test::TestBody")) << warnings[0].method;
}

TEST_F(AutoTimestampTest, TickSendsTheTimeServicesClock) {
    // The server's time 5,000,000 belongs to local time 999,000. The clock stands at 1,000,000, so
    // 1,000 ms are added and 5,001,000 is sent.
    engine.serverTimeSync().setExternal(5'000'000, 999'000);
    timestamps.tick();
    EXPECT_EQ(sent, std::vector<std::uint64_t>{5'001'000});
    EXPECT_TRUE(handler.errors().empty());
}

TEST_F(AutoTimestampTest, FailuresAreReportedAtMostOnceInTenSeconds) {
    timestamps.tick();  // no server time yet
    // Exactly 10,000 ms after the first report still counts as within the gap; one more
    // millisecond, added below, ends it.
    nowMs += 10000;
    timestamps.tick();  // within the gap
    engine.serverTimeSync().setExternal(5'000'000, nowMs);
    sendAccepted = false;
    nowMs += 1;
    timestamps.tick();  // the gap has passed: reported, with the new reason
    nowMs += 1;
    timestamps.tick();
    // The first two ticks had no server time and did not reach the send function. The last two
    // did, though only the former of them was reported.
    EXPECT_EQ(sent.size(), 2U);
    EXPECT_EQ(handler.errors(),
              (std::vector<std::string>{"16 Get server time failed", "16 send Sei Timestamp failed"}));
}

TEST_F(AutoTimestampTest, TimerMayBeStoppedFromInsideTheApplicationsOnError) {
    AutoTimestamp running(engine, [](std::uint64_t) { return true; });
    std::atomic<int> reports{0};
    handler.onErrorCall = [&] {
        ++reports;
        // Runs on the timer's own thread, so stop() must not wait there for the tick that is
        // calling it.
        running.stop();
    };
    running.start(1);  // no server time: the first tick reports
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (reports.load() == 0 && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_EQ(reports.load(), 1);
    running.start(1);  // restarts after the stop from inside the tick; reports stay within their gap
    running.stop();
    EXPECT_EQ(reports.load(), 1);
}

TEST_F(AutoTimestampTest, AStopFromInsideAnotherCallbackDoesNotWaitForATickThatWaitsToReport) {
    // The application stops the timestamps (leaves, or switches them off) from inside a callback on
    // another thread, while a failing tick waits for that callback to end so that it may report.
    AutoTimestamp running(engine, [](std::uint64_t) { return true; });
    std::atomic<bool> ticking{false};
    running.setClockForTesting([&] {
        ticking = true;
        return nowMs.load();
    });
    std::chrono::steady_clock::duration stopping{};
    std::thread callback([&] {
        engine.notify([&](rtc::IRTCEngineEventHandler&) {
            running.start(1);  // no server time: the first tick reports
            // The clock is read by the tick, so this flag shows that one is under way before
            // stop() is timed.
            while (!ticking.load()) {
                std::this_thread::yield();
            }
            const auto before = std::chrono::steady_clock::now();
            running.stop();
            stopping = std::chrono::steady_clock::now() - before;
        });
    });
    // Joined before `stopping` is read: it is a plain variable written on the other thread.
    callback.join();
    EXPECT_LT(stopping, std::chrono::seconds(1));
    EXPECT_TRUE(handler.errors().empty()) << "a tick reported after its timer had stopped";
}

}  // namespace
}  // namespace corvane::test
