// The pictures and sounds the simulated devices make. Each source has its own pattern, moving with
// the frame index, so a test can tell sources and frames apart by their pixels.

#include <cmath>
#include <cstddef>
#include <numbers>

#include "sim/control.h"

namespace sim::control {

namespace {
constexpr int kLumaPerFrame = 4;
constexpr int kChromaPerFrame = 2;
constexpr std::uint8_t kPadding = 0;
constexpr int kLevels = 256;
constexpr UserId kUserSpread = 37;  // a prime, so that nearby users look different
constexpr double kToneAmplitude = 8000;
constexpr double kLocalToneHz = 660;
constexpr double kRemoteToneHz = 440;
constexpr std::int64_t kVideoFps = 15;
constexpr std::int64_t kMsPerSecond = 1000;
constexpr std::int64_t kMsPerAudioFrame = 10;

// Values wrap modulo 256, also for a negative seed: x = 10, y = 3 and seed 250 give 266, stored as
// 10. Padding is written too, since a pooled frame may still hold bytes of an earlier picture.
void fillPlane(std::uint8_t* plane, int stride, int width, int height, int seed) {
    for (int y = 0; y < height; ++y) {
        std::uint8_t* row = plane + static_cast<std::ptrdiff_t>(y) * stride;
        for (int x = 0; x < width; ++x) row[x] = static_cast<std::uint8_t>(x + 2 * y + seed);
        for (int x = width; x < stride; ++x) row[x] = kPadding;
    }
}
}  // namespace

// For user 1 at index 15 the base is 37, so the plane seeds are 97, 67 and 203. Luma repeats every
// 64 frames, but the other planes still differ then; the whole picture repeats after 256.
VideoRef pattern(const VideoShape& shape, UserId user, std::int64_t index) {
    auto frame = newVideoFrame(shape);
    if (!frame) return frame;
    auto base = static_cast<int>((user * kUserSpread) % kLevels);
    auto moved = static_cast<int>(index % kLevels);
    fillPlane(frame->plane(0), frame->stride(0), shape.width, shape.height, base + kLumaPerFrame * moved);
    fillPlane(frame->plane(1), frame->stride(1), shape.chromaWidth(), shape.chromaHeight(),
              base + kChromaPerFrame * moved);
    fillPlane(frame->plane(2), frame->stride(2), shape.chromaWidth(), shape.chromaHeight(),
              kLevels - 1 - base - moved);
    // Multiplying before dividing keeps rounding from adding up: index 3 gives 200 ms, where 3 *
    // (1000 / 15) would give 198.
    frame->setTimestampMs(index * kMsPerSecond / kVideoFps);
    return frame;
}

AudioRef tone(const AudioShape& shape, UserId user, std::int64_t index) {
    auto frame = newAudioFrame(shape);
    if (!frame) return frame;
    const double hz = user == 0 ? kLocalToneHz : kRemoteToneHz;
    const double step = 2 * std::numbers::pi * hz / shape.sampleRate;
    // The phase follows from the absolute sample position, so consecutive frames join without a
    // jump and no state is kept between calls.
    const auto first = index * shape.samplesPerFrame();
    auto* out = frame->samples();
    for (int i = 0; i < shape.samplesPerFrame(); ++i) {
        auto value =
            static_cast<std::int16_t>(kToneAmplitude * std::sin(step * static_cast<double>(first + i)));
        for (int channel = 0; channel < shape.channels; ++channel) *out++ = value;
    }
    frame->setTimestampMs(index * kMsPerAudioFrame);
    return frame;
}

}  // namespace sim::control
