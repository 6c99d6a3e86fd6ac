/*
 * Clamps a requested volume and decides which mute switch goes with it, remembering whether its
 * own mute still stands.
 */
#include "adapters/shared/mic_volume_rule.h"

namespace corvane::adapters {

MicVolumeRule::Step MicVolumeRule::next(unsigned volume) noexcept {
    Step step{.mute = std::nullopt, .volume = volume > kMaxVolume ? kMaxVolume : volume};
    // Requests 0, 0, 300, 80 give mute, mute again, unmute with volume 255, then volume 80 with no
    // switch.
    if (step.volume == 0) {
        m_mutedByVolume = true;
        step.mute = true;
    } else if (m_mutedByVolume) {
        m_mutedByVolume = false;
        step.mute = false;
    }
    return step;
}

}  // namespace corvane::adapters
