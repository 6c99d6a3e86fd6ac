// A frame from the vendor's callback to the application's observer, for each adapter: an unrotated
// picture of 360p, 720p and 1080p and 10 ms of 48 kHz stereo, against the observer called through
// its interface under a lock, timed in turn in one loop. The adapters are not initialised: the
// benchmark alone plays the vendor's media threads. The lines that the callbacks log now and then
// are left out of the time.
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
        corvane::adapters::RecordedAudioTiming::process().setTickSourceForTesting(
            &rtc::BaseRtcEngine::getTickCount);
    }
};

// Whether every frame handed to the vendor-facing callbacks (`handed` in all) reached the observer,
// each in the vendor's own memory.
template <typename Observer>
void reportZeroCopy(benchmark::State& state, const Observer& observer, long handed) {
    state.counters["zero_copy"] = handed > 0 && observer.frames == handed && observer.foreign == 0 ? 1 : 0;
}

// The baseline of every path: the application's observer called through its interface under a lock.
struct LockedBaseline {
    LockedBaseline() : picture(1280, 720), locked(observer) {}
    auto path() {
        return framePath("locked_ns", [this] { benchmark::DoNotOptimize(locked.call(frame)); });
    }
    Picture picture;
    NoteVideoObserver observer;
    LockedCall locked;
    rtc::VideoFrame frame{.width = picture.width, .height = picture.height, .yBuffer = picture.y()};
};

// An adapter, not initialised, with an observer of its own. One adapter of a kind at a time: an
// adapter that goes releases the vendor's process-wide engine.
template <typename Engine>
struct VideoUnderTest {
    VideoUnderTest() : engine(std::make_unique<Engine>()) { engine->registerVideoFrameObserver(&observer); }
    ~VideoUnderTest() { engine->registerVideoFrameObserver(nullptr); }
    VideoUnderTest(const VideoUnderTest&) = delete;
    VideoUnderTest& operator=(const VideoUnderTest&) = delete;

    NoteVideoObserver observer;
    std::unique_ptr<Engine> engine;
};

agora::media::VideoFrame agoraFrame(Picture& picture) {
    return {.width = picture.width,
            .height = picture.height,
            .yStride = picture.width,
            .uStride = picture.width / 2,
            .vStride = picture.width / 2,
            .yBuffer = picture.y(),
            .uBuffer = picture.u(),
            .vBuffer = picture.v()};
}

TTTRtc::VideoFrame tttFrame(Picture& picture) {
    return {.yBuffer = picture.y(),
            .uBuffer = picture.u(),
            .vBuffer = picture.v(),
            .yStride = picture.width,
            .uStride = picture.width / 2,
            .vStride = picture.width / 2,
            .width = picture.width,
            .height = picture.height};
}

// The vendor hands its frame record over for the callback to change; each frame starts afresh.
template <typename Engine, typename VendorFrame>
auto capturePath(const char* counter, VideoUnderTest<Engine>& unit, VendorFrame given) {
    return framePath(counter, [&unit, given, frame = given]() mutable {
        frame = given;
        unit.engine->onCaptureVideoFrame(frame);
    });
}

// Engines of type 1 and 7: the vendor's capture callback with pictures of 360p, 720p and 1080p.
template <typename Engine, typename MakeFrame>
void captureFrames(benchmark::State& state, MakeFrame makeFrame) {
    sim::control::reset();
    LockedBaseline baseline;
    VideoUnderTest<Engine> unit;
    Picture small(640, 360);
    Picture middle(1280, 720);
    Picture large(1920, 1080);
    unit.observer.expect({small.y(), middle.y(), large.y()});
    auto locked = baseline.path();
    auto p360 = capturePath("360p_ns", unit, makeFrame(small));
    auto p720 = capturePath("720p_ns", unit, makeFrame(middle));
    auto p1080 = capturePath("1080p_ns", unit, makeFrame(large));
    timeFramesInTurn(state, kVideoFramesPerBatch, locked, p360, p720, p1080);
    reportZeroCopy(state, unit.observer, p360.handed + p720.handed + p1080.handed);
}

void BM_AgoraVideo(benchmark::State& state) { captureFrames<rtc::AgoraRtcEngine>(state, agoraFrame); }
BENCHMARK(BM_AgoraVideo);

void BM_TttVideo(benchmark::State& state) { captureFrames<rtc::TTTEngine>(state, tttFrame); }
BENCHMARK(BM_TttVideo);

// Engine type 8: a local render sink per size, with the vendor's frame made once (the stand-in's
// builder copies the planes, outside the timing).
struct VolcSinkUnderTest {
    VolcSinkUnderTest(rtc::VolcRtcEngine& engine, int width, int height)
        : picture(width, height),
          frame(bytertc::buildVideoFrame({.plane_data = {picture.y(), picture.u(), picture.v(), nullptr},
                                          .plane_stride = {width, width / 2, width / 2, 0},
                                          .width = width,
                                          .height = height})),
          sink(engine, true, "bench-room", "1234", 0) {}
    auto path(const char* counter) {
        return framePath(counter, [this] { sink.onFrame(frame.get()); });
    }
    const void* plane() const { return frame->planeData(0); }

    Picture picture;
    rtc::VolcPtr<bytertc::IVideoFrame> frame;
    rtc::VolcRtcVideoSink sink;
};

void BM_VolcVideo(benchmark::State& state) {
    sim::control::reset();
    LockedBaseline baseline;
    VideoUnderTest<rtc::VolcRtcEngine> unit;
    {
        VolcSinkUnderTest small(*unit.engine, 640, 360);
        VolcSinkUnderTest middle(*unit.engine, 1280, 720);
        VolcSinkUnderTest large(*unit.engine, 1920, 1080);
        unit.observer.expect({small.plane(), middle.plane(), large.plane()});
        auto locked = baseline.path();
        auto p360 = small.path("360p_ns");
        auto p720 = middle.path("720p_ns");
        auto p1080 = large.path("1080p_ns");
        timeFramesInTurn(state, kVideoFramesPerBatch, locked, p360, p720, p1080);
        reportZeroCopy(state, unit.observer, p360.handed + p720.handed + p1080.handed);
    }
}
BENCHMARK(BM_VolcVideo);

// An adapter with an audio observer of its own, the recorded-audio timing on a frozen tick.
template <typename Engine>
struct AudioUnderTest {
    AudioUnderTest() : engine(std::make_unique<Engine>()) { engine->registerAudioFrameObserver(&observer); }
    ~AudioUnderTest() { engine->registerAudioFrameObserver(nullptr); }
    AudioUnderTest(const AudioUnderTest&) = delete;
    AudioUnderTest& operator=(const AudioUnderTest&) = delete;

    NoteAudioObserver observer;
    std::unique_ptr<Engine> engine;
    FrozenTicks frozen;
};

template <typename Engine, typename Deliver>
void recordedAudio(benchmark::State& state, AudioUnderTest<Engine>& unit, const void* vendorSamples,
                   Deliver deliver) {
    LockedBaseline baseline;
    unit.observer.expect(vendorSamples);
    auto locked = baseline.path();
    auto audio = framePath("audio_ns", std::move(deliver));
    timeFramesInTurn(state, kAudioFramesPerBatch, locked, audio);
    reportZeroCopy(state, unit.observer, audio.handed);
}

void BM_AgoraAudio(benchmark::State& state) {
    sim::control::reset();
    AudioUnderTest<rtc::AgoraRtcEngine> unit;
    const agora::media::AudioFrame given{.samples = kSamplesPer10Ms,
                                         .channels = kChannels,
                                         .samplesPerSec = kSampleRate,
                                         .buffer = samples().data()};
    recordedAudio(state, unit, samples().data(), [&unit, given, frame = given]() mutable {
        frame = given;
        unit.engine->onRecordAudioFrame(frame);
    });
}
BENCHMARK(BM_AgoraAudio);

void BM_TttAudio(benchmark::State& state) {
    sim::control::reset();
    AudioUnderTest<rtc::TTTEngine> unit;
    const TTTRtc::AudioFrame given{.buffer = samples().data(),
                                   .channels = kChannels,
                                   .samples = kSamplesPer10Ms,
                                   .samplesPerSec = kSampleRate};
    recordedAudio(state, unit, samples().data(), [&unit, given, frame = given]() mutable {
        frame = given;
        unit.engine->onLocalCaptureMixed(frame);
    });
}
BENCHMARK(BM_TttAudio);

void BM_VolcAudio(benchmark::State& state) {
    sim::control::reset();
    AudioUnderTest<rtc::VolcRtcEngine> unit;
    rtc::VolcPtr<bytertc::IAudioFrame> frame(
        bytertc::buildAudioFrame({.sample_rate = kSampleRate,
                                  .channel = kChannels,
                                  .data = reinterpret_cast<std::uint8_t*>(samples().data()),
                                  .data_size = static_cast<std::int64_t>(sizeof(samples()))}));
    recordedAudio(state, unit, frame->data(), [&unit, &frame] { unit.engine->onRecordAudioFrame(*frame); });
}
BENCHMARK(BM_VolcAudio);

}  // namespace
}  // namespace corvane::bench
