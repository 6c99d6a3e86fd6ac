#include "adapters/volc/audio/limiter.h"

#include <cmath>

namespace Orvik {
namespace {

constexpr float kAttackExponent = 8.0f;
constexpr float kLowestSample = -32768.0f;
constexpr float kHighestSample = 32767.0f;

float clampSample(float sample) {
    if (sample <= kLowestSample) return kLowestSample;
    if (sample >= kHighestSample) return kHighestSample;
    return sample;
}

}  // namespace

Limiter::Limiter(int sampleRate, std::string) : m_levelEstimator(sampleRate), m_sampleRate(sampleRate) {}

void Limiter::setSampleRate(int rate) {
    m_sampleRate = rate;
    m_levelEstimator.setSampleRate(rate);
}

void Limiter::process(const AudioFrameView& signal, std::vector<float>* gains) {
    const std::size_t samples = samplesToLimit(signal);
    const auto levels = m_levelEstimator.computeLevels(signal);
    m_subframeGains[0] = m_lastGain;
    for (std::size_t k = 0; k < kSubframesPerFrame; ++k) {
        m_subframeGains[k + 1] = m_gainCurve.lookUpGain(levels[k]);
    }
    computePerSampleGains(samples);
    scaleAndClamp(signal, samples);
    m_lastGain = m_subframeGains[kSubframesPerFrame];
    if (gains) {
        const auto end = m_perSampleGains.begin() + static_cast<std::ptrdiff_t>(samples);
        gains->assign(m_perSampleGains.begin(), end);
    }
}

// Every step below is one single-precision operation on a stored value, in the order written: the
// gains are defined by these roundings, and the build keeps them (no fast-math, no contraction, and
// on 32-bit x86 SSE arithmetic instead of the x87 unit's wider intermediates).
void Limiter::computePerSampleGains(std::size_t samples) {
    const std::size_t subframeSize = m_levelEstimator.subframeSize();
    std::size_t firstRamp = 0;
    if (m_subframeGains[0] > m_subframeGains[1]) {
        applyAttackCurve(subframeSpan(0, subframeSize, samples));
        firstRamp = 1;
    }
    for (std::size_t k = firstRamp; k < kSubframesPerFrame; ++k) {
        const SubframeSpan span = subframeSpan(k, subframeSize, samples);
        if (span.end <= span.begin) continue;
        const float start = m_subframeGains[k];
        const float rise = m_subframeGains[k + 1] - start;
        const float step = rise / static_cast<float>(span.length);
        for (std::size_t j = 0; span.begin + j < span.end; ++j) {
            const float offset = static_cast<float>(j) * step;
            m_perSampleGains[span.begin + j] = offset + start;
        }
    }
}

// The gain falls from the last frame's along (1 - i/S)^8, steeply at first, to the first
// sub-frame's.
void Limiter::applyAttackCurve(const SubframeSpan& first) {
    const float from = m_subframeGains[0];
    const float to = m_subframeGains[1];
    const float fall = from - to;
    for (std::size_t i = first.begin; i < first.end; ++i) {
        const float position = static_cast<float>(i) / static_cast<float>(first.length);
        const float curve = std::pow(1.0f - position, kAttackExponent);
        const float drop = curve * fall;
        m_perSampleGains[i] = drop + to;
    }
}

void Limiter::scaleAndClamp(const AudioFrameView& signal, std::size_t samples) {
    for (std::size_t c = 0; signal.channels && c < signal.channelCount; ++c) {
        float* channel = signal.channels[c];
        if (!channel) continue;
        for (std::size_t j = 0; j < samples; ++j) channel[j] = clampSample(channel[j] * m_perSampleGains[j]);
    }
}

}  // namespace Orvik
