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

}  // namespace rtc::volc_device_codes
