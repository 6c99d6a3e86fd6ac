#include "adapters/shared/recorded_frame_size.h"

namespace corvane::adapters {
namespace {

constexpr unsigned kFramesPerSecond = 100;  // 10 ms frames unless an interval is given
constexpr int kMaxFrameIntervalMs = 1000;
constexpr int kMsPerSecond = 1000;

}  // namespace

unsigned recordedSamplesPerCall(unsigned sampleRate, unsigned channels, int intervalMs) noexcept {
    const unsigned perSecond = sampleRate * channels;
    if (intervalMs > 0 && intervalMs <= kMaxFrameIntervalMs) {
        return perSecond / static_cast<unsigned>(kMsPerSecond / intervalMs);
    }
    return perSecond / kFramesPerSecond;
}

}  // namespace corvane::adapters
