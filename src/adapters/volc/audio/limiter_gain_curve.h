#pragma once
// The limiter's fixed gain curve: identity up to the knee, a chain of linear segments over the knee,
// and above the saturation level the gain that brings the level to exactly full scale.

namespace Orvik {

class LimiterGainCurve {
  public:
    // The gain for an envelope level in the 16-bit scale. Any thread: the curve has no state.
    float lookUpGain(float level) const;
};

}  // namespace Orvik
