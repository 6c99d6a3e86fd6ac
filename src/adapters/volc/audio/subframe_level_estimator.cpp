#include "adapters/volc/audio/subframe_level_estimator.h"

#include <algorithm>
#include <cmath>

namespace Orvik {
namespace {

// Per-sub-frame decay of the envelope and its complement, both as single-precision values: the
// complement is the exact single-precision 1 - d, written out so that it is not recomputed.
constexpr float kDecay = 0.9998849034309387f;
constexpr float kOneMinusDecay = 0.0001150965690612793f;

using Levels = std::array<float, kSubframesPerFrame>;

void addPeaks(const float* samples, std::size_t subframeSize, std::size_t count, Levels& peaks) {
    for (std::size_t k = 0; k < kSubframesPerFrame; ++k) {
        const SubframeSpan span = subframeSpan(k, subframeSize, count);
        for (std::size_t i = span.begin; i < span.end; ++i) {
            peaks[k] = std::max(peaks[k], std::fabs(samples[i]));
        }
    }
}

// Each sub-frame takes the larger of itself and its successor as it was before this pass, so that
// the gain starts falling one sub-frame before a peak.
void lookAhead(Levels& peaks) {
    for (std::size_t k = 0; k + 1 < kSubframesPerFrame; ++k) {
        if (peaks[k + 1] > peaks[k]) peaks[k] = peaks[k + 1];
    }
}

}  // namespace

SubframeLevelEstimator::SubframeLevelEstimator(int sampleRate) { setSampleRate(sampleRate); }

void SubframeLevelEstimator::setSampleRate(int rate) {
    m_sampleRate = rate;
    m_subframeSize = subframeSizeFor(rate);
}

std::array<float, kSubframesPerFrame> SubframeLevelEstimator::computeLevels(const AudioFrameView& signal) {
    Levels levels{};
    const std::size_t count = samplesToLimit(signal);
    for (std::size_t c = 0; signal.channels && c < signal.channelCount; ++c) {
        if (signal.channels[c]) addPeaks(signal.channels[c], m_subframeSize, count, levels);
    }
    lookAhead(levels);
    for (float& level : levels) {
        if (!(level > m_envelope)) {
            // Two products, each rounded to single precision, then their sum: the release runs over
            // thousands of sub-frames, and a fused or reordered form would end it at another one.
            const float fromPeak = level * kOneMinusDecay;
            const float fromEnvelope = m_envelope * kDecay;
            level = fromPeak + fromEnvelope;
        }
        m_envelope = level;
    }
    return levels;
}

}  // namespace Orvik
