#pragma once
// The limiter's level estimate: the peak of each sub-frame over all channels, looking one sub-frame
// ahead, followed by an envelope that attacks at once and decays slowly. The envelope carries over
// from one frame to the next.

#include <array>
#include <cstddef>

#include "adapters/volc/audio/limiter_frame.h"

namespace Orvik {

class SubframeLevelEstimator {
  public:
    explicit SubframeLevelEstimator(int sampleRate);

    // Takes a new rate for the sub-frame size; the envelope stays as it is.
    void setSampleRate(int rate);
    // The envelope level of each of the frame's 20 sub-frames; reads the frame only.
    std::array<float, kSubframesPerFrame> computeLevels(const AudioFrameView& signal);

    std::size_t subframeSize() const { return m_subframeSize; }

  private:
    float m_envelope = 0.0f;
    std::size_t m_subframeSize = 0;
    int m_sampleRate = 0;
};

}  // namespace Orvik
