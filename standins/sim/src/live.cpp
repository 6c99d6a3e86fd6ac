#include "sim/live.h"

#include "live_counters.h"

namespace sim {

LiveCounters& liveCounters() {
    static LiveCounters counters;  // plain atomics, safe to use until the process ends
    return counters;
}

LiveCounts liveCounts() {
    return {.frames = liveCounters().frames.load(), .collections = liveCounters().collections.load()};
}

LiveCollection::LiveCollection() { ++liveCounters().collections; }
LiveCollection::LiveCollection(const LiveCollection&) { ++liveCounters().collections; }
LiveCollection::~LiveCollection() { --liveCounters().collections; }

}  // namespace sim
