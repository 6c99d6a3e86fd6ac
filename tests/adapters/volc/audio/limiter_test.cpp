// Expected values come from limiter_reference.py beside this file, a single-precision model of the
// limiter written separately from the library's code, and from figures that can be checked by hand
// (32768 / 40000 = 0.8192; a decay of 0.99988490 per sub-frame takes 40000 below the knee at
// 30057.2969 after ln(40000 / 30057.2969) / -ln(0.99988490), about 2482.7 sub-frames).

#include "adapters/volc/audio/limiter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

namespace {

using Orvik::Limiter;
using Samples = std::vector<float>;

constexpr float kLoud = 40000.0f;

// Runs one frame of the given channels through the limiter; answers its per-sample gains.
std::vector<float> run(Limiter& limiter, std::vector<Samples*> channels, std::size_t samples) {
    std::vector<float*> pointers;
    for (Samples* channel : channels) pointers.push_back(channel->data());
    std::vector<float> gains;
    limiter.process(
        {.channels = pointers.data(), .channelCount = pointers.size(), .samplesPerChannel = samples}, &gains);
    return gains;
}

std::vector<float> run(Limiter& limiter, Samples& mono) { return run(limiter, {&mono}, mono.size()); }

struct At {
    std::size_t index;
    float value;
};

void expectValues(const std::vector<float>& actual, std::initializer_list<At> expected, const char* what) {
    for (const At& at : expected) {
        ASSERT_LT(at.index, actual.size()) << what;
        EXPECT_FLOAT_EQ(actual[at.index], at.value) << what << " at " << at.index;
    }
}

TEST(LimiterGainCurve, KeepsLevelsUpToTheKneeFollowsItsSegmentsAndSaturatesAtFullScale) {
    const struct {
        float level;
        float gain;
    } cases[] = {
        {29000.0f, 1.0f},
        {30057.2969f, 1.0f},
        {30100.0f, 0.999985039f},
        {31000.0f, 0.996678054f},  // segments 0 and 6
        {33000.5f, 0.97013098f},
        {34000.0f, 0.948800385f},  // segments 17 and 22
        {36000.0f, 0.906395912f},
        {36600.0f, 0.894476056f},         // segments 29 and 31
        {36766.30078125f, 0.891250908f},  // 32768 / level from here on
        {40000.0f, 0.8192f},
        {65536.0f, 0.5f},
    };
    const Orvik::LimiterGainCurve curve;
    for (const auto& c : cases) EXPECT_FLOAT_EQ(curve.lookUpGain(c.level), c.gain) << c.level;
}

TEST(Limiter, PassesFramesBelowTheKneeUnchanged) {
    const struct {
        int rate;
        float amplitude;
    } cases[] = {{48000, 0.0f}, {48000, 30000.0f}, {44100, 30000.0f}, {16000, 12345.0f}, {8000, 30057.0f}};
    for (const auto& c : cases) {
        Limiter limiter(c.rate, "AudioMixer");
        for (int frame = 0; frame < 3; ++frame) {
            Samples samples(static_cast<std::size_t>(c.rate / 100));
            for (std::size_t i = 0; i < samples.size(); ++i) {
                samples[i] = c.amplitude * std::sin(0.05f * static_cast<float>(i + 7 * samples.size()));
            }
            const Samples in = samples;
            const auto gains = run(limiter, samples);
            EXPECT_EQ(samples, in) << c.rate << " Hz, amplitude " << c.amplitude;
            EXPECT_TRUE(std::all_of(gains.begin(), gains.end(), [](float g) { return g == 1.0f; }));
        }
    }
}

TEST(Limiter, BringsALoudFrameFromRestDownAlongTheAttackCurve) {
    Limiter limiter(48000, "AudioMixer");
    Samples samples(480, kLoud);
    const auto gains = run(limiter, samples);
    EXPECT_TRUE(std::all_of(samples.begin(), samples.end(), [](float s) { return s == 32767.0f; }));
    expectValues(gains,
                 {{0, 1.0f},
                  {1, 0.947826684f},
                  {2, 0.909334302f},
                  {6, 0.83730042f},
                  {12, 0.819906235f},
                  {23, 0.8192f},
                  {24, 0.8192f},
                  {240, 0.8192f},
                  {479, 0.8192f}},
                 "gain");
}

// The start gains of the sub-frames of each silent frame after a burst, until one is back at 1.
std::vector<float> releaseAfterBurst(Limiter& limiter, std::vector<float>& firstFrameGains) {
    Samples burst(480, kLoud);
    run(limiter, burst);
    std::vector<float> starts;
    for (int frame = 0; frame < 200 && (starts.empty() || starts.back() < 1.0f); ++frame) {
        Samples silence(480, 0.0f);
        const auto gains = run(limiter, silence);
        EXPECT_TRUE(std::all_of(silence.begin(), silence.end(), [](float s) { return s == 0.0f; }));
        if (frame == 0) firstFrameGains = gains;
        for (std::size_t k = 0; k < 20; ++k) starts.push_back(gains[k * 24]);
    }
    return starts;
}

TEST(Limiter, RecoversTheGainSlowlyOverSilenceAfterABurst) {
    Limiter limiter(48000, "AudioMixer");
    std::vector<float> firstFrame;
    const auto starts = releaseAfterBurst(limiter, firstFrame);
    // A rising gain ramps linearly from the burst's last gain, with no attack curve.
    expectValues(firstFrame, {{0, 0.8192f}, {12, 0.819247127f}, {23, 0.8192904f}}, "first silent frame");
    ASSERT_FALSE(starts.empty());
    EXPECT_FLOAT_EQ(starts.front(), 0.8192f) << "the burst's last gain opens the silence";
    // starts[n] is the gain after n sub-frames of silence.
    expectValues(starts,
                 {{101, 0.828779101f}, {1001, 0.913571715f}, {2001, 0.989349127f}, {2401, 0.999661207f}},
                 "gain after sub-frames of silence");
    const auto unity = std::find(starts.begin(), starts.end(), 1.0f);
    EXPECT_EQ(unity - starts.begin(), 2483) << "2482 sub-frames of silence end with a gain below 1";
    EXPECT_TRUE(std::is_sorted(starts.begin(), starts.end()));
}

TEST(Limiter, CarriesItsEnvelopeAndLastGainIntoTheNextCall) {
    Limiter limiter(48000, "AudioMixer");
    Samples burst(480, kLoud);
    run(limiter, burst);
    Samples quiet(480, 20000.0f);
    const Samples fromRest = quiet;
    run(limiter, quiet);
    expectValues(quiet, {{0, 16384.0f}, {23, 16384.9043f}, {24, 16384.9434f}, {479, 16402.8281f}}, "sample");

    Limiter fresh(48000, "AudioMixer");
    Samples same = fromRest;
    run(fresh, same);
    EXPECT_EQ(same, fromRest);
}

TEST(Limiter, KeepsItsStateAcrossARateChange) {
    Limiter limiter(48000, "AudioMixer");
    Samples burst(480, kLoud);
    run(limiter, burst);
    limiter.setSampleRate(16000);
    Samples frame(160, 1000.0f);
    const auto gains = run(limiter, frame);
    ASSERT_EQ(gains.size(), 160U);
    expectValues(gains, {{0, 0.8192f}, {7, 0.819280505f}, {8, 0.819292009f}, {159, 0.821029902f}}, "gain");
    EXPECT_FLOAT_EQ(frame[159], 821.029907f);
}

// 441 samples split into 19 sub-frames of 22 and a last one of 23.
TEST(Limiter, GivesTheLastSampleAt44100ItsPlaceInTheLastSubframe) {
    Limiter limiter(44100, "AudioMixer");
    Samples frame(441, 0.0f);
    frame[410] = kLoud;
    frame[440] = 20000.0f;
    const auto gains = run(limiter, frame);
    ASSERT_EQ(gains.size(), 441U);
    expectValues(gains, {{374, 1.0f}, {418, 0.8192f}, {439, 0.819243073f}, {440, 0.81924516f}}, "gain");
    EXPECT_FLOAT_EQ(frame[440], 16384.9023f);
}

TEST(Limiter, ScalesBothChannelsByOnePeakOverThem) {
    Limiter limiter(48000, "AudioMixer");
    Samples left(480, kLoud);
    Samples right(480, 10000.0f);
    run(limiter, {&left, &right}, 480);
    expectValues(
        right,
        {{0, 10000.0f}, {6, 8373.00391f}, {12, 8199.0625f}, {23, 8192.0f}, {24, 8192.0f}, {479, 8192.0f}},
        "right sample");
    EXPECT_TRUE(std::all_of(left.begin(), left.end(), [](float s) { return s == 32767.0f; }));
}

// Loud samples just outside the view would lower the gains inside it if they were read.
TEST(Limiter, NeverReadsOrWritesPastItsFrame) {
    const struct {
        int rate;
        std::size_t view;
        std::size_t limited;
    } cases[] = {{48000, 100, 100}, {48000, 479, 479}, {44100, 441, 441}, {8000, 80, 80}, {48000, 600, 480}};
    for (const auto& c : cases) {
        Limiter limiter(c.rate, "AudioMixer");
        Samples buffer(c.view + 40, kLoud);
        std::fill_n(buffer.begin(), c.limited, 30000.0f);
        const Samples before = buffer;
        const auto gains = run(limiter, {&buffer}, c.view);
        EXPECT_EQ(buffer, before) << c.rate << " Hz, view of " << c.view;
        EXPECT_EQ(gains.size(), c.limited);
    }
}

}  // namespace
