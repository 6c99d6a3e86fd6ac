/*
 * Mixes several 16-bit interleaved frames into one by adding them as floats in a buffer laid out
 * channel by channel, running the limiter over that buffer and writing it back interleaved and
 * rounded. The float sums can go beyond the 16-bit range, so nothing is clipped before the limiter
 * has run. The ring helpers round every transfer down to whole sample frames. All working state
 * belongs to the caller, who passes in the buffer, the limiter and the ring.
 */
#include "adapters/volc/volc_audio_mix.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace rtc::mix {

namespace {

constexpr std::size_t kSampleBytes = sizeof(std::int16_t);
constexpr int kChunksPerSecond = 100;  // the limiter's 10-ms frames

// Copies the bytes instead of casting the pointer, because a byte buffer need not be aligned for
// 16-bit access.
std::int16_t readSample(const std::uint8_t* data, std::size_t index) {
    std::int16_t sample = 0;
    std::memcpy(&sample, data + index * kSampleBytes, kSampleBytes);
    return sample;
}

void writeSample(std::uint8_t* data, std::size_t index, std::int16_t sample) {
    std::memcpy(data + index * kSampleBytes, &sample, kSampleBytes);
}

// Counts the samples of all channels together. An odd last byte is dropped, so 5 bytes are 2
// samples, and a frame without data counts as 0, which keeps addFrames from reading a null
// pointer.
std::size_t samplesOf(bytertc::IAudioFrame& frame) {
    return frame.data() != nullptr && frame.dataSize() > 0
               ? static_cast<std::size_t>(frame.dataSize()) / kSampleBytes
               : 0;
}

// Each channel's samples one after another in `sums`: channel c at [c * perChannel, ...).
void addFrames(std::span<bytertc::IAudioFrame* const> frames, std::size_t channels, std::size_t perChannel,
               std::vector<float>& sums) {
    const std::size_t total = channels * perChannel;
    // Clears only the part in use, since the buffer may be longer from an earlier, larger frame.
    // It must already hold total values; mixFrames sees to that.
    std::fill_n(sums.begin(), total, 0.0f);
    for (bytertc::IAudioFrame* frame : frames) {
        if (frame == nullptr) {
            continue;
        }
        const std::uint8_t* data = frame->data();
        // A frame longer than the output is cut here, and a shorter one adds nothing to the rest.
        const std::size_t held = std::min(samplesOf(*frame), total);
        // Sample i belongs to channel i % channels at i / channels, walked a channel at a time,
        // since a division per sample cost more than the rest of the mix.
        const std::size_t whole = held / channels;
        for (std::size_t c = 0; c < channels; ++c) {
            float* sum = sums.data() + c * perChannel;
            for (std::size_t k = 0; k < whole; ++k) {
                sum[k] += static_cast<float>(readSample(data, k * channels + c));
            }
        }
        // An incomplete last sample frame still counts. With 5 samples and 2 channels, whole is 2,
        // and sample 4 goes to channel 0 at position 2.
        for (std::size_t c = 0; c < held % channels; ++c) {
            sums[c * perChannel + whole] += static_cast<float>(readSample(data, whole * channels + c));
        }
    }
}

}  // namespace

// The cast cuts towards zero, so half is added or subtracted first: 2.5 gives 3 and -2.5 gives -3.
// The limits are tested before the cast, because casting a float outside the 16-bit range is
// undefined. Zero takes the lower path, where -0.5 is cut to 0.
std::int16_t floatToInt16Sample(float sample) {
    constexpr float kHighest = 32766.5f;
    constexpr float kLowest = -32767.5f;
    constexpr float kHalf = 0.5f;
    if (sample > 0) {
        return sample >= kHighest ? std::numeric_limits<std::int16_t>::max()
                                  : static_cast<std::int16_t>(sample + kHalf);
    }
    return sample <= kLowest ? std::numeric_limits<std::int16_t>::min()
                             : static_cast<std::int16_t>(sample - kHalf);
}

bool mixFrames(std::span<bytertc::IAudioFrame* const> frames, bytertc::IAudioFrame& output,
               Orvik::Limiter* limiter, std::vector<float>& sums) {
    const int channelCount = output.channel();
    const int rate = output.sampleRate();
    std::uint8_t* out = output.data();
    // All checks come before the first write. A rate below 100 would make the chunk length 0 and
    // the division by it below invalid.
    if (frames.size() < 2 || channelCount <= 0 || rate < kChunksPerSecond || samplesOf(output) == 0) {
        return false;
    }
    const auto channels = static_cast<std::size_t>(channelCount);
    const std::size_t perChannel = samplesOf(output) / channels;
    if (sums.size() < channels * perChannel) {
        sums.resize(channels * perChannel);
    }
    // Every input is read before the first output sample is written, so the output may itself be
    // one of the frames.
    addFrames(frames, channels, perChannel, sums);
    const auto chunk = static_cast<std::size_t>(rate / kChunksPerSecond);
    // At 48000 Hz a chunk is 480 samples, so of 1000 samples per channel 960 are limited and the
    // last 40 are not.
    const std::size_t limited = perChannel / chunk * chunk;
    for (std::size_t c = 0; c < channels; ++c) {
        float* sequence = sums.data() + c * perChannel;
        for (std::size_t start = 0; limiter != nullptr && start < limited; start += chunk) {
            float* view = sequence + start;
            limiter->setSampleRate(rate);
            limiter->process({.channels = &view, .channelCount = 1, .samplesPerChannel = chunk});
        }
        for (std::size_t k = 0; k < perChannel; ++k) {
            // Puts the channels back in turn: with 2 channels, sample 3 of channel 1 lands at
            // index 7.
            writeSample(out, c + channels * k, floatToInt16Sample(sequence[k]));
        }
    }
    return true;
}

std::size_t readSampleFrames(RingBuffer* ring, std::uint8_t* destination, std::size_t samples, int channels) {
    if (ring == nullptr || destination == nullptr || channels <= 0) {
        return 0;
    }
    const auto frameSize = static_cast<std::size_t>(channels);
    // With 2 channels, 960 samples asked for and 481 in the ring, 480 are taken. The odd one
    // stays, so the next read still starts at channel 0.
    const std::size_t whole = std::min(samples, ringBufferAvailableToRead(ring)) / frameSize * frameSize;
    return readRingBuffer(ring, nullptr, destination, whole);
}

std::size_t writeSampleFrames(RingBuffer* ring, const std::uint8_t* source, std::size_t samples,
                              int channels) {
    if (ring == nullptr || source == nullptr || channels <= 0) {
        return 0;
    }
    const auto frameSize = static_cast<std::size_t>(channels);
    // With 2 channels and room for 5 samples, 4 are stored. What does not fit is not kept here;
    // the caller learns of it from the answer.
    const std::size_t whole = std::min(samples, ringBufferAvailableToWrite(ring)) / frameSize * frameSize;
    return writeRingBuffer(ring, source, whole);
}

}  // namespace rtc::mix
