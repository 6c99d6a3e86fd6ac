// Timing of recorded-audio deliveries, on a tick count that the test moves.
#include "adapters/shared/recorded_audio_timing.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "support/log_capture.h"

namespace corvane::test {
namespace {

using corvane::adapters::RecordedAudioTiming;
using rtc::logReport::LogReporter;

std::uint32_t g_ticks = 0;
std::uint32_t ticks() { return g_ticks; }

class RecordedAudioTimingTest : public ::testing::Test {
  protected:
    // Delivers one frame whose callback takes `ms` on the tick count; its lines name this method.
    bool deliver(std::uint32_t ms, bool answer = true) {
        return m_timing.deliver(m_reporter, [&] {
            g_ticks += ms;
            return answer;
        });
    }
    static std::vector<std::string> messages() {
        std::vector<std::string> found;
        for (const LogLine& line : LogCapture::lines()) {
            found.push_back(line.message);
        }
        return found;
    }

    LogCapture m_log;
    LogReporter m_reporter{LogReporter::Options{.heartbeatIntervalMs = 0, .backlogIntervalMs = 0}};
    RecordedAudioTiming m_timing{&ticks};
};

TEST_F(RecordedAudioTimingTest, ACallbackOfMoreThanFiveMillisecondsIsSlow) {
    struct Case {
        const char* name;
        std::uint32_t start;
        std::uint32_t takes;
        bool slow;
    };
    const std::vector<Case> cases = {
        {"five", 1000, 5, false},
        {"six", 1000, 6, true},
        {"the tick count wrapped, which reads as negative", 0xFFFFFFFEU, 10, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture::clear();
        const std::uint64_t before = m_timing.slowFrames();
        g_ticks = c.start;
        deliver(c.takes);
        EXPECT_EQ(m_timing.slowFrames(), before + (c.slow ? 1 : 0));
        if (c.slow) {
            const std::vector<LogLine> lines = LogCapture::lines();
            ASSERT_EQ(lines.size(), 1U);
            EXPECT_EQ(lines[0].message, "onRecordAudioFrame process use Time:" + std::to_string(c.takes));
            EXPECT_NE(lines[0].method.find("RecordedAudioTimingTest::deliver"), std::string::npos)
                << lines[0].method;
        }
    }
}

TEST_F(RecordedAudioTimingTest, TheRateIsLoggedOnceTwoSecondsHavePassed) {
    g_ticks = 50'000;
    deliver(0);  // starts the window
    g_ticks += 1999;
    deliver(0);
    EXPECT_TRUE(messages().empty());
    g_ticks += 1;
    deliver(0);
    EXPECT_EQ(messages(),
              std::vector<std::string>{"onRecordAudioFrame fps: 1"});  // three frames in two seconds

    LogCapture::clear();
    g_ticks += 4000;
    deliver(0);
    EXPECT_EQ(messages(), std::vector<std::string>{"onRecordAudioFrame fps: 0"});  // one frame in four
}

TEST_F(RecordedAudioTimingTest, EveryDeliveryIsCountedAndAnswersTheCallbacksResult) {
    EXPECT_TRUE(deliver(0, true));
    EXPECT_FALSE(deliver(0, false));
    EXPECT_EQ(m_timing.frames(), 2U);
}

}  // namespace
}  // namespace corvane::test
