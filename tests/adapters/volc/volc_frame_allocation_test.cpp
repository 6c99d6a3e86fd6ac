// Frame callbacks of the adapter of engine type 8 and its render sink allocate nothing of their own
// once a stream is steady: the allocations of the test's own thread are counted while it plays the
// vendor. (The mix of loopback audio is left out: each of its frames is a copy the vendor makes.)
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <functional>

#include "adapters/shared/recorded_audio_timing.h"
#include "adapters/volc/volc_fixture.h"
#include "adapters/volc/volc_rtc_video_sink.h"
#include "support/allocation_counter.h"

namespace corvane::test {
namespace {

// A tick count that stands still, so that no rate or timing line of the recorded frames is due.
std::uint32_t frozenTicks() { return 1000; }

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

rtc::VolcPtr<bytertc::IVideoFrame> picture(int width, int height, int stride,
                                           bytertc::VideoRotation rotation) {
    static std::array<std::uint8_t, 64 * 64 * 2> pixels{};
    const int chromaStride = (stride + 1) / 2;
    return rtc::VolcPtr<bytertc::IVideoFrame>(bytertc::buildVideoFrame(
        {.plane_data = {pixels.data(), pixels.data() + 64 * 64, pixels.data() + 64 * 64 + 32 * 32, nullptr},
         .plane_stride = {stride, chromaStride, chromaStride, 0},
         .width = width,
         .height = height,
         .rotation = rotation}));
}

TEST_F(VolcTest, FrameCallbacksAndSinksAllocateNothingBetweenTheirLogLines) {
    makeEngine();  // not initialised: the test alone plays the vendor's media threads
    NullVideoObserver video;
    NullAudioObserver audio;
    m_engine->registerVideoFrameObserver(&video);
    m_engine->registerAudioFrameObserver(&audio);
    auto& timing = corvane::adapters::RecordedAudioTiming::process();
    timing.setTickSourceForTesting(&frozenTicks);

    auto tight = picture(8, 6, 8, bytertc::kVideoRotation0);
    auto padded = picture(7, 5, 12, bytertc::kVideoRotation0);
    auto turned = picture(7, 5, 12, bytertc::kVideoRotation90);
    std::array<std::int16_t, 960> samples{};
    rtc::VolcPtr<bytertc::IAudioFrame> sound(
        bytertc::buildAudioFrame({.sample_rate = 48000,
                                  .channel = 2,
                                  .data = reinterpret_cast<std::uint8_t*>(samples.data()),
                                  .data_size = static_cast<std::int64_t>(sizeof(samples))}));
    ASSERT_TRUE(tight && padded && turned && sound);
    rtc::VolcRtcVideoSink local(*m_engine, true, kRoomId, "1234", 0);
    rtc::VolcRtcVideoSink remote(*m_engine, false, kRoomId, "77", 0);
    const bytertc::RemoteStreamKey key{.room_id = kRoomId, .user_id = "77"};
    const auto oneOfEach = [&] {
        m_engine->processVideoFrame(tight.get());
        m_engine->processVideoFrame(padded.get());
        local.onFrame(turned.get());
        remote.onFrame(turned.get());
        remote.onFrame(tight.get());
        m_engine->onRecordAudioFrame(*sound);
        m_engine->onPlaybackAudioFrame(*sound);
        m_engine->onMixedAudioFrame(*sound);
        m_engine->onRemoteUserAudioFrame(key, *sound);
    };
    // The counters belong to the process: advance each to just after a logged frame.
    const auto justAfterALine = [](const char* method, const std::function<void()>& call) {
        const std::size_t before = LogCapture::linesOf(method).size();
        for (int frame = 0; frame <= kFramesPerLine && LogCapture::linesOf(method).size() == before;
             ++frame) {
            call();
        }
        EXPECT_GT(LogCapture::linesOf(method).size(), before) << method;
    };
    justAfterALine("rtc::VolcRtcEngine::processVideoFrame",
                   [&] { m_engine->processVideoFrame(tight.get()); });
    justAfterALine("rtc::VolcRtcVideoSink::onFrame", [&] { remote.onFrame(tight.get()); });
    oneOfEach();

    ThreadAllocations::start();
    for (int frame = 0; frame < kFramesPerLine / 3; ++frame) {
        oneOfEach();
    }
    const long counted = ThreadAllocations::stop();
    timing.setTickSourceForTesting(&rtc::BaseRtcEngine::getTickCount);
    EXPECT_EQ(counted, 0);
    m_engine->registerVideoFrameObserver(nullptr);
    m_engine->registerAudioFrameObserver(nullptr);
}

}  // namespace
}  // namespace corvane::test
