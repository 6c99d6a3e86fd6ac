// A turned 720p picture through the render sink (rotated upright into the sink's buffer and handed
// to the observer) against libyuv's I420Rotate alone into a buffer of its own.
#include <benchmark/benchmark.h>

#include <libyuv/rotate.h>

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

void BM_I420Rotate(benchmark::State& state) {
    std::vector<std::uint8_t> target(kPictureBytes);
    const std::uint8_t* y = source().data();
    std::uint8_t* out = target.data();
    for (auto _ : state) {
        libyuv::I420Rotate(y, kWidth, y + kLuma, kChroma, y + kLuma + kChromaPlane, kChroma, out, kHeight,
                           out + kLuma, kHeight / 2, out + kLuma + kChromaPlane, kHeight / 2, kWidth, kHeight,
                           libyuv::kRotate90);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_I420Rotate);

void BM_RenderSinkRotated(benchmark::State& state) {
    sim::control::reset();
    auto engine = std::make_unique<rtc::VolcRtcEngine>();
    NoteVideoObserver observer;
    engine->registerVideoFrameObserver(&observer);
    std::uint8_t* y = source().data();
    rtc::VolcPtr<bytertc::IVideoFrame> frame(bytertc::buildVideoFrame(
        {.plane_data = {y, y + kLuma, y + kLuma + kChromaPlane, nullptr},
         .plane_stride = {kWidth, kChroma, kChroma, 0},
         .width = kWidth,
         .height = kHeight,
         .rotation = bytertc::kVideoRotation90}));
    {
        // A local sink: its frames go to the observer as captured ones, and it writes no line.
        rtc::VolcRtcVideoSink sink(*engine, true, "bench-room", "1234", 0);
        sink.onFrame(frame.get());  // its rotation buffer, once
        AllocationCount allocations;
        for (auto _ : state) {
            sink.onFrame(frame.get());
        }
        allocations.report(state);
    }
    state.counters["frames_seen"] = static_cast<double>(observer.frames);
    engine->registerVideoFrameObserver(nullptr);
}
BENCHMARK(BM_RenderSinkRotated);

}  // namespace
}  // namespace corvane::bench
