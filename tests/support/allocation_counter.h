#pragma once
// Counts the allocations through operator new that the calling thread makes between start and
// stop, so that a test can show that code allocates nothing. The counting operators replace the
// global ones in the executable of the allocation tests only (allocation_counter.cpp is linked
// there alone): they would hide mismatched new and delete from the sanitizers elsewhere.

namespace corvane::test {

class ThreadAllocations {
  public:
    // From now on the calling thread's allocations are counted, from 0.
    static void start() noexcept;
    // Stops counting; the allocations counted since start.
    static long stop() noexcept;
};

}  // namespace corvane::test
