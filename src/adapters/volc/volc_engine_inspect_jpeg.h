#pragma once
// The JPEG images of content inspection: one 4-byte-pixel snapshot plane encoded in memory.

#include <cstdint>
#include <vector>

#include "bytertc/rtc_media.h"

namespace rtc {

// One plane of a snapshot as the vendor lends it; `stride` is the byte distance of two rows.
struct SnapshotPlane {
    bytertc::VideoPixelFormat format = bytertc::kVideoPixelFormatUnknown;
    const std::uint8_t* pixels = nullptr;
    int stride = 0;
    int width = 0;
    int height = 0;
};

// Whether the plane can be read as a picture: BGRA or RGBA, a positive size and rows at least
// width x 4 bytes apart.
bool snapshotPlaneUsable(const SnapshotPlane& plane) noexcept;

// A baseline JPEG at quality 75 of the whole plane, the alpha byte ignored; empty for a plane that
// is not usable or when the encoder fails.
std::vector<std::uint8_t> encodeSnapshotJpeg(const SnapshotPlane& plane);

}  // namespace rtc
