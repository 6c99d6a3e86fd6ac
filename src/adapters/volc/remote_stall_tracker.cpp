// Placeholder bodies until this subject is written.
#include "adapters/volc/remote_stall_tracker.h"

void RemoteStallTracker::update(const StallReport&) {}

void RemoteStallTracker::remove(unsigned) {}

void RemoteStallTracker::clear() {}

std::size_t RemoteStallTracker::runningCount() const {
    return 0;
}
