// The steps of the loopback mix: rounding with saturation, the sum of frames channel by channel,
// the limiter on whole 10-ms chunks only, and the ring taken in whole sample frames.
#include "adapters/volc/volc_audio_mix.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "adapters/volc/volc_vendor_ptr.h"

namespace corvane::test {
namespace {

using rtc::mix::floatToInt16Sample;

constexpr int kRate = 48000;
constexpr int kChunk = kRate / 100;  // samples per channel in 10 ms

// A stereo vendor frame of `perChannel` sample pairs, left and right from the functions.
template <typename Left, typename Right>
rtc::VolcPtr<bytertc::IAudioFrame> stereo(int perChannel, Left left, Right right, int rate = kRate) {
    std::vector<std::int16_t> samples;
    for (int k = 0; k < perChannel; ++k) {
        samples.push_back(static_cast<std::int16_t>(left(k)));
        samples.push_back(static_cast<std::int16_t>(right(k)));
    }
    return rtc::VolcPtr<bytertc::IAudioFrame>(bytertc::buildAudioFrame(
        {.sample_rate = rate,
         .channel = 2,
         .data = reinterpret_cast<std::uint8_t*>(samples.data()),
         .data_size = static_cast<std::int64_t>(samples.size() * sizeof(std::int16_t))}));
}

std::vector<std::int16_t> samplesOf(bytertc::IAudioFrame& frame) {
    std::vector<std::int16_t> samples(static_cast<std::size_t>(frame.dataSize()) / sizeof(std::int16_t));
    std::memcpy(samples.data(), frame.data(), static_cast<std::size_t>(frame.dataSize()));
    return samples;
}

// What the limiter makes of one channel's samples, 10 ms at a time, continuing from `limiter`.
std::vector<float> limited(Orvik::Limiter& limiter, std::vector<float> channel, std::size_t chunks) {
    for (std::size_t m = 0; m < chunks; ++m) {
        float* view = channel.data() + m * kChunk;
        limiter.process({.channels = &view, .channelCount = 1, .samplesPerChannel = kChunk});
    }
    return channel;
}

TEST(VolcAudioMix, FloatsRoundHalfAwayFromZeroAndSaturate) {
    struct Row {
        float in;
        std::int16_t out;
    };
    const Row rows[] = {{0.5f, 1},           {-0.5f, -1},         {0.0f, 0},         {0.49f, 0},
                        {32766.4f, 32766},   {32766.5f, 32767},   {40000.0f, 32767}, {-32767.4f, -32767},
                        {-32767.5f, -32768}, {-50000.0f, -32768}, {1.5f, 2},         {-2.5f, -3}};
    for (const Row& row : rows) EXPECT_EQ(floatToInt16Sample(row.in), row.out) << row.in;
}

TEST(VolcAudioMix, FramesAddChannelByChannelAndTheSumSaturates) {
    auto output = stereo(
        kChunk, [](int) { return 100; }, [](int k) { return k % 2 ? 30000 : -30000; });
    auto other = stereo(
        kChunk, [](int) { return 1; }, [](int k) { return k % 2 ? 30000 : -30000; });
    bytertc::IAudioFrame* frames[] = {output.get(), other.get()};
    std::vector<float> sums;
    ASSERT_TRUE(rtc::mix::mixFrames(frames, *output, nullptr, sums));
    const std::vector<std::int16_t> mixed = samplesOf(*output);
    EXPECT_EQ(mixed[0], 101);
    EXPECT_EQ(mixed[1], -32768);
    EXPECT_EQ(mixed[2], 101);
    EXPECT_EQ(mixed[3], 32767);
}

TEST(VolcAudioMix, AShorterFrameAddsOnlyTheSamplesItHolds) {
    auto output = stereo(
        kChunk, [](int) { return 10; }, [](int) { return 20; });
    auto shorter = stereo(
        1, [](int) { return 1; }, [](int) { return 2; });
    bytertc::IAudioFrame* frames[] = {output.get(), shorter.get()};
    std::vector<float> sums;
    ASSERT_TRUE(rtc::mix::mixFrames(frames, *output, nullptr, sums));
    const std::vector<std::int16_t> mixed = samplesOf(*output);
    EXPECT_EQ((std::vector<std::int16_t>(mixed.begin(), mixed.begin() + 4)),
              (std::vector<std::int16_t>{11, 22, 10, 20}));
}

TEST(VolcAudioMix, OneFrameIsNotAMix) {
    auto output = stereo(
        kChunk, [](int) { return 10; }, [](int) { return 20; });
    bytertc::IAudioFrame* frames[] = {output.get()};
    std::vector<float> sums;
    EXPECT_FALSE(rtc::mix::mixFrames(frames, *output, nullptr, sums));
}

// Loud enough that the limiter has to act, so that a mix that skipped it would show.
int loud(int k) { return k % 4 < 2 ? 32000 : -32000; }

// Whole chunks go through the limiter, channel 0 first and then channel 1 on the same limiter; with
// silence added, the result is the recorded frame as the limiter and the rounding leave it.
TEST(VolcAudioMix, WholeChunksPassTheLimiterChannelAfterChannel) {
    auto output = stereo(2 * kChunk, loud, [](int k) { return -loud(k); });
    auto silence = stereo(
        2 * kChunk, [](int) { return 0; }, [](int) { return 0; });
    const std::vector<std::int16_t> raw = samplesOf(*output);
    bytertc::IAudioFrame* frames[] = {output.get(), silence.get()};
    Orvik::Limiter limiter(kRate, "mix");
    std::vector<float> sums;
    ASSERT_TRUE(rtc::mix::mixFrames(frames, *output, &limiter, sums));

    Orvik::Limiter reference(kRate, "reference");
    std::vector<float> left;
    std::vector<float> right;
    for (std::size_t i = 0; i < raw.size(); i += 2) {
        left.push_back(raw[i]);
        right.push_back(raw[i + 1]);
    }
    left = limited(reference, left, 2);
    right = limited(reference, right, 2);
    const std::vector<std::int16_t> mixed = samplesOf(*output);
    for (std::size_t k = 0; k < left.size(); ++k) {
        ASSERT_EQ(mixed[2 * k], floatToInt16Sample(left[k])) << k;
        ASSERT_EQ(mixed[2 * k + 1], floatToInt16Sample(right[k])) << k;
    }
    EXPECT_NE(mixed, raw);
}

// A ramp of many levels: the limiter scales them all, a plain saturating sum only the loudest.
int ramp(int k) { return (k * 97) % 30000; }

// 15 ms: one whole chunk limited, the last 5 ms summed and saturated; 5 ms: no whole chunk at all.
TEST(VolcAudioMix, SamplesAfterTheLastWholeChunkAreSummedAndSaturated) {
    for (const int perChannel : {kChunk * 3 / 2, kChunk / 2}) {
        SCOPED_TRACE(perChannel);
        auto output = stereo(perChannel, ramp, [](int k) { return -ramp(k); });
        auto other = stereo(perChannel, ramp, [](int k) { return -ramp(k); });
        bytertc::IAudioFrame* frames[] = {output.get(), other.get()};
        Orvik::Limiter limiter(kRate, "mix");
        std::vector<float> sums;
        ASSERT_TRUE(rtc::mix::mixFrames(frames, *output, &limiter, sums));
        const std::vector<std::int16_t> mixed = samplesOf(*output);

        const int whole = perChannel / kChunk * kChunk;
        Orvik::Limiter reference(kRate, "reference");
        std::vector<float> left;
        std::vector<float> right;
        for (int k = 0; k < whole; ++k) {
            left.push_back(2.0f * static_cast<float>(ramp(k)));
            right.push_back(-2.0f * static_cast<float>(ramp(k)));
        }
        left = limited(reference, left, static_cast<std::size_t>(whole / kChunk));
        right = limited(reference, right, static_cast<std::size_t>(whole / kChunk));
        for (int k = 0; k < perChannel; ++k) {
            const auto index = static_cast<std::size_t>(2 * k);
            const int sum = 2 * ramp(k);
            const std::int16_t wantLeft = k < whole ? floatToInt16Sample(left[static_cast<std::size_t>(k)])
                                                    : static_cast<std::int16_t>(std::min(sum, 32767));
            const std::int16_t wantRight = k < whole ? floatToInt16Sample(right[static_cast<std::size_t>(k)])
                                                     : static_cast<std::int16_t>(std::max(-sum, -32768));
            ASSERT_EQ(mixed[index], wantLeft) << k;
            ASSERT_EQ(mixed[index + 1], wantRight) << k;
        }
    }
}

TEST(VolcAudioMix, TheRingGivesAndTakesWholeSampleFramesOnly) {
    RingBufferPtr ring(createRingBuffer(5, sizeof(std::int16_t)));
    const std::int16_t written[] = {1, -1, 2, -2, 3, -3};
    EXPECT_EQ(rtc::mix::writeSampleFrames(ring.get(), reinterpret_cast<const std::uint8_t*>(written), 6, 2),
              4u)
        << "two pairs fit in five places";
    std::int16_t read[4] = {0, 0, 0, 0};
    EXPECT_EQ(rtc::mix::readSampleFrames(ring.get(), reinterpret_cast<std::uint8_t*>(read), 3, 2), 2u);
    EXPECT_EQ(rtc::mix::readSampleFrames(ring.get(), reinterpret_cast<std::uint8_t*>(read + 2), 4, 2), 2u);
    EXPECT_EQ((std::vector<std::int16_t>(read, read + 4)), (std::vector<std::int16_t>{1, -1, 2, -2}));
}

}  // namespace
}  // namespace corvane::test
