#pragma once
// A picture of the simulation as JPEG bytes, for the engines' snapshots.

#include <cstdint>
#include <vector>

#include "sim/export.h"
#include "sim/frames.h"

namespace sim {

// `quality` runs from 1 to 100. Empty when the picture could not be encoded.
SIM_API std::vector<std::uint8_t> encodeJpeg(const VideoFrame& frame, int quality);

}  // namespace sim
