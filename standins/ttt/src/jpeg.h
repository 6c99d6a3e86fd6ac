#pragma once
// A picture of the simulation as JPEG bytes, as the engine's snapshots carry it.

#include <cstdint>
#include <vector>

#include "sim/frames.h"

namespace kestova {

// Empty when the picture could not be encoded.
std::vector<std::uint8_t> encodeJpeg(const sim::VideoFrame& frame);

}  // namespace kestova
