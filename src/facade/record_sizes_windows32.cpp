// The sizes of the public records as hosts built for 32-bit Windows lay them out. A host compiled
// against an older copy of the headers passes and receives these records by address, so a change
// of size breaks it silently; this file makes such a change a build error.
#include <corvane/corvane.h>

static_assert(sizeof(rtc::RTCStats) == 80, "RTCStats");
static_assert(sizeof(rtc::RemoteVideoStats) == 64, "RemoteVideoStats");
static_assert(sizeof(rtc::RemoteAudioStats) == 88, "RemoteAudioStats");
static_assert(sizeof(rtc::LocalAudioStats) == 48, "LocalAudioStats");
static_assert(sizeof(rtc::LocalVideoStats) == 44, "LocalVideoStats");
static_assert(sizeof(rtc::ScreenCaptureSourceInfo) == 56, "ScreenCaptureSourceInfo");
static_assert(sizeof(rtc::ScreenCaptureParameters) == 28, "ScreenCaptureParameters");
static_assert(sizeof(rtc::EncodedVideoFrameInfo) == 32, "EncodedVideoFrameInfo");
static_assert(sizeof(rtc::ExternalVideoFrame) == 48, "ExternalVideoFrame");
static_assert(sizeof(rtc::ExternalAudioFrame) == 40, "ExternalAudioFrame");
