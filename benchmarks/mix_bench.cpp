// The mix of loopback into recorded audio: two 10-ms frames of 48 kHz stereo summed and limited,
// loud enough for the limiter to work, and again after ten minutes of silence, when the limiter's
// decaying state would reach denormal floats if they were not kept out. Its baseline is the 10 ms
// of real time that the frame lasts.
#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

#include "adapters/volc/audio/limiter.h"
#include "adapters/volc/volc_audio_mix.h"
#include "adapters/volc/volc_vendor_ptr.h"
#include "bench_support.h"
#include "bytertc/rtc_video.h"

namespace corvane::bench {
namespace {

constexpr int kSampleRate = 48000;
constexpr int kChannels = 2;
constexpr int kFrames = kSampleRate / 100;
constexpr int kSamples = kFrames * kChannels;
constexpr int kSilentFrames = 10 * 60 * 100;  // ten minutes of 10-ms frames
constexpr double kLoud = 30000;
constexpr double kToneHz = 440;

using Samples = std::array<std::int16_t, kSamples>;

Samples tone(double amplitude) {
    Samples samples{};
    for (int i = 0; i < kFrames; ++i) {
        const double value = amplitude * std::sin(2 * std::numbers::pi * kToneHz * i / kSampleRate);
        samples[static_cast<std::size_t>(2 * i)] = static_cast<std::int16_t>(value);
        samples[static_cast<std::size_t>(2 * i + 1)] = static_cast<std::int16_t>(value);
    }
    return samples;
}

rtc::VolcPtr<bytertc::IAudioFrame> frameOf(Samples& samples) {
    return rtc::VolcPtr<bytertc::IAudioFrame>(
        bytertc::buildAudioFrame({.sample_rate = kSampleRate,
                                  .channel = kChannels,
                                  .data = reinterpret_cast<std::uint8_t*>(samples.data()),
                                  .data_size = static_cast<std::int64_t>(sizeof(Samples))}));
}

// Mixes `signal` with itself into `output` through one limiter; after `silentFrames` of silence
// first when asked.
void mixAndLimit(benchmark::State& state, double amplitude, int silentFrames) {
    Samples loud = tone(amplitude);
    Samples quiet{};
    auto recorded = frameOf(loud);
    auto loopback = frameOf(loud);
    auto silentA = frameOf(quiet);
    auto silentB = frameOf(quiet);
    auto output = frameOf(quiet);
    Orvik::Limiter limiter(kSampleRate, "bench");
    std::vector<float> sums;
    std::array<bytertc::IAudioFrame*, 2> silent = {silentA.get(), silentB.get()};
    for (int i = 0; i < silentFrames; ++i) {
        rtc::mix::mixFrames(silent, *output, &limiter, sums);
    }
    std::array<bytertc::IAudioFrame*, 2> frames = {recorded.get(), loopback.get()};
    if (silentFrames > 0) {
        frames = silent;
    }
    rtc::mix::mixFrames(frames, *output, &limiter, sums);  // `sums` grows to the frame, once
    AllocationCount allocations;
    for (auto _ : state) {
        benchmark::DoNotOptimize(rtc::mix::mixFrames(frames, *output, &limiter, sums));
    }
    allocations.report(state);
}

void BM_MixAndLimitLoud(benchmark::State& state) { mixAndLimit(state, kLoud, 0); }
BENCHMARK(BM_MixAndLimitLoud);

void BM_MixAndLimitAfterSilence(benchmark::State& state) { mixAndLimit(state, 0, kSilentFrames); }
BENCHMARK(BM_MixAndLimitAfterSilence);

}  // namespace
}  // namespace corvane::bench
