#pragma once
// The steps of the mix of loopback into recorded audio that engine type 8 makes for the
// application: interleaved 16-bit samples summed as floats, limited 10 ms at a time per channel,
// rounded back to 16 bits; and the speaker ring read and written in whole sample frames, so that the
// channels keep their places.
//
// No lock and no allocation once `sums` has grown to the frame's size: the caller serialises.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "adapters/volc/audio/limiter.h"
#include "adapters/volc/audio/ring_buffer.h"
#include "bytertc/rtc_video.h"

namespace rtc::mix {

// Half away from zero, saturating at -32768 and 32767.
std::int16_t floatToInt16Sample(float sample);

// Adds every frame, read with `output`'s channel count (the samples a shorter frame lacks count as
// silence), and writes the sum into `output`. The whole 10-ms chunks of each channel pass through
// `limiter` (when given) in turn, channel 0 first; samples after the last whole chunk are summed
// and saturated only. False, with `output` untouched, for fewer than two frames or an output
// without samples, channels or a rate of at least 100 Hz.
bool mixFrames(std::span<bytertc::IAudioFrame* const> frames, bytertc::IAudioFrame& output,
               Orvik::Limiter* limiter, std::vector<float>& sums);

// Takes up to `samples` samples out of the ring into `destination`, only whole frames of `channels`
// samples; answers how many were taken.
std::size_t readSampleFrames(RingBuffer* ring, std::uint8_t* destination, std::size_t samples, int channels);
// Stores as many whole frames of `channels` samples of `source` as fit; answers the samples stored.
std::size_t writeSampleFrames(RingBuffer* ring, const std::uint8_t* source, std::size_t samples,
                              int channels);

}  // namespace rtc::mix
