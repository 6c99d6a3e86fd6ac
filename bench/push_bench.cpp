// An external 720p picture pushed through the adapter of engine type 8, up to the vendor's push
// (the adapter is not initialised, so the stand-in's own push is left out), against the vendor's
// frame builder alone making the same frame: the builder's copy is the only one there may be.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "adapters/volc/volc_rtc_engine.h"
#include "bench_support.h"
#include "sim/control.h"

namespace corvane::bench {
namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;
constexpr int kI420 = 1;
constexpr int kRawMemory = 1;
// Each frame is a fresh allocation of 1.4 MB, whose page faults vary with the machine's other work.
constexpr int kRepetitions = 3;
constexpr std::size_t kLuma = std::size_t{kWidth} * kHeight;

std::vector<std::uint8_t>& pixels() {
    static std::vector<std::uint8_t> picture(kLuma * 3 / 2, 0x80);
    return picture;
}

void BM_VolcFrameBuilderAlone(benchmark::State& state) {
    std::uint8_t* y = pixels().data();
    bytertc::VideoFrameData data{.pixel_format = bytertc::kVideoPixelFormatI420, .width = kWidth, .height = kHeight};
    data.plane_data[0] = y;
    data.plane_data[1] = y + kLuma;
    data.plane_data[2] = y + kLuma + kLuma / 4;
    data.plane_stride[0] = kWidth;
    data.plane_stride[1] = kWidth / 2;
    data.plane_stride[2] = kWidth / 2;
    AllocationCount allocations;
    for (auto _ : state) {
        const rtc::VolcPtr<bytertc::IVideoFrame> frame(bytertc::buildVideoFrame(data));
        benchmark::DoNotOptimize(frame.get());
    }
    allocations.report(state);
}
BENCHMARK(BM_VolcFrameBuilderAlone)->Repetitions(kRepetitions);

void BM_VolcPushExternalVideo(benchmark::State& state) {
    sim::control::reset();
    auto engine = std::make_unique<rtc::VolcRtcEngine>();
    rtc::ExternalVideoFrame frame{
        .type = kRawMemory, .format = kI420, .buffer = pixels().data(), .stride = kWidth, .height = kHeight};
    AllocationCount allocations;
    for (auto _ : state) {
        engine->pushExternalVideoFrame(&frame);
    }
    allocations.report(state);
}
BENCHMARK(BM_VolcPushExternalVideo)->Repetitions(kRepetitions);

}  // namespace
}  // namespace corvane::bench
