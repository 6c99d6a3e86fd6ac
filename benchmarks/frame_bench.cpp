// A frame from the vendor's callback to the application's observer, for each adapter: an unrotated
// picture of 360p, 720p and 1080p and 10 ms of 48 kHz stereo, against the observer called through
// its interface under a lock. The adapters are not initialised: the benchmark alone plays the
// vendor's media threads. The lines that the callbacks log now and then are left out of the time.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "adapters/agora/agora_rtc_engine.h"
#include "adapters/shared/recorded_audio_timing.h"
#include "adapters/ttt/ttt_engine.h"
#include "adapters/volc/volc_rtc_engine.h"
#include "adapters/volc/volc_rtc_video_sink.h"
#include "bench_support.h"
#include "frame_observers.h"
#include "sim/control.h"

namespace corvane::bench {
namespace {

constexpr int kSampleRate = 48000;
constexpr int kChannels = 2;
constexpr int kSamplesPer10Ms = kSampleRate / 100;

// The pixels of one I420 picture of the benchmark's size.
struct Picture {
    Picture(int w, int h)
        : width(w), height(h), pixels(static_cast<std::size_t>(w * h + 2 * (w / 2) * (h / 2)), 0x80) {}
    std::uint8_t* y() { return pixels.data(); }
    std::uint8_t* u() { return pixels.data() + width * height; }
    std::uint8_t* v() { return u() + (width / 2) * (height / 2); }
    int width;
    int height;
    std::vector<std::uint8_t> pixels;
};

std::array<std::int16_t, kSamplesPer10Ms * kChannels>& samples() {
    static std::array<std::int16_t, kSamplesPer10Ms * kChannels> buffer{};
    return buffer;
}

// Ticks that stand still, so that no rate or timing line of the recorded frames falls due.
std::uint32_t frozenTicks() { return 1000; }

class FrozenTicks {
public:
    FrozenTicks() { corvane::adapters::RecordedAudioTiming::process().setTickSourceForTesting(&frozenTicks); }
    ~FrozenTicks() {
        corvane::adapters::RecordedAudioTiming::process().setTickSourceForTesting(&rtc::BaseRtcEngine::getTickCount);
    }
};

// Whether the observer saw the vendor's planes themselves.
void reportZeroCopy(benchmark::State& state, const void* seen, const void* given) {
    state.counters["zero_copy"] = seen == given ? 1 : 0;
}

template <typename Engine>
std::unique_ptr<Engine> freshEngine() {
    sim::control::reset();
    return std::make_unique<Engine>();
}

void BM_LockedVirtualCall(benchmark::State& state) {
    NoteVideoObserver observer;
    LockedCall locked(observer);
    Picture picture(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    rtc::VideoFrame frame{.width = picture.width, .height = picture.height, .yBuffer = picture.y()};
    timeFrames(state, [&] { benchmark::DoNotOptimize(locked.call(frame)); });
}

void BM_AgoraVideo(benchmark::State& state) {
    auto engine = freshEngine<rtc::AgoraRtcEngine>();
    NoteVideoObserver observer;
    engine->registerVideoFrameObserver(&observer);
    Picture picture(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    const agora::media::VideoFrame given{.width = picture.width,
                                         .height = picture.height,
                                         .yStride = picture.width,
                                         .uStride = picture.width / 2,
                                         .vStride = picture.width / 2,
                                         .yBuffer = picture.y(),
                                         .uBuffer = picture.u(),
                                         .vBuffer = picture.v()};
    agora::media::VideoFrame frame = given;
    timeFrames(state, [&] {
        frame = given;
        engine->onCaptureVideoFrame(frame);
    });
    reportZeroCopy(state, observer.lastPlane, picture.y());
    engine->registerVideoFrameObserver(nullptr);
}

void BM_TttVideo(benchmark::State& state) {
    auto engine = freshEngine<rtc::TTTEngine>();
    NoteVideoObserver observer;
    engine->registerVideoFrameObserver(&observer);
    Picture picture(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    const TTTRtc::VideoFrame given{.yBuffer = picture.y(),
                                   .uBuffer = picture.u(),
                                   .vBuffer = picture.v(),
                                   .yStride = picture.width,
                                   .uStride = picture.width / 2,
                                   .vStride = picture.width / 2,
                                   .width = picture.width,
                                   .height = picture.height};
    TTTRtc::VideoFrame frame = given;
    timeFrames(state, [&] {
        frame = given;
        engine->onCaptureVideoFrame(frame);
    });
    reportZeroCopy(state, observer.lastPlane, picture.y());
    engine->registerVideoFrameObserver(nullptr);
}

void BM_VolcVideo(benchmark::State& state) {
    auto engine = freshEngine<rtc::VolcRtcEngine>();
    NoteVideoObserver observer;
    engine->registerVideoFrameObserver(&observer);
    Picture picture(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    const int chroma = picture.width / 2;
    // The vendor's frame: the stand-in's builder copies the planes once, here, outside the timing.
    rtc::VolcPtr<bytertc::IVideoFrame> frame(bytertc::buildVideoFrame(
        {.plane_data = {picture.y(), picture.u(), picture.v(), nullptr},
         .plane_stride = {picture.width, chroma, chroma, 0},
         .width = picture.width,
         .height = picture.height}));
    {
        rtc::VolcRtcVideoSink sink(*engine, true, "bench-room", "1234", 0);
        timeFrames(state, [&] { sink.onFrame(frame.get()); });
        reportZeroCopy(state, observer.lastPlane, frame->planeData(0));
    }
    engine->registerVideoFrameObserver(nullptr);
}

#define CORVANE_VIDEO_SIZES ->Args({640, 360})->Args({1280, 720})->Args({1920, 1080})->UseManualTime()
BENCHMARK(BM_LockedVirtualCall) CORVANE_VIDEO_SIZES;
BENCHMARK(BM_AgoraVideo) CORVANE_VIDEO_SIZES;
BENCHMARK(BM_TttVideo) CORVANE_VIDEO_SIZES;
BENCHMARK(BM_VolcVideo) CORVANE_VIDEO_SIZES;
#undef CORVANE_VIDEO_SIZES

void BM_AgoraAudio(benchmark::State& state) {
    auto engine = freshEngine<rtc::AgoraRtcEngine>();
    NoteAudioObserver observer;
    engine->registerAudioFrameObserver(&observer);
    const FrozenTicks frozen;
    const agora::media::AudioFrame given{.samples = kSamplesPer10Ms,
                                         .channels = kChannels,
                                         .samplesPerSec = kSampleRate,
                                         .buffer = samples().data()};
    agora::media::AudioFrame frame = given;
    timeFrames(state, [&] {
        frame = given;
        engine->onRecordAudioFrame(frame);
    });
    reportZeroCopy(state, observer.lastSamples, samples().data());
    engine->registerAudioFrameObserver(nullptr);
}
BENCHMARK(BM_AgoraAudio)->UseManualTime();

void BM_TttAudio(benchmark::State& state) {
    auto engine = freshEngine<rtc::TTTEngine>();
    NoteAudioObserver observer;
    engine->registerAudioFrameObserver(&observer);
    const FrozenTicks frozen;
    const TTTRtc::AudioFrame given{
        .buffer = samples().data(), .channels = kChannels, .samples = kSamplesPer10Ms, .samplesPerSec = kSampleRate};
    TTTRtc::AudioFrame frame = given;
    timeFrames(state, [&] {
        frame = given;
        engine->onLocalCaptureMixed(frame);
    });
    reportZeroCopy(state, observer.lastSamples, samples().data());
    engine->registerAudioFrameObserver(nullptr);
}
BENCHMARK(BM_TttAudio)->UseManualTime();

void BM_VolcAudio(benchmark::State& state) {
    auto engine = freshEngine<rtc::VolcRtcEngine>();
    NoteAudioObserver observer;
    engine->registerAudioFrameObserver(&observer);
    const FrozenTicks frozen;
    rtc::VolcPtr<bytertc::IAudioFrame> frame(bytertc::buildAudioFrame(
        {.sample_rate = kSampleRate,
         .channel = kChannels,
         .data = reinterpret_cast<std::uint8_t*>(samples().data()),
         .data_size = static_cast<std::int64_t>(sizeof(samples()))}));
    timeFrames(state, [&] { engine->onRecordAudioFrame(*frame); });
    reportZeroCopy(state, observer.lastSamples, frame->data());
    engine->registerAudioFrameObserver(nullptr);
}
BENCHMARK(BM_VolcAudio)->UseManualTime();

}  // namespace
}  // namespace corvane::bench
