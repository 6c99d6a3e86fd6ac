// External sources of the adapter of engine type 7 and the registration of the application's
// observers: what the vendor is asked, and what the application is answered.
#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <climits>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

#include "adapters/ttt/ttt_fixture.h"
#include "adapters/ttt/ttt_frame_observers.h"

namespace corvane::test {
namespace {

bool hasArg(const sim::control::Call& call, const std::string& fragment) {
    return call.args.find(fragment) != std::string::npos;
}

// The value of `name` in a call's arguments, as text.
std::string argOf(const sim::control::Call& call, const std::string& name) {
    const std::size_t start = call.args.find(name + "=");
    if (start == std::string::npos) {
        return {};
    }
    const std::size_t value = start + name.size() + 1;
    return call.args.substr(value, call.args.find(',', value) - value);
}

class TTTSources : public TTTTest {
  protected:
    void SetUp() override {
        TTTTest::SetUp();
        initEngine();
    }

    // 10 ms of 48 kHz audio with `channels` channels.
    rtc::ExternalAudioFrame tenMs(int channels) {
        return {.samples = 480, .channels = channels, .samplesPerSec = 48000, .buffer = m_samples.data()};
    }

    std::array<std::int16_t, 960> m_samples{};
};

TEST_F(TTTSources, TheExternalAudioSourceIsTrueExactlyWhenTheVendorAnswersZero) {
    EXPECT_TRUE(m_engine->enableExternalAudioSource(true, 48000, 2));
    EXPECT_TRUE(
        hasArg(vendorCalls("setExternalAudioSource").back(), "enabled=true, sampleRate=48000, channels=2"));
    sim::control::force("setExternalAudioSource", -2);
    EXPECT_FALSE(m_engine->enableExternalAudioSource(true, 48000, 2));
    EXPECT_EQ(messagesOf("enableExternalAudioSource").back(), "INFO enabled: 1, sample r:48000, channels:2");
}

TEST_F(TTTSources, TheExternalVideoSourceIsTrueExactlyWhenTheVendorAnswersZero) {
    EXPECT_TRUE(m_engine->enableExternalVideoSource(true));
    EXPECT_TRUE(hasArg(vendorCalls("enableExternalVideoSource").back(), "enabled=true, useTexture=0"));
    sim::control::force("enableExternalVideoSource", -4);
    EXPECT_FALSE(m_engine->enableExternalVideoSource(false));
    EXPECT_EQ(messagesOf("enableExternalVideoSource").back(), "INFO enabled: 0, ret:-4");
}

TEST_F(TTTSources, AFrameWithoutSamplesOrBeyondAnIntsLengthNeverReachesTheVendor) {
    ASSERT_TRUE(m_engine->joinRoom());
    const auto with = [this](auto change) {
        rtc::ExternalAudioFrame frame = tenMs(2);
        change(frame);
        return frame;
    };
    rtc::ExternalAudioFrame refused[] = {
        with([](rtc::ExternalAudioFrame& f) { f.buffer = nullptr; }),
        with([](rtc::ExternalAudioFrame& f) { f.samples = 0; }),
        with([](rtc::ExternalAudioFrame& f) { f.channels = -2; }),
        with([](rtc::ExternalAudioFrame& f) { f.samples = f.channels = INT_MIN; }),
        with([](rtc::ExternalAudioFrame& f) { f.samples = f.channels = INT_MAX; }),
    };
    for (rtc::ExternalAudioFrame& frame : refused) {
        EXPECT_EQ(m_engine->pushExternalAudioFrame(&frame), -1);
        EXPECT_EQ(m_engine->pushExternalAudioFrame(&frame, 0), -1);
    }
    EXPECT_TRUE(vendorCalls("pushExternalAudioFrame").empty());
}

TEST_F(TTTSources, PushesWithoutASourceMakeOneAndMakeItAgainWhenTheShapeChanges) {
    ASSERT_TRUE(m_engine->joinRoom());
    rtc::ExternalAudioFrame mono = tenMs(1);
    EXPECT_EQ(m_engine->pushExternalAudioFrame(&mono, 0), 0);
    EXPECT_EQ(m_engine->pushExternalAudioFrame(&mono, 0), 0);
    ASSERT_EQ(vendorCalls("createExternalAudioSource").size(), 1U);
    EXPECT_TRUE(hasArg(vendorCalls("createExternalAudioSource")[0], "sourceCount=1, bufferMs=3000"));
    const std::vector<sim::control::Call> pushes = vendorCalls("pushExternalAudioFrame");
    ASSERT_EQ(pushes.size(), 2U);
    const std::string first = argOf(pushes[0], "sourceId");
    EXPECT_NE(first, "0") << "the made source, not the default one";
    EXPECT_EQ(argOf(pushes[1], "sourceId"), first);

    rtc::ExternalAudioFrame stereo = tenMs(2);
    EXPECT_EQ(m_engine->pushExternalAudioFrame(&stereo, 0), 0);
    ASSERT_EQ(vendorCalls("destroyExternalAudioSource").size(), 1U);
    EXPECT_EQ(argOf(vendorCalls("destroyExternalAudioSource")[0], "sourceId"), first);
    EXPECT_EQ(vendorCalls("createExternalAudioSource").size(), 2U);
    EXPECT_NE(argOf(vendorCalls("pushExternalAudioFrame").back(), "sourceId"), first);
}

TEST_F(TTTSources, LeavingWhileTheApplicationPushesLetsGoOfEverySourceMade) {
    constexpr int kRounds = 20;
    std::atomic<bool> pushing{true};
    std::atomic<int> pushed{0};
    std::thread pusher([&] {
        rtc::ExternalAudioFrame mono = tenMs(1);
        while (pushing.load()) {
            m_engine->pushExternalAudioFrame(&mono, 0);
            pushed.fetch_add(1);
        }
    });
    for (int round = 0; round < kRounds; ++round) {
        ASSERT_TRUE(m_engine->joinRoom());
        const int before = pushed.load();
        while (pushed.load() < before + 2) {
            std::this_thread::yield();
        }
        m_engine->leaveRoom();
    }
    pushing = false;
    pusher.join();
    m_engine->leaveRoom();
    EXPECT_EQ(vendorCalls("destroyExternalAudioSource").size(),
              vendorCalls("createExternalAudioSource").size());
}

TEST_F(TTTSources, ASourceTheVendorWouldNotMakeFailsThePushAndTheNextPushTriesAgain) {
    ASSERT_TRUE(m_engine->joinRoom());
    rtc::ExternalAudioFrame mono = tenMs(1);
    sim::control::force("createExternalAudioSource", -5);
    EXPECT_EQ(m_engine->pushExternalAudioFrame(&mono, 0), -1);
    EXPECT_TRUE(vendorCalls("pushExternalAudioFrame").empty());
    EXPECT_EQ(messagesOf("pushExternalAudioFrame").back(), "INFO createExtAudioSource result: -5");

    EXPECT_EQ(m_engine->pushExternalAudioFrame(&mono, 0), 0);
    EXPECT_EQ(vendorCalls("createExternalAudioSource").size(), 2U);
}

TEST_F(TTTSources, APushNamingASourceGoesToItAndAnswersAsTheVendorDid) {
    rtc::ExternalAudioFrame mono = tenMs(1);
    sim::control::force("pushExternalAudioFrame", -7);
    EXPECT_EQ(m_engine->pushExternalAudioFrame(&mono, 3), -7);
    EXPECT_TRUE(vendorCalls("createExternalAudioSource").empty());
    EXPECT_EQ(argOf(vendorCalls("pushExternalAudioFrame").at(0), "sourceId"), "3");
    EXPECT_EQ(m_engine->pushExternalAudioFrame(nullptr, 3), -1);
}

TEST_F(TTTSources, TheOneArgumentPushConvertsTheFrameAndUsesTheDefaultSource) {
    ASSERT_TRUE(m_engine->joinRoom());
    rtc::ExternalAudioFrame stereo = tenMs(2);
    // The vendor takes only a frame whose byte length matches its samples.
    EXPECT_EQ(m_engine->pushExternalAudioFrame(&stereo), 0);
    const sim::control::Call push = vendorCalls("pushExternalAudioFrame").at(0);
    EXPECT_EQ(push.args, "sourceId=0, samples=480, channels=2, sampleRate=48000");
    EXPECT_TRUE(vendorCalls("createExternalAudioSource").empty());
    EXPECT_EQ(m_engine->pushExternalAudioFrame(nullptr), -1);
}

TEST_F(TTTSources, APushedPictureReachesTheRoomInTheVendorsLayout) {
    ASSERT_TRUE(m_engine->enableExternalVideoSource(true));
    ASSERT_TRUE(m_engine->joinRoom());
    std::array<std::uint8_t, 16 * 8 * 3 / 2> i420{};
    rtc::ExternalVideoFrame frame{
        .type = 1, .format = 1, .buffer = i420.data(), .stride = 16, .height = 8, .timestamp = 40};
    m_engine->pushExternalVideoFrame(&frame);
    m_engine->pushExternalVideoFrame(nullptr);

    const std::vector<sim::control::Call> pushes = vendorCalls("pushExternalVideoFrame");
    ASSERT_EQ(pushes.size(), 1U);
    EXPECT_EQ(pushes[0].args, "width=16, height=8, timestampMs=40");
    bool reached = false;
    for (const sim::control::Arrival& arrival : sim::control::arrivals(kRoomId)) {
        reached = reached || (arrival.what == sim::control::Reached::Video && arrival.engine != 0 &&
                              arrival.shape.width == 16 && arrival.shape.height == 8);
    }
    EXPECT_TRUE(reached);
}

TEST_F(TTTSources, ObserversAreRegisteredWithTheVendorAndANullOneUnregistersThem) {
    RecordingVideoObserver video;
    RecordingAudioObserver audio;
    const std::size_t unregistered = vendorCalls("unregisterAudioFrameObserver").size();
    EXPECT_TRUE(m_engine->registerVideoFrameObserver(&video));
    EXPECT_TRUE(m_engine->registerAudioFrameObserver(&audio));
    EXPECT_TRUE(hasArg(vendorCalls("registerVideoFrameObserver").back(), "observer=true"));
    EXPECT_TRUE(hasArg(vendorCalls("registerAudioFrameObserver").back(), "observer=true"));

    EXPECT_TRUE(m_engine->registerVideoFrameObserver(nullptr));
    EXPECT_TRUE(m_engine->registerAudioFrameObserver(nullptr));
    EXPECT_TRUE(hasArg(vendorCalls("registerVideoFrameObserver").back(), "observer=false"));
    EXPECT_EQ(vendorCalls("unregisterAudioFrameObserver").size(), unregistered + 1);

    // A refusal is the vendor's; the observer is stored all the same and sees the frames it gets.
    sim::control::force("registerVideoFrameObserver", -1);
    EXPECT_FALSE(m_engine->registerVideoFrameObserver(&video));
    TTTRtc::VideoFrame frame{.width = 2, .height = 2};
    m_engine->onCaptureVideoFrame(frame);
    EXPECT_EQ(video.count("capture"), 1);
    m_engine->registerVideoFrameObserver(nullptr);
}

TEST_F(TTTSources, ThePlaybackFrameFormatAnswersWithTheVendorsCode) {
    EXPECT_EQ(m_engine->setPlaybackAudioFrameParameters(44100, 2, 0, 441), 0);
    EXPECT_EQ(vendorCalls("setPlaybackAudioFrameParameters").back().args,
              "sampleRate=44100, channels=2, mode=0, samplesPerCall=441");
    EXPECT_EQ(messagesOf("setPlaybackAudioFrameParameters").back(),
              "INFO sampleRate=44100 channel=2 mode=0 samplesPerCall441");
    sim::control::force("setPlaybackAudioFrameParameters", -4);
    EXPECT_EQ(m_engine->setPlaybackAudioFrameParameters(44100, 2, 0, 441), -4);
}

TEST_F(TTTSources, TheAudioDumpSwitchGoesToTheVendor) {
    m_engine->enableAudioDump(true);
    EXPECT_TRUE(hasArg(vendorCalls("enableAudioDump").at(0), "enabled=true"));
    EXPECT_EQ(messagesOf("enableAudioDump").back(), "INFO  enableAudioDump enable: 1");
}

}  // namespace
}  // namespace corvane::test
