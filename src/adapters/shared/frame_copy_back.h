#pragma once
// An observer may change the picture it was handed (its size, planes, strides, rotation, time):
// what it left in the application's record goes back into the vendor's frame of the same fields.

#include "corvane/frames.h"

namespace corvane::adapters {

template <typename VendorFrame>
void copyVideoFrameBack(const rtc::VideoFrame& record, VendorFrame& frame) noexcept {
    frame.width = record.width;
    frame.height = record.height;
    frame.yStride = record.yStride;
    frame.uStride = record.uStride;
    frame.vStride = record.vStride;
    frame.yBuffer = record.yBuffer;
    frame.uBuffer = record.uBuffer;
    frame.vBuffer = record.vBuffer;
    frame.rotation = record.rotation;
    frame.renderTimeMs = record.renderTimeMs;
}

}  // namespace corvane::adapters
