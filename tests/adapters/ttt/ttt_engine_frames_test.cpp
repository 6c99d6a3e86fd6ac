// Raw frames of the adapter of engine type 7: which observer call each vendor frame reaches, what
// goes back into the vendor's frame, the encoded-frame kinds, the counted log lines and the
// recorded-audio timing.
#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "adapters/shared/recorded_audio_timing.h"
#include "adapters/ttt/ttt_fixture.h"
#include "adapters/ttt/ttt_frame_observers.h"

namespace corvane::test {
namespace {

constexpr TTTRtc::UserId kWideUid = (TTTRtc::UserId{1} << 32) + 77;  // reaches the application as 77

class TTTFrames : public TTTTest {
  protected:
    // Not initialised: the test alone plays the vendor's media threads.
    void SetUp() override {
        TTTTest::SetUp();
        m_engine->registerVideoFrameObserver(&m_video);
        m_engine->registerAudioFrameObserver(&m_audio);
    }
    void TearDown() override {
        m_engine->registerVideoFrameObserver(nullptr);
        m_engine->registerAudioFrameObserver(nullptr);
        TTTTest::TearDown();
    }

    // An 8x4 I420 picture whose planes lie in m_planes.
    TTTRtc::VideoFrame picture() {
        return {.yBuffer = m_planes.data(),
                .uBuffer = m_planes.data() + 32,
                .vBuffer = m_planes.data() + 40,
                .yStride = 8,
                .uStride = 4,
                .vStride = 4,
                .width = 8,
                .height = 4,
                .renderTimeMs = 1234,
                .rotation = 90};
    }
    TTTRtc::AudioFrame sound() {
        return {.buffer = m_samples.data(),
                .channels = 1,
                .samples = 480,
                .samplesPerSec = 48000,
                .renderTimeMs = 55};
    }

    RecordingVideoObserver m_video;
    RecordingAudioObserver m_audio;
    std::array<std::uint8_t, 48> m_planes{};
    std::array<std::int16_t, 480> m_samples{};
};

TEST_F(TTTFrames, EachVideoCallbackReachesItsObserverCallWithTheVendorsPlanesAndNoRotation) {
    struct Case {
        const char* observerCall;
        std::function<void(rtc::TTTEngine&, TTTRtc::VideoFrame&)> vendorCall;
        unsigned uid;
    };
    const std::vector<Case> cases = {
        {"capture", [](rtc::TTTEngine& e, TTTRtc::VideoFrame& f) { e.onCaptureVideoFrame(f); }, 0},
        {"scale", [](rtc::TTTEngine& e, TTTRtc::VideoFrame& f) { e.onScaleRenderVideoFrame(f); }, 0},
        {"preEncode", [](rtc::TTTEngine& e, TTTRtc::VideoFrame& f) { e.onPreEncodeVideoFrame(f); }, 0},
        {"render", [](rtc::TTTEngine& e, TTTRtc::VideoFrame& f) { e.onRenderVideoFrame(kWideUid, f); }, 77},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.observerCall);
        TTTRtc::VideoFrame frame = picture();
        c.vendorCall(*m_engine, frame);
        ASSERT_EQ(m_video.count(c.observerCall), 1);
        const rtc::VideoFrame seen = m_video.last(c.observerCall);
        EXPECT_EQ(seen.width, 8);
        EXPECT_EQ(seen.height, 4);
        EXPECT_EQ(seen.yStride, 8);
        EXPECT_EQ(seen.uStride, 4);
        EXPECT_EQ(seen.vStride, 4);
        EXPECT_EQ(seen.yBuffer, m_planes.data());
        EXPECT_EQ(seen.uBuffer, m_planes.data() + 32);
        EXPECT_EQ(seen.vBuffer, m_planes.data() + 40);
        EXPECT_EQ(seen.renderTimeMs, 1234);
        EXPECT_EQ(seen.rotation, 0);
        EXPECT_EQ(m_video.lastUid(c.observerCall), c.uid);
    }
}

TEST_F(TTTFrames, OnlyATrueAnswerTakesTheChangedRecordBackIntoTheVendorsFrame) {
    m_video.newWidth = 6;
    m_video.answer = false;
    TTTRtc::VideoFrame refused = picture();
    m_engine->onCaptureVideoFrame(refused);
    EXPECT_EQ(refused.width, 8);
    EXPECT_EQ(refused.rotation, 90) << "left untouched";

    m_video.answer = true;
    TTTRtc::VideoFrame taken = picture();
    m_engine->onRenderVideoFrame(kWideUid, taken);
    EXPECT_EQ(taken.width, 6);
    EXPECT_EQ(taken.height, 4);
    // The vendor packs its record to 4 bytes: its pointers are read by value, never by reference.
    const void* yPlane = taken.yBuffer;
    EXPECT_EQ(yPlane, m_planes.data());
    const std::int64_t renderTime = taken.renderTimeMs;
    EXPECT_EQ(renderTime, 1234);
    EXPECT_EQ(taken.rotation, 0) << "the record's rotation word goes back";

    m_engine->registerVideoFrameObserver(nullptr);
    TTTRtc::VideoFrame unobserved = picture();
    m_engine->onScaleRenderVideoFrame(unobserved);
    EXPECT_EQ(unobserved.rotation, 90);
}

TEST_F(TTTFrames, CapturedFramesLogTheFirstAndEveryHundredthWithItsCount) {
    LogCapture::clear();
    for (int frame = 0; frame < 250; ++frame) {
        TTTRtc::VideoFrame picture = this->picture();
        m_engine->onCaptureVideoFrame(picture);
    }
    // The count belongs to the process, so the lines fall wherever earlier tests left it.
    std::vector<unsigned long long> counts;
    for (const std::string& line : messagesOf("onCaptureVideoFrame")) {
        const std::string prefix = "INFO capture width:8 height:4,count:";
        ASSERT_EQ(line.rfind(prefix, 0), 0U) << line;
        counts.push_back(std::stoull(line.substr(prefix.size())));
    }
    ASSERT_GE(counts.size(), 2U);
    for (std::size_t i = 0; i < counts.size(); ++i) {
        EXPECT_EQ(counts[i] % 100, 1U) << counts[i];
        if (i > 0) {
            EXPECT_EQ(counts[i] - counts[i - 1], 100U);
        }
    }
}

TEST_F(TTTFrames, EncodedFramesTellTheirKindAndSizeAndLogOnlyWhileAnObserverListens) {
    struct Case {
        int vendorType;
        int applicationType;
    };
    for (const Case c : {Case{1, 3}, Case{2, 3}, Case{3, 4}, Case{0, 0}, Case{9, 0}}) {
        SCOPED_TRACE(c.vendorType);
        m_engine->onEncodeVideoFrame(
            {.codecType = 5, .frameType = c.vendorType, .width = 320, .height = 240});
        const rtc::EncodedVideoFrameInfo info = m_video.encoded();
        EXPECT_EQ(info.codecType, 2);
        EXPECT_EQ(info.frameType, c.applicationType);
        EXPECT_EQ(info.width, 320);
        EXPECT_EQ(info.height, 240);
        EXPECT_EQ(info.buffer, nullptr);
        const std::vector<std::string> lines = messagesOf("onEncodeVideoFrame");
        ASSERT_FALSE(lines.empty());
        EXPECT_NE(lines.back().find("width:320 height:240,count:"), std::string::npos) << lines.back();
        EXPECT_NE(lines.back().find(",frameType:" + std::to_string(c.applicationType)), std::string::npos);
    }

    m_engine->registerVideoFrameObserver(nullptr);
    const std::size_t before = messagesOf("onEncodeVideoFrame").size();
    m_engine->onEncodeVideoFrame({.frameType = 1, .width = 320, .height = 240});
    EXPECT_EQ(messagesOf("onEncodeVideoFrame").size(), before);
    EXPECT_EQ(m_video.count("encoded"), 5);
}

TEST_F(TTTFrames, EachAudioCallbackReachesItsObserverCallAsSixteenBitPcm) {
    struct Case {
        const char* observerCall;
        std::function<void(rtc::TTTEngine&, TTTRtc::AudioFrame&)> vendorCall;
        unsigned uid;
    };
    const std::vector<Case> cases = {
        {"record", [](rtc::TTTEngine& e, TTTRtc::AudioFrame& f) { e.onLocalCaptureMixed(f); }, 0},
        {"playback", [](rtc::TTTEngine& e, TTTRtc::AudioFrame& f) { e.onPlaybackMixedAudioFrame(f); }, 0},
        {"mixed", [](rtc::TTTEngine& e, TTTRtc::AudioFrame& f) { e.onMixedAudioFrame(f); }, 0},
        {"user",
         [](rtc::TTTEngine& e, TTTRtc::AudioFrame& f) { e.onPlaybackAudioFrameBeforeMixing(kWideUid, f); },
         77},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.observerCall);
        TTTRtc::AudioFrame frame = sound();
        frame.bytesPerSample = 4;  // the vendor's word is not read: the samples are 16-bit
        c.vendorCall(*m_engine, frame);
        ASSERT_EQ(m_audio.count(c.observerCall), 1);
        const rtc::AudioFrame seen = m_audio.last(c.observerCall);
        EXPECT_EQ(seen.type, 0);
        EXPECT_EQ(seen.samples, 480);
        EXPECT_EQ(seen.bytesPerSample, 2);
        EXPECT_EQ(seen.channels, 1);
        EXPECT_EQ(seen.samplesPerSec, 48000);
        EXPECT_EQ(seen.buffer, m_samples.data());
        EXPECT_EQ(seen.renderTimeMs, 55);
        EXPECT_EQ(m_audio.lastUid(c.observerCall), c.uid);
    }
    // The vendor's pre-mix playback stage is the application's playback too.
    TTTRtc::AudioFrame frame = sound();
    m_engine->onPlaybackAudioFrame(frame);
    EXPECT_EQ(m_audio.count("playback"), 2);
}

TEST_F(TTTFrames, WithoutAnAudioObserverNoRecordedFrameIsCounted) {
    m_engine->registerAudioFrameObserver(nullptr);
    auto& timing = corvane::adapters::RecordedAudioTiming::process();
    const std::uint64_t before = timing.frames();
    TTTRtc::AudioFrame frame = sound();
    m_engine->onLocalCaptureMixed(frame);
    EXPECT_EQ(timing.frames(), before);

    m_engine->registerAudioFrameObserver(&m_audio);
    m_engine->onLocalCaptureMixed(frame);
    EXPECT_EQ(timing.frames(), before + 1);
}

// Takes its time over every playback frame.
class SlowPlaybackObserver : public RecordingAudioObserver {
  public:
    bool onPlaybackAudioFrame(rtc::AudioFrame&) override {
        std::this_thread::sleep_for(std::chrono::milliseconds(25));
        return true;
    }
};

TEST_F(TTTFrames, APlaybackCallbackOfOverTenMillisecondsIsLogged) {
    SlowPlaybackObserver slow;
    m_engine->registerAudioFrameObserver(&slow);
    TTTRtc::AudioFrame frame = sound();
    m_engine->onPlaybackMixedAudioFrame(frame);
    bool logged = false;
    for (const std::string& line : messagesOf("onPlaybackMixedAudioFrame")) {
        logged = logged || line.rfind("INFO onPlaybackAudioFrame process use Time:", 0) == 0;
    }
    EXPECT_TRUE(logged);
    m_engine->registerAudioFrameObserver(nullptr);
}

TEST_F(TTTFrames, TheVendorsFramesReachTheObserversOfAJoinedAdapter) {
    m_video.answer = true;
    initEngine();
    ASSERT_TRUE(m_engine->joinRoom());

    for (const char* call : {"capture", "scale", "preEncode", "render"}) {
        EXPECT_TRUE(m_video.waitFor(call)) << call;
    }
    for (const char* call : {"record", "playback", "user"}) {
        EXPECT_TRUE(m_audio.waitFor(call)) << call;
    }
    EXPECT_EQ(m_video.lastUid("render"), 9000U);
    EXPECT_EQ(m_audio.lastUid("user"), 9000U);
}

// Lets go of itself from inside its first callback of each kind, on the vendor's thread.
class SelfRemovingObservers : public RecordingVideoObserver {
  public:
    explicit SelfRemovingObservers(rtc::TTTEngine& engine) : m_engine(engine) {}
    bool onCaptureVideoFrame(rtc::VideoFrame& frame) override {
        m_videoRemoved = m_engine.registerVideoFrameObserver(nullptr);
        return RecordingVideoObserver::onCaptureVideoFrame(frame);
    }
    std::atomic<bool> m_videoRemoved{false};

  private:
    rtc::TTTEngine& m_engine;
};

class SelfRemovingAudioObserver : public RecordingAudioObserver {
  public:
    explicit SelfRemovingAudioObserver(rtc::TTTEngine& engine) : m_engine(engine) {}
    bool onRecordAudioFrame(rtc::AudioFrame& frame) override {
        m_audioRemoved = m_engine.registerAudioFrameObserver(nullptr);
        return RecordingAudioObserver::onRecordAudioFrame(frame);
    }
    std::atomic<bool> m_audioRemoved{false};

  private:
    rtc::TTTEngine& m_engine;
};

TEST_F(TTTTest, AnObserverMayLetGoOfItselfFromInsideItsCallback) {
    SelfRemovingObservers video(*m_engine);
    SelfRemovingAudioObserver audio(*m_engine);
    m_engine->registerVideoFrameObserver(&video);
    m_engine->registerAudioFrameObserver(&audio);
    initEngine();
    EXPECT_TRUE(video.waitFor("capture"));
    EXPECT_TRUE(audio.waitFor("record"));
    EXPECT_TRUE(video.m_videoRemoved);
    EXPECT_TRUE(audio.m_audioRemoved);
    m_engine.reset();
    EXPECT_EQ(video.count("capture"), 1);
    EXPECT_EQ(audio.count("record"), 1);
}

}  // namespace
}  // namespace corvane::test
