#include "adapters/volc/audio/limiter_gain_curve.h"

#include <algorithm>
#include <array>
#include <iterator>

namespace Orvik {
namespace {

// Segment i reaches from above `x` up to and including the next knot's `x`, the last one up to the
// saturation level; on it the gain is m x level + q. Single-precision values as the curve was fitted.
struct Knot {
    float x;
    float m;
    float q;
};

constexpr std::array<Knot, 32> kKnots{{
    {.x = 30057.2969f, .m = -3.51523568e-07f, .q = 1.01056588f},
    {.x = 30148.9863f, .m = -1.05025163e-06f, .q = 1.03163183f},
    {.x = 30240.6758f, .m = -2.08521374e-06f, .q = 1.06292975f},
    {.x = 30424.0527f, .m = -3.44300474e-06f, .q = 1.10423923f},
    {.x = 30607.4297f, .m = -4.77384947e-06f, .q = 1.14497304f},
    {.x = 30790.8066f, .m = -6.07737593e-06f, .q = 1.18510962f},
    {.x = 30974.1836f, .m = -7.35325784e-06f, .q = 1.22462904f},
    {.x = 31157.5605f, .m = -8.60121963e-06f, .q = 1.26351249f},
    {.x = 31340.9395f, .m = -9.82101301e-06f, .q = 1.30174196f},
    {.x = 31524.3164f, .m = -1.10124338e-05f, .q = 1.33930063f},
    {.x = 31707.6934f, .m = -1.21753264e-05f, .q = 1.37617326f},
    {.x = 31891.0703f, .m = -1.33095691e-05f, .q = 1.41234553f},
    {.x = 32074.4473f, .m = -1.44150754e-05f, .q = 1.44780397f},
    {.x = 32257.8242f, .m = -1.54917925e-05f, .q = 1.48253655f},
    {.x = 32441.2012f, .m = -1.65397068e-05f, .q = 1.51653218f},
    {.x = 32624.5801f, .m = -1.75588284e-05f, .q = 1.54978061f},
    {.x = 32807.957f, .m = -1.85491845e-05f, .q = 1.58227217f},
    {.x = 32991.332f, .m = -1.95108678e-05f, .q = 1.61399937f},
    {.x = 33174.7109f, .m = -2.04439802e-05f, .q = 1.64495504f},
    {.x = 33358.0898f, .m = -2.13486273e-05f, .q = 1.67513239f},
    {.x = 33541.4648f, .m = -2.22249691e-05f, .q = 1.70452619f},
    {.x = 33724.8438f, .m = -2.26537468e-05f, .q = 1.71898663f},
    {.x = 33819.5352f, .m = -2.24257092e-05f, .q = 1.7112745f},
    {.x = 34009.5391f, .m = -2.22012204e-05f, .q = 1.70363975f},
    {.x = 34200.0586f, .m = -2.19802096e-05f, .q = 1.69608116f},
    {.x = 34389.8164f, .m = -2.1762602e-05f, .q = 1.68859768f},
    {.x = 34674.4883f, .m = -2.13373169e-05f, .q = 1.67385113f},
    {.x = 35054.375f, .m = -2.09248192e-05f, .q = 1.65939128f},
    {.x = 35434.8633f, .m = -2.0524596e-05f, .q = 1.64520943f},
    {.x = 35814.8164f, .m = -2.01361545e-05f, .q = 1.63129747f},
    {.x = 36195.168f, .m = -1.97590307e-05f, .q = 1.61764741f},
    {.x = 36575.0312f, .m = -1.9392779e-05f, .q = 1.60425174f},
}};

// From here on the level is brought to exactly full scale.
constexpr float kSaturationLevel = 36766.30078125f;
constexpr float kFullScale = 32768.0f;
constexpr float kIdentityGain = 1.0f;

}  // namespace

float LimiterGainCurve::lookUpGain(float level) const {
    // Written so that a level that is not a number also keeps the identity gain.
    if (!(level > kKnots.front().x)) return kIdentityGain;
    if (level >= kSaturationLevel) return kFullScale / level;
    const auto above = std::lower_bound(kKnots.begin(), kKnots.end(), level,
                                        [](const Knot& knot, float value) { return knot.x < value; });
    const Knot& segment = *std::prev(above);
    // Product and sum are rounded one at a time, as the curve was fitted; a fused multiply-add would
    // move the gain by up to an ulp.
    const float slope = segment.m * level;
    return slope + segment.q;
}

}  // namespace Orvik
