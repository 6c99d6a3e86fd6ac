// A turned 720p picture through the render sink (rotated upright into the sink's buffer and handed
// to the observer) against libyuv's I420Rotate alone into a buffer of its own, in one loop.
#include <benchmark/benchmark.h>
#include <libyuv/rotate.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <vector>

#include "adapters/volc/volc_rtc_engine.h"
#include "adapters/volc/volc_rtc_video_sink.h"
#include "bench_support.h"
#include "frame_observers.h"
#include "sim/control.h"

namespace corvane::bench {
namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;
constexpr int kChroma = kWidth / 2;
constexpr std::size_t kLuma = std::size_t{kWidth} * kHeight;
constexpr std::size_t kChromaPlane = std::size_t{kChroma} * (kHeight / 2);
constexpr std::size_t kPictureBytes = kLuma + 2 * kChromaPlane;

std::vector<std::uint8_t>& source() {
    static std::vector<std::uint8_t> pixels(kPictureBytes, 0x80);
    return pixels;
}

void rotateAlone(const std::uint8_t* y, std::uint8_t* out) {
    libyuv::I420Rotate(y, kWidth, y + kLuma, kChroma, y + kLuma + kChromaPlane, kChroma, out, kHeight,
                       out + kLuma, kHeight / 2, out + kLuma + kChromaPlane, kHeight / 2, kWidth, kHeight,
                       libyuv::kRotate90);
    benchmark::ClobberMemory();
}

// The two sides alternate picture by picture in one loop, so that both meet the machine's other
// work alike: each is a few hundred microseconds of memory traffic.
void BM_RenderSinkAgainstRotate(benchmark::State& state) {
    sim::control::reset();
    auto engine = std::make_unique<rtc::VolcRtcEngine>();
    NoteVideoObserver observer;
    engine->registerVideoFrameObserver(&observer);
    std::uint8_t* y = source().data();
    std::vector<std::uint8_t> target(kPictureBytes);
    rtc::VolcPtr<bytertc::IVideoFrame> frame(
        bytertc::buildVideoFrame({.plane_data = {y, y + kLuma, y + kLuma + kChromaPlane, nullptr},
                                  .plane_stride = {kWidth, kChroma, kChroma, 0},
                                  .width = kWidth,
                                  .height = kHeight,
                                  .rotation = bytertc::kVideoRotation90}));
    {
        // A local sink: its frames go to the observer as captured ones, and it writes no line.
        rtc::VolcRtcVideoSink sink(*engine, true, "bench-room", "1234", 0);
        sink.onFrame(frame.get());  // its rotation buffer, once
        rotateAlone(y, target.data());
        observer.expect({observer.lastPlane});
        const long before = observer.frames;
        const long foreignBefore = observer.foreign;
        std::chrono::duration<double, std::nano> alone{0};
        std::chrono::duration<double, std::nano> throughSink{0};
        long sinkAllocations = 0;
        for (auto _ : state) {
            AllocationCount counting;
            const auto start = std::chrono::steady_clock::now();
            rotateAlone(y, target.data());
            const auto middle = std::chrono::steady_clock::now();
            counting.take();
            sink.onFrame(frame.get());
            const auto end = std::chrono::steady_clock::now();
            sinkAllocations += counting.take();
            alone += middle - start;
            throughSink += end - middle;
        }
        const auto iterations = static_cast<double>(state.iterations());
        state.counters["rotate_ns"] = alone.count() / iterations;
        state.counters["sink_ns"] = throughSink.count() / iterations;
        state.counters["allocs"] = static_cast<double>(sinkAllocations) / iterations;
        // Every picture reached the observer upright, in the one rotation buffer of the sink.
        const bool upright =
            observer.lastWidth == kHeight && observer.lastHeight == kWidth && observer.lastPlane != y;
        const bool everyFrame = observer.frames - before == static_cast<long>(state.iterations());
        state.counters["delivered"] = everyFrame && observer.foreign == foreignBefore && upright ? 1 : 0;
    }
    engine->registerVideoFrameObserver(nullptr);
}
BENCHMARK(BM_RenderSinkAgainstRotate);

}  // namespace
}  // namespace corvane::bench
