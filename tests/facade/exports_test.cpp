// The exported entry points: the process-wide facade and the log registration.
#include <gtest/gtest.h>

#include "corvane/engine.h"
#include "diagnostics/log/log_config.h"
#include "support/log_capture.h"
#include "support/log_fixture.h"

namespace corvane::test {
namespace {

using corvane::log::logConfig;

class Exports : public LogTest {
  protected:
    void SetUp() override {
        LogTest::SetUp();
        releaseRtcEngineInstance();
    }
    void TearDown() override {
        releaseRtcEngineInstance();
        LogTest::TearDown();
    }
};

TEST_F(Exports, EveryCallReturnsTheSameEngineUntilItIsReleased) {
    rtc::IRTCEngine* first = getRtcEngineInstance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(getRtcEngineInstance(), first);

    ::registerLogFunc(LogCapture::function(), rtc::RTC_LOG_INFO);
    releaseRtcEngineInstance();

    rtc::IRTCEngine* next = getRtcEngineInstance();
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->getEngineType(), -1);
    EXPECT_EQ(logConfig().logFunc.load(), nullptr);
}

TEST_F(Exports, ReleaseLogsItsLineAlsoWithoutAnEngine) {
    const LogCapture capture;
    releaseRtcEngineInstance();
    releaseRtcEngineInstance();
    const std::vector<LogLine> lines = LogCapture::linesOf("releaseRtcEngineInstance");
    ASSERT_EQ(lines.size(), 2U);
    EXPECT_EQ(lines[0].level, "INFO");
    EXPECT_EQ(lines[0].message, "releaseRtcEngineInstance");
}

TEST_F(Exports, RegisteringTheLogFunctionFirstMakesTheEngineAndFiltersByLevel) {
    ::registerLogFunc(LogCapture::function(), rtc::RTC_LOG_WARN);
    EXPECT_EQ(logConfig().logFunc.load(), LogCapture::function());

    rtc::IRTCEngine* engine = getRtcEngineInstance();
    engine->enableLocalVideo(true);  // an INFO entry line and a WARN line
    const std::vector<LogLine> lines = LogCapture::linesOf("rtc::RTCEngine::enableLocalVideo");
    ASSERT_EQ(lines.size(), 1U);
    EXPECT_EQ(lines[0].level, "WARN");

    ::registerLogFunc(nullptr, rtc::RTC_LOG_INFO);
    EXPECT_EQ(logConfig().sink.load(), nullptr);
}

}  // namespace
}  // namespace corvane::test
