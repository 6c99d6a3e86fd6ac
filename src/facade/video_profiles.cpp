// The video-profile table and its lookups.
#include "corvane/engine.h"

namespace rtc {
namespace {

// Landscape 4:3, their portrait forms, landscape 16:9 (102 is 480 x 272), their portrait forms, and
// 205, a landscape size. The last row ends the table. Writable: the table is exported as it is.
// NOLINTBEGIN(readability-magic-numbers): each row's sizes are the ones that its name spells
VideoProfile g_videoProfiles[] = {
    {VIDEO_RESOLUTION_320x240, 320, 240},     {VIDEO_RESOLUTION_480x360, 480, 360},
    {VIDEO_RESOLUTION_640x480, 640, 480},     {VIDEO_RESOLUTION_800x600, 800, 600},
    {VIDEO_RESOLUTION_960x720, 960, 720},     {VIDEO_RESOLUTION_240x320, 240, 320},
    {VIDEO_RESOLUTION_360x480, 360, 480},     {VIDEO_RESOLUTION_480x640, 480, 640},
    {VIDEO_RESOLUTION_720x960, 720, 960},     {VIDEO_RESOLUTION_320x180, 320, 180},
    {VIDEO_RESOLUTION_480x272, 480, 272},     {VIDEO_RESOLUTION_640x360, 640, 360},
    {VIDEO_RESOLUTION_960x540, 960, 540},     {VIDEO_RESOLUTION_1280x720, 1280, 720},
    {VIDEO_RESOLUTION_1920x1080, 1920, 1080}, {VIDEO_RESOLUTION_180x320, 180, 320},
    {VIDEO_RESOLUTION_272x480, 272, 480},     {VIDEO_RESOLUTION_360x640, 360, 640},
    {VIDEO_RESOLUTION_540x960, 540, 960},     {VIDEO_RESOLUTION_1280x540, 1280, 540},
    {VIDEO_RESOLUTION_TABLE_END, 0, 0},
};
// NOLINTEND(readability-magic-numbers)

}  // namespace

VideoProfile* getVideoProfile() { return g_videoProfiles; }

bool getVideoResolution(RTC_VIDEO_RESOLUTION resolution, int& width, int& height) {
    for (const VideoProfile* row = g_videoProfiles; row->width != 0; ++row) {
        if (row->resolution == resolution) {
            width = row->width;
            height = row->height;
            return true;
        }
    }
    return false;
}

}  // namespace rtc
