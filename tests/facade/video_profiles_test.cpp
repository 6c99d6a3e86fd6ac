// The video-profile table and its lookup.
#include <gtest/gtest.h>

#include "corvane/engine.h"

namespace {

// Callers walk the table without a count and rely on a closing row whose width is 0. That row is
// not counted among the twenty, and a real row with width 0 would cut the walk short.
TEST(VideoProfiles, TheTableHoldsTwentyRowsBeforeItsEnd) {
    int rows = 0;
    const rtc::VideoProfile* row = rtc::getVideoProfile();
    for (; row->width != 0; ++row) {
        ++rows;
    }
    EXPECT_EQ(rows, 20);
    EXPECT_EQ(row->resolution, 1000);
    EXPECT_EQ(row->height, 0);
}

TEST(VideoProfiles, LooksUpTheSizeOfAProfile) {
    struct Case {
        int resolution;
        int width;
        int height;
    };
    const Case cases[] = {
        {1, 320, 240},   {5, 960, 720},     {50, 240, 320},  {53, 720, 960},  {101, 320, 180},
        {102, 480, 272}, {106, 1920, 1080}, {201, 180, 320}, {204, 540, 960}, {205, 1280, 540},
    };
    for (const Case& c : cases) {
        // Starts from zero, so a lookup that reports success without writing the size fails the
        // comparisons.
        int width = 0;
        int height = 0;
        EXPECT_TRUE(
            rtc::getVideoResolution(static_cast<rtc::RTC_VIDEO_RESOLUTION>(c.resolution), width, height))
            << c.resolution;
        EXPECT_EQ(width, c.width) << c.resolution;
        EXPECT_EQ(height, c.height) << c.resolution;
    }
}

TEST(VideoProfiles, AnUnknownProfileLeavesTheSizeAlone) {
    // 1000 ends the table and is never compared.
    for (const int resolution : {0, 6, 300, 1000, -1}) {
        // Values that are neither zero nor a size in the table show that a failed lookup writes
        // nothing, not even zeros, so a caller's defaults survive it.
        int width = 11;
        int height = 22;
        EXPECT_FALSE(
            rtc::getVideoResolution(static_cast<rtc::RTC_VIDEO_RESOLUTION>(resolution), width, height))
            << resolution;
        EXPECT_EQ(width, 11);
        EXPECT_EQ(height, 22);
    }
}

}  // namespace
