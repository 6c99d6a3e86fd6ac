// Frame callbacks of the adapter of engine type 1 allocate nothing of their own once a stream is
// steady: the allocations of the test's own thread are counted while it plays the vendor.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>

#include "adapters/agora/agora_fixture.h"
#include "adapters/shared/recorded_audio_timing.h"
#include "support/allocation_counter.h"

namespace corvane::test {
namespace {

// A tick count that stands still: on a slow machine a real one would let the rate and timing lines
// of the recorded frames through, which are logged, and so allocate, by design.
std::uint32_t frozenTicks() { return 1000; }

// The video callbacks log their first frame and every 100th after it.
constexpr int kFramesPerLine = 100;

class NullVideoObserver : public rtc::IVideoFrameObserver {
  public:
    bool onCaptureVideoFrame(rtc::VideoFrame&) override { return true; }
    bool onScaleRenderVideoFrame(rtc::VideoFrame&) override { return true; }
    bool onRenderVideoFrame(unsigned int, rtc::VideoFrame&) override { return true; }
    bool onPreEncodeVideoFrame(rtc::VideoFrame&) override { return true; }
    bool onEncodedVideoFrame(rtc::EncodedVideoFrameInfo*) override { return true; }
};

class NullAudioObserver : public rtc::IAudioFrameObserver {
  public:
    bool onRecordAudioFrame(rtc::AudioFrame&) override { return true; }
    bool onPlaybackAudioFrame(rtc::AudioFrame&) override { return true; }
    bool onMixedAudioFrame(rtc::AudioFrame&) override { return true; }
    bool onUserAudioFrame(unsigned int, rtc::AudioFrame&) override { return true; }
    bool onAudioFrameExtra(const char*, unsigned int, rtc::AudioFrame&) override { return true; }
};

TEST_F(AgoraTest, FrameCallbacksAllocateNothingBetweenTheirLogLines) {
    makeEngine();  // not initialised: the test alone plays the vendor's media threads
    NullVideoObserver video;
    NullAudioObserver audio;
    m_engine->registerVideoFrameObserver(&video);
    m_engine->registerAudioFrameObserver(&audio);
    m_engine->SetEncodeFrameCallback(true);
    auto& timing = corvane::adapters::RecordedAudioTiming::process();
    timing.setTickSourceForTesting(&frozenTicks);

    std::array<std::uint8_t, 64> planes{};
    agora::media::VideoFrame picture{.width = 8,
                                     .height = 4,
                                     .yStride = 8,
                                     .uStride = 4,
                                     .vStride = 4,
                                     .yBuffer = planes.data(),
                                     .uBuffer = planes.data() + 32,
                                     .vBuffer = planes.data() + 40};
    std::array<std::int16_t, 480> samples{};
    agora::media::AudioFrame sound{
        .samples = 480, .channels = 1, .samplesPerSec = 48000, .buffer = samples.data()};
    const agora::media::EncodedVideoFrameInfo encoded{.width = 320, .height = 240};
    const auto oneOfEach = [&] {
        m_engine->onCaptureVideoFrame(picture);
        m_engine->onPreEncodeVideoFrame(picture);
        m_engine->onRenderVideoFrame(9000, picture);
        m_engine->onVideoEncodedFrame(planes.data(), planes.size(), encoded);
        m_engine->onRecordAudioFrame(sound);
        m_engine->onPlaybackAudioFrame(sound);
        m_engine->onMixedAudioFrame(sound);
        m_engine->onPlaybackAudioFrameBeforeMixing(9000, sound);
    };
    // The counters belong to the process, and the fixture's own engine may have moved them apart:
    // advance each video counter on its own to just after a logged frame.
    const auto justAfterALine = [](const char* method, const auto& call) {
        const std::size_t before = LogCapture::linesOf(method).size();
        for (int frame = 0; frame <= kFramesPerLine && LogCapture::linesOf(method).size() == before;
             ++frame) {
            call();
        }
        EXPECT_GT(LogCapture::linesOf(method).size(), before) << method;
    };
    justAfterALine("rtc::AgoraRtcEngine::onCaptureVideoFrame",
                   [&] { m_engine->onCaptureVideoFrame(picture); });
    justAfterALine("rtc::AgoraRtcEngine::onPreEncodeVideoFrame",
                   [&] { m_engine->onPreEncodeVideoFrame(picture); });
    justAfterALine("rtc::AgoraRtcEngine::onRenderVideoFrame",
                   [&] { m_engine->onRenderVideoFrame(9000, picture); });
    justAfterALine("rtc::AgoraRtcEngine::onVideoEncodedFrame",
                   [&] { m_engine->onVideoEncodedFrame(planes.data(), planes.size(), encoded); });
    oneOfEach();

    ThreadAllocations::start();
    for (int frame = 0; frame < 50; ++frame) {
        oneOfEach();
    }
    const long allocations = ThreadAllocations::stop();
    timing.setTickSourceForTesting(&rtc::BaseRtcEngine::getTickCount);
    EXPECT_EQ(allocations, 0);
}

}  // namespace
}  // namespace corvane::test
