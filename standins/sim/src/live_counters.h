/*
 * Declares atomic counts shared by the whole process, which threads update without a lock.
 */
#pragma once

#include <atomic>
#include <cstdint>

namespace sim {

struct LiveCounters {
    std::atomic<std::int64_t> frames{0};
    std::atomic<std::int64_t> collections{0};
    std::atomic<std::int64_t> frameAllocations{0};
};

LiveCounters& liveCounters();

}  // namespace sim
