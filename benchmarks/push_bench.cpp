// An external 720p picture pushed through the adapter of engine type 8, up to the vendor's push
// (the adapter is not initialised, so the stand-in's own push is left out), against the vendor's
// frame builder alone making the same frame: the builder's copy is the only one there may be.
#include <benchmark/benchmark.h>

#include <chrono>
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
constexpr std::size_t kLuma = std::size_t{kWidth} * kHeight;

std::vector<std::uint8_t>& pixels() {
    static std::vector<std::uint8_t> picture(kLuma * 3 / 2, 0x80);
    return picture;
}

// The two sides alternate frame by frame in one loop, so that both meet the allocator in the same
// state: a fresh 1.4 MB frame costs page faults or not by what the allocator did just before.
void BM_VolcPushAgainstBuilder(benchmark::State& state) {
    sim::control::reset();
    auto engine = std::make_unique<rtc::VolcRtcEngine>();
    std::uint8_t* y = pixels().data();
    bytertc::VideoFrameData data{.pixel_format = bytertc::kVideoPixelFormatI420, .width = kWidth, .height = kHeight};
    data.plane_data[0] = y;
    data.plane_data[1] = y + kLuma;
    data.plane_data[2] = y + kLuma + kLuma / 4;
    data.plane_stride[0] = kWidth;
    data.plane_stride[1] = kWidth / 2;
    data.plane_stride[2] = kWidth / 2;
    rtc::ExternalVideoFrame frame{
        .type = kRawMemory, .format = kI420, .buffer = pixels().data(), .stride = kWidth, .height = kHeight};
    std::chrono::duration<double, std::nano> builder{0};
    std::chrono::duration<double, std::nano> push{0};
    long builderAllocations = 0;
    long pushAllocations = 0;
    for (auto _ : state) {
        AllocationCount counting;
        auto start = std::chrono::steady_clock::now();
        {
            const rtc::VolcPtr<bytertc::IVideoFrame> built(bytertc::buildVideoFrame(data));
            benchmark::DoNotOptimize(built.get());
        }
        auto middle = std::chrono::steady_clock::now();
        builderAllocations += counting.take();
        engine->pushExternalVideoFrame(&frame);
        auto end = std::chrono::steady_clock::now();
        pushAllocations += counting.take();
        builder += middle - start;
        push += end - middle;
    }
    const auto iterations = static_cast<double>(state.iterations());
    state.counters["builder_ns"] = builder.count() / iterations;
    state.counters["push_ns"] = push.count() / iterations;
    state.counters["builder_allocs"] = static_cast<double>(builderAllocations) / iterations;
    state.counters["push_allocs"] = static_cast<double>(pushAllocations) / iterations;
}
BENCHMARK(BM_VolcPushAgainstBuilder);

}  // namespace
}  // namespace corvane::bench
