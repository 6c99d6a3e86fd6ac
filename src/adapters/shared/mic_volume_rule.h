#pragma once
// The volume rule of the microphone managers. A volume above 255 is taken as 255. Volume 0 mutes
// the recording device; the first non-zero volume after that unmutes it once. A mute that the
// application switched on through the manager's own mute operation is left alone, since the rule
// only undoes the mute that it made itself.
//
// Threads: a plain value; the manager that holds it guards it as it guards its other state.

#include <optional>

namespace corvane::adapters {

class MicVolumeRule {
  public:
    static constexpr unsigned kMaxVolume = 255;

    // What the device is to be given for a requested volume: the mute switch to make first, if any,
    // and the volume itself.
    struct Step {
        std::optional<bool> mute;
        unsigned volume = 0;
    };

    // The step for `volume`; it also records a mute it makes or undoes.
    Step next(unsigned volume) noexcept;

    // Applies the step for `volume` through the vendor's mute and volume calls (`setMute(bool)`,
    // `setVolume(unsigned)` → vendor result) and returns the volume call's result; the mute call's
    // result is not used.
    template <typename SetMute, typename SetVolume>
    int apply(unsigned volume, SetMute&& setMute, SetVolume&& setVolume) {
        const Step step = next(volume);
        if (step.mute) {
            setMute(*step.mute);
        }
        return setVolume(step.volume);
    }

    bool mutedByVolume() const noexcept { return m_mutedByVolume; }

  private:
    bool m_mutedByVolume = false;
};

}  // namespace corvane::adapters
