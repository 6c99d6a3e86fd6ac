#pragma once
// The vendor's device kinds and states that the device events of engine type 8 tell apart.

#include "bytertc/rtc_video.h"

namespace rtc::volc_device_codes {

constexpr int kPlayout = bytertc::kAudioDeviceTypeRenderDevice;
constexpr int kCapture = bytertc::kAudioDeviceTypeCaptureDevice;
constexpr int kCameraDevice = bytertc::kVideoDeviceTypeCaptureDevice;
constexpr int kStarted = bytertc::kMediaDeviceStateStarted;
constexpr int kAdded = bytertc::kMediaDeviceStateAdded;
constexpr int kRemoved = bytertc::kMediaDeviceStateRemoved;

// The reporter's state events that the device events write: a type, then its subtypes.
constexpr int kCaptureEvent = 2;
constexpr int kCaptureMuted = 4;
constexpr int kCaptureUnmuted = 5;
constexpr int kPlayoutEvent = 3;
constexpr int kPlayoutMuted = 1;
constexpr int kPlayoutUnmuted = 2;
constexpr int kPlayoutNotFound = 5;

}  // namespace rtc::volc_device_codes
