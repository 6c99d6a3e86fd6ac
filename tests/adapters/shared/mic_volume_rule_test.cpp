// The microphone managers' volume rule.
#include "adapters/shared/mic_volume_rule.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace corvane::test {
namespace {

using corvane::adapters::MicVolumeRule;

TEST(MicVolumeRule, ZeroMutesAndOnlyTheNextVolumeUnmutes) {
    struct Step {
        unsigned asked;
        std::optional<bool> mute;
        unsigned volume;
    };
    const std::vector<Step> steps = {
        {300, std::nullopt, 255},  // clamped; nothing muted yet, so nothing to undo
        {0, true, 0},
        {0, true, 0},  // muted again, though it already is
        {10, false, 10},
        {10, std::nullopt, 10},
        {static_cast<unsigned>(-5), std::nullopt, 255},  // a negative volume reads as a large one
    };
    MicVolumeRule rule;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        SCOPED_TRACE("step " + std::to_string(i));
        const MicVolumeRule::Step step = rule.next(steps[i].asked);
        EXPECT_EQ(step.mute, steps[i].mute);
        EXPECT_EQ(step.volume, steps[i].volume);
    }
}

TEST(MicVolumeRule, ApplyMutesBeforeSettingTheVolumeAndAnswersTheVolumeCall) {
    MicVolumeRule rule;
    std::vector<std::string> calls;
    const auto mute = [&](bool on) { calls.push_back(on ? "mute" : "unmute"); };
    const auto volume = [&](unsigned v) {
        calls.push_back("volume " + std::to_string(v));
        return v == 0 ? -3 : 0;
    };
    EXPECT_EQ(rule.apply(0, mute, volume), -3);
    EXPECT_TRUE(rule.mutedByVolume());
    EXPECT_EQ(rule.apply(40, mute, volume), 0);
    EXPECT_FALSE(rule.mutedByVolume());
    EXPECT_EQ(calls, (std::vector<std::string>{"mute", "volume 0", "unmute", "volume 40"}));
}

}  // namespace
}  // namespace corvane::test
