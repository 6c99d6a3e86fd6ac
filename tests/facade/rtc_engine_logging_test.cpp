// The facade's side of the log configuration: what it writes, what it hands its adapter, and what
// it resets when it goes.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "common/log.h"
#include "diagnostics/log/log_config.h"
#include "diagnostics/log/log_sink.h"
#include "diagnostics/log/log_uploader.h"
#include "facade/rtc_engine.h"
#include "support/log_capture.h"
#include "support/log_fixture.h"
#include "support/recording_adapter.h"

namespace corvane::test {
namespace {

using corvane::log::logConfig;
using testing::AllOf;
using testing::InSequence;
using testing::Ne;
using testing::NotNull;

using Adapter = testing::StrictMock<RecordingAdapter>;

class FacadeLogging : public LogTest {};

TEST_F(FacadeLogging, GivesTheAdapterTheLibrarySinkNeverTheApplicationFunction) {
    rtc::RTCEngine engine;
    Adapter& adapter = installRecordingAdapter(engine);
    const LogSinkFunc sink = &logMessage;
    const rtc::LogFunc function = LogCapture::function();
    {
        const InSequence inOrder;
        EXPECT_CALL(adapter, registerLogFunc(AllOf(NotNull(), Ne(function)), rtc::RTC_LOG_WARN));
        EXPECT_CALL(adapter, registerLogFunc(nullptr, rtc::RTC_LOG_INFO));
    }

    engine.registerLogFunc(function, rtc::RTC_LOG_WARN);
    EXPECT_EQ(logConfig().logFunc.load(), function);
    EXPECT_EQ(logConfig().level.load(), 2);
    EXPECT_EQ(logConfig().sink.load(), sink);
    LOG_WARN << "queued for upload";
    ASSERT_GT(LogUploader::getInstance()->bufferedBytes(), 0U);

    engine.registerLogFunc(nullptr, rtc::RTC_LOG_INFO);
    EXPECT_EQ(logConfig().sink.load(), nullptr);
    EXPECT_EQ(LogUploader::getInstance()->bufferedBytes(), 0U);
    EXPECT_TRUE(LogCapture::linesOf("rtc::RTCEngine::registerLogFunc").empty());
}

TEST_F(FacadeLogging, WithoutAnAdapterGoesResettingTheLogConfigurationAndKeepingItsDestinations) {
    {
        rtc::RTCEngine engine;
        engine.registerLogFunc(LogCapture::function(), rtc::RTC_LOG_ERROR);
        LOG_ERROR << "kept for upload";
        ASSERT_GT(LogUploader::getInstance()->bufferedBytes(), 0U);
    }
    EXPECT_EQ(logConfig().logFunc.load(), nullptr);
    EXPECT_EQ(logConfig().level.load(), 1);
    EXPECT_EQ(logConfig().sink.load(), nullptr);
    EXPECT_GT(LogUploader::getInstance()->bufferedBytes(), 0U);
    EXPECT_TRUE(LogCapture::linesOf("rtc::RTCEngine::~RTCEngine").empty());
}

TEST_F(FacadeLogging, LeavesALogFunctionThatItDidNotRegister) {
    const LogCapture capture;
    { const rtc::RTCEngine engine; }
    EXPECT_EQ(logConfig().logFunc.load(), LogCapture::function());
}

// The log sink never reaches the facade, so lines may be written while facades come and go.
TEST_F(FacadeLogging, LinesOnOtherThreadsOutliveFacadesThatComeAndGo) {
    std::atomic<bool> stop{false};
    std::thread logger([&] {
        while (!stop.load()) {
            LOG_INFO << "busy";
        }
    });
    for (int round = 0; round < 50; ++round) {
        auto* engine = new rtc::RTCEngine;
        engine->registerLogFunc(LogCapture::function(), rtc::RTC_LOG_INFO);
        if (round % 2 == 1) {
            installRecordingAdapter(*engine);
        }
        delete engine;
    }
    stop = true;
    logger.join();
    EXPECT_EQ(logConfig().logFunc.load(), nullptr);
}

}  // namespace
}  // namespace corvane::test
