#pragma once
// The peak limiter of the mix of recorded and loopback audio: keeps float samples in the 16-bit
// scale inside -32768 to 32767 with a smoothly changing gain instead of hard clipping.
//
// It works on 10-ms frames of 20 sub-frames: a peak envelope per sub-frame, a gain for each from a
// fixed curve, and between sub-frame boundaries a gain ramp sample by sample (a steep curve where
// the gain falls at the start of a frame). The envelope and the last gain carry over between calls,
// so consecutive frames of one stream go through the same object. No lock: one stream, one thread.

#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "adapters/volc/audio/limiter_frame.h"
#include "adapters/volc/audio/limiter_gain_curve.h"
#include "adapters/volc/audio/subframe_level_estimator.h"

namespace Orvik {

class Limiter {
  public:
    // The name is for the owner's own use; it is not kept.
    Limiter(int sampleRate, std::string name);

    // Takes a new rate; the envelope, the last gain and the gains of the last frame stay.
    void setSampleRate(int rate);
    // Limits one 10-ms frame at the set rate in place, at most 480 samples per channel; all channels
    // get the same gains. With `gains`, it also receives the frame's per-sample gains. Allocates
    // nothing, except to fill `gains`.
    void process(const AudioFrameView& signal, std::vector<float>* gains = nullptr);

  private:
    void computePerSampleGains(std::size_t samples);
    void applyAttackCurve(const SubframeSpan& first);
    void scaleAndClamp(const AudioFrameView& signal, std::size_t samples);

    LimiterGainCurve m_gainCurve;
    SubframeLevelEstimator m_levelEstimator;
    int m_sampleRate;
    // Entry 0 is the gain at the start of the frame, entry k the gain at the end of sub-frame k-1.
    std::array<float, kSubframesPerFrame + 1> m_subframeGains{};
    std::array<float, kMaxSamplesPerChannel> m_perSampleGains{};
    float m_lastGain = 1.0f;  // at the end of the previous frame
};

}  // namespace Orvik
