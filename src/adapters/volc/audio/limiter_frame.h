#pragma once
// The frame that the peak limiter works on, and how it is cut into sub-frames.

#include <algorithm>
#include <cstddef>

namespace Orvik {

// Float samples in the 16-bit scale (full scale 32768, not normalised), one array per channel,
// limited in place. A frame is 10 ms at the limiter's rate.
struct AudioFrameView {
    float* const* channels = nullptr;
    std::size_t channelCount = 0;
    std::size_t samplesPerChannel = 0;
};

inline constexpr std::size_t kSubframesPerFrame = 20;
inline constexpr int kFrameDurationMs = 10;
// One 10-ms frame at 48000 Hz, the highest rate in use; a longer view is limited up to here only.
inline constexpr std::size_t kMaxSamplesPerChannel = 480;

// The samples of each channel that the limiter reads and writes.
inline std::size_t samplesToLimit(const AudioFrameView& frame) {
    return std::min(frame.samplesPerChannel, kMaxSamplesPerChannel);
}

// Samples per sub-frame at a rate: a twentieth of the 10-ms frame, rounded down.
inline std::size_t subframeSizeFor(int sampleRate) {
    if (sampleRate <= 0) return 0;
    constexpr unsigned kMsPerSecond = 1000;
    const std::size_t frame = static_cast<unsigned>(sampleRate) * unsigned{kFrameDurationMs} / kMsPerSecond;
    return frame / kSubframesPerFrame;
}

// Sub-frame `index` of a frame of `samples`: samples [begin, end), never past the frame, and its
// nominal length, by which its gain ramp is divided. The last sub-frame takes every sample left, as
// at 44100 Hz, where 441 samples leave 23 for it.
struct SubframeSpan {
    std::size_t begin = 0;
    std::size_t end = 0;
    std::size_t length = 0;
};

inline SubframeSpan subframeSpan(std::size_t index, std::size_t subframeSize, std::size_t samples) {
    const std::size_t begin = std::min(index * subframeSize, samples);
    if (index + 1 == kSubframesPerFrame) return {.begin = begin, .end = samples, .length = samples - begin};
    return {.begin = begin, .end = std::min(begin + subframeSize, samples), .length = subframeSize};
}

}  // namespace Orvik
