// Frame callbacks of the adapter of engine type 7 allocate nothing of their own once a stream is
// steady: the allocations of the test's own thread are counted while it plays the vendor.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>

#include "adapters/shared/recorded_audio_timing.h"
#include "adapters/ttt/ttt_fixture.h"
#include "adapters/ttt/ttt_frame_observers.h"
#include "support/allocation_counter.h"
#include "support/scratch_folder.h"

namespace corvane::test {
namespace {

// A tick count that stands still: on a slow machine a real one would let the rate and timing lines
// of the recorded and played frames through, which are logged, and so allocate, by design.
std::uint32_t frozenTicks() { return 1000; }

// The counted callbacks log their first frame and every 100th after it.
constexpr int kFramesPerLine = 100;

// Encoded frames are left out: each one is logged while an observer listens.
TEST_F(TTTTest, FrameCallbacksAllocateNothingBetweenTheirLogLines) {
    ScratchFolder folder;  // holds no marker: nothing is dumped, and the marker is looked for every frame
    m_engine->useDumpFolderForTesting(folder.str());
    RecordingVideoObserver video;
    RecordingAudioObserver audio;
    m_engine->registerVideoFrameObserver(&video);
    m_engine->registerAudioFrameObserver(&audio);
    auto& timing = corvane::adapters::RecordedAudioTiming::process();
    timing.setTickSourceForTesting(&frozenTicks);

    std::array<std::uint8_t, 48> planes{};
    const TTTRtc::VideoFrame picture{.yBuffer = planes.data(),
                                     .uBuffer = planes.data() + 32,
                                     .vBuffer = planes.data() + 40,
                                     .yStride = 8,
                                     .uStride = 4,
                                     .vStride = 4,
                                     .width = 8,
                                     .height = 4};
    std::array<std::int16_t, 480> samples{};
    const TTTRtc::AudioFrame sound{
        .buffer = samples.data(), .channels = 1, .samples = 480, .samplesPerSec = 48000};
    TTTRtc::VideoFrame frame = picture;
    TTTRtc::AudioFrame audioFrame = sound;
    const auto oneOfEach = [&] {
        frame = picture;
        m_engine->onCaptureVideoFrame(frame);
        m_engine->onScaleRenderVideoFrame(frame);
        m_engine->onPreEncodeVideoFrame(frame);
        m_engine->onRenderVideoFrame(9000, frame);
        audioFrame = sound;
        m_engine->onLocalCaptureMixed(audioFrame);
        m_engine->onPlaybackMixedAudioFrame(audioFrame);
        m_engine->onPlaybackAudioFrame(audioFrame);
        m_engine->onMixedAudioFrame(audioFrame);
        m_engine->onPlaybackAudioFrameBeforeMixing(9000, audioFrame);
    };
    // The counters belong to the process, and other engines may have moved them apart: advance each
    // on its own to just after a logged frame.
    const auto justAfterALine = [](const char* method, const auto& call) {
        const std::size_t before = LogCapture::linesOf(method).size();
        for (int i = 0; i <= kFramesPerLine && LogCapture::linesOf(method).size() == before; ++i) {
            call();
        }
        EXPECT_GT(LogCapture::linesOf(method).size(), before) << method;
    };
    justAfterALine("rtc::TTTEngine::onCaptureVideoFrame", [&] {
        frame = picture;
        m_engine->onCaptureVideoFrame(frame);
    });
    justAfterALine("rtc::TTTEngine::onScaleRenderVideoFrame", [&] {
        frame = picture;
        m_engine->onScaleRenderVideoFrame(frame);
    });
    justAfterALine("rtc::TTTEngine::onRenderVideoFrame", [&] {
        frame = picture;
        m_engine->onRenderVideoFrame(9000, frame);
    });
    justAfterALine("rtc::TTTEngine::onPlaybackMixedAudioFrame", [&] {
        audioFrame = sound;
        m_engine->onPlaybackMixedAudioFrame(audioFrame);
    });
    oneOfEach();

    ThreadAllocations::start();
    for (int i = 0; i < 50; ++i) {
        oneOfEach();
    }
    const long allocations = ThreadAllocations::stop();
    timing.setTickSourceForTesting(&rtc::BaseRtcEngine::getTickCount);
    m_engine->registerVideoFrameObserver(nullptr);
    m_engine->registerAudioFrameObserver(nullptr);
    EXPECT_EQ(allocations, 0);
    EXPECT_GT(video.count("render"), 50);
    EXPECT_GT(audio.count("user"), 50);
}

}  // namespace
}  // namespace corvane::test
