// The forwarders that check or change their values before they reach the adapter.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "facade/external_frame_meter.h"
#include "facade/rtc_engine.h"
#include "support/log_capture.h"
#include "support/log_fixture.h"
#include "support/recording_adapter.h"

namespace corvane::test {
namespace {

using testing::_;
using testing::StrEq;

using Adapter = testing::StrictMock<RecordingAdapter>;

// Log lines reach the capture and the log file of a scratch data folder.
class FacadeExternalVideo : public LogTest {};
class FacadeMicrophoneControl : public LogTest {};
class FacadeRecordedAudio : public LogTest {};
class FacadeRemoteVolume : public LogTest {};
class FacadeVideoBitrate : public LogTest {};

std::vector<std::string> messagesOf(const std::string& operation, const std::string& level) {
    std::vector<std::string> result;
    for (const LogLine& line : LogCapture::linesOf("rtc::RTCEngine::" + operation)) {
        if (line.level == level) {
            result.push_back(line.message);
        }
    }
    return result;
}

TEST_F(FacadeRemoteVolume, ClampsToZeroToHundredAndLogsTheValuePassedIn) {
    struct Case {
        int given;
        int forwarded;
    };
    for (const Case c : {Case{150, 100}, Case{-5, 0}, Case{0, 0}, Case{100, 100}, Case{37, 37}}) {
        const LogCapture capture;
        rtc::RTCEngine engine;
        Adapter& adapter = installRecordingAdapter(engine);
        EXPECT_CALL(adapter, setRemoteVolume(7U, c.forwarded, StrEq("room")));

        engine.setRemoteVolume(7, c.given, "room");

        EXPECT_EQ(messagesOf("setRemoteVolume", "INFO"),
                  std::vector<std::string>{"uid=7, volume=" + std::to_string(c.given)});
    }
}

TEST_F(FacadeRemoteVolume, WithoutAnAdapterWritesOnlyTheWarning) {
    const LogCapture capture;
    rtc::RTCEngine engine;
    engine.setRemoteVolume(7, 50, nullptr);
    EXPECT_TRUE(messagesOf("setRemoteVolume", "INFO").empty());
    EXPECT_EQ(messagesOf("setRemoteVolume", "WARN"), std::vector<std::string>{"not init engine."});
}

TEST_F(FacadeVideoBitrate, ForwardsOnlyFiftyToTenThousand) {
    struct Case {
        int bitrate;
        bool forwarded;
    };
    for (const Case c :
         {Case{49, false}, Case{50, true}, Case{10000, true}, Case{10001, false}, Case{-1, false}}) {
        const LogCapture capture;
        rtc::RTCEngine engine;
        Adapter& adapter = installRecordingAdapter(engine);
        EXPECT_CALL(adapter, setVideoBitrate(c.bitrate)).Times(c.forwarded ? 1 : 0);

        engine.setVideoBitrate(c.bitrate);

        const std::vector<std::string> refusal =
            c.forwarded
                ? std::vector<std::string>{}
                : std::vector<std::string>{"video bitrate is too small or too large, target video bitrate=" +
                                           std::to_string(c.bitrate)};
        EXPECT_EQ(messagesOf("setVideoBitrate", "WARN"), refusal) << c.bitrate;
    }
}

TEST_F(FacadeRecordedAudio, RefusesUnknownRatesAndChannelCountsWithAnInfoLine) {
    struct Case {
        unsigned int sampleRate;
        unsigned int channels;
        const char* refusal;  // null: forwarded
    };
    const Case cases[] = {
        {22050, 1, "sampleRate is not correct :22050"},
        {48000, 3, "nChannel is not correct :3"},
        {48000, 0, "nChannel is not correct :0"},
        {8000, 1, nullptr},
        {16000, 2, nullptr},
        {32000, 1, nullptr},
        {44100, 2, nullptr},
    };
    for (const Case& c : cases) {
        const LogCapture capture;
        rtc::RTCEngine engine;
        Adapter& adapter = installRecordingAdapter(engine);
        EXPECT_CALL(adapter, setAudioRecordedParam(c.sampleRate, c.channels, 10))
            .Times(c.refusal == nullptr ? 1 : 0);

        engine.setAudioRecordedParam(c.sampleRate, c.channels, 10);

        std::vector<std::string> expected{"sampleRate: " + std::to_string(c.sampleRate) +
                                          " nChannel: " + std::to_string(c.channels)};
        if (c.refusal != nullptr) {
            expected.emplace_back(c.refusal);
        }
        EXPECT_EQ(messagesOf("setAudioRecordedParam", "INFO"), expected);
    }
}

TEST_F(FacadeRecordedAudio, WithoutAnAdapterDoesNotCheckTheValues) {
    const LogCapture capture;
    rtc::RTCEngine engine;
    engine.setAudioRecordedParam(22050, 3, 10);
    EXPECT_EQ(messagesOf("setAudioRecordedParam", "INFO").size(), 1U);
    EXPECT_EQ(messagesOf("setAudioRecordedParam", "WARN"), std::vector<std::string>{"not init engine."});
}

TEST_F(FacadeExternalVideo, LogsOneFrameInTwoHundredWithItsCountAndForwardsEvery) {
    const LogCapture capture;
    rtc::RTCEngine engine;
    Adapter& adapter = installRecordingAdapter(engine);
    rtc::ExternalVideoFrame frame{.stride = 640, .height = 480, .timestamp = 1234};
    constexpr int kPushes = 400;  // the count is process-wide: any 400 in a row hold two sampled frames
    EXPECT_CALL(adapter, pushExternalVideoFrame(&frame)).Times(kPushes);

    for (int i = 0; i < kPushes; ++i) {
        engine.pushExternalVideoFrame(&frame);
    }

    const std::vector<LogLine> lines = LogCapture::linesOf("rtc::RTCEngine::pushExternalVideoFrame");
    ASSERT_EQ(lines.size(), 2U);
    const std::string prefix = "width:640 height:480 timestamp:1234 count:";
    ASSERT_EQ(lines.front().message.rfind(prefix, 0), 0U) << lines.front().message;
    const unsigned long long first = std::stoull(lines.front().message.substr(prefix.size()));
    EXPECT_EQ(first % 200, 1U);
    EXPECT_EQ(lines.back().message, prefix + std::to_string(first + 200));
}

TEST_F(FacadeExternalVideo, ForwardsANullFrameWithoutItsLine) {
    const LogCapture capture;
    rtc::RTCEngine engine;
    Adapter& adapter = installRecordingAdapter(engine);
    EXPECT_CALL(adapter, pushExternalVideoFrame(nullptr)).Times(200);

    for (int i = 0; i < 200; ++i) {
        engine.pushExternalVideoFrame(nullptr);
    }
    EXPECT_TRUE(LogCapture::linesOf("rtc::RTCEngine::pushExternalVideoFrame").empty());
}

TEST_F(FacadeExternalVideo, WithoutAnAdapterWarnsForEveryFrame) {
    const LogCapture capture;
    rtc::RTCEngine engine;
    rtc::ExternalVideoFrame frame;
    engine.pushExternalVideoFrame(&frame);
    engine.pushExternalVideoFrame(&frame);
    EXPECT_EQ(messagesOf("pushExternalVideoFrame", "WARN"),
              (std::vector<std::string>{"not init engine.", "not init engine."}));
}

TEST(ExternalFrameMeter, ReportsTheFrameCountOnceMoreThanASecondHasPassed) {
    corvane::facade::ExternalFrameMeter meter;
    EXPECT_EQ(meter.countPushed(10'000), -1);  // the first frame starts the period
    EXPECT_EQ(meter.countPushed(10'500), -1);
    EXPECT_EQ(meter.countPushed(11'000), -1);  // exactly a second: not yet
    EXPECT_EQ(meter.countPushed(11'001), 4);
    EXPECT_EQ(meter.countPushed(12'001), -1);
    EXPECT_EQ(meter.countPushed(12'002), 2);
}

TEST(ExternalFrameMeter, CountsForwardedFramesFromZero) {
    corvane::facade::ExternalFrameMeter meter;
    EXPECT_EQ(meter.countForwarded(), 0U);
    EXPECT_EQ(meter.countForwarded(), 1U);
}

TEST_F(FacadeMicrophoneControl, LogsAndNeverReachesTheAdapter) {
    for (const bool withAdapter : {false, true}) {
        const LogCapture capture;
        rtc::RTCEngine engine;
        if (withAdapter) {
            installRecordingAdapter(engine);  // strict: any call would fail
        }
        engine.disableAutoControlMicrophone();
        EXPECT_EQ(messagesOf("disableAutoControlMicrophone", "INFO"), std::vector<std::string>{""});
        EXPECT_EQ(messagesOf("disableAutoControlMicrophone", "WARN").size(), withAdapter ? 0U : 1U);
    }
}

}  // namespace
}  // namespace corvane::test
