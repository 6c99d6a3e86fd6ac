#include "adapters/shared/device_names.h"

#include <gtest/gtest.h>

namespace corvane::adapters {
namespace {

TEST(DeviceNames, EachDirectionLeavesOutItsOwnWords) {
    struct Case {
        const char* name;
        bool capture;
        bool playback;
    };
    const Case cases[] = {
        {"Built-in Microphone", false, false},
        {"Stereo Mix (Realtek Audio)", true, false},
        {"立体声混音 (Realtek)", true, false},
        {"Line in (USB)", true, false},
        {"line in", false, false},  // the words are compared case by case
        {"Digital Output (S/PDIF)", true, true},
        {"Digital Output", false, true},
        {"LG Display Audio", false, true},
        {"AUX插座", false, true},
        {"HDMI", true, false},
        {"CABLE Output (VB-Audio VoiceMeeter)", true, true},
        {"", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(isExcludedCaptureName(c.name), c.capture);
        EXPECT_EQ(isExcludedPlaybackName(c.name), c.playback);
    }
    EXPECT_TRUE(isExcludedCaptureName(nullptr));
    EXPECT_TRUE(isExcludedPlaybackName(nullptr));
}

}  // namespace
}  // namespace corvane::adapters
