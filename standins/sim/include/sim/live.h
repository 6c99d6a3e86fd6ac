#pragma once
// Counts of what the simulation handed out and is not yet given back, so that a test can tell that
// a face or an adapter leaked frames or lists.

#include <cstdint>

#include "sim/export.h"

namespace sim {

struct LiveCounts {
    std::int64_t frames = 0;       // video and audio frames still referenced
    std::int64_t collections = 0;  // device lists and other collections not yet destroyed
    bool operator==(const LiveCounts&) const = default;
};

SIM_API LiveCounts liveCounts();

// One live collection for as long as it exists. A face holds one in each list object it hands to
// its caller (screen sources and the like) so that those count too.
class SIM_API LiveCollection {
  public:
    LiveCollection();
    LiveCollection(const LiveCollection&);
    LiveCollection& operator=(const LiveCollection&) { return *this; }
    ~LiveCollection();
};

}  // namespace sim
