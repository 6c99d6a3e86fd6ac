#pragma once
// Counts the allocations that the calling thread makes between start() and stop(), so that a test
// can show that a frame path allocates nothing; the other threads of the process are not counted.
//
// Only the executable of the allocation tests links the definitions (adapters/allocation_counter.cpp),
// which replace the global operator new: elsewhere the sanitizers keep their own allocator.

namespace corvane::test::allocations {

void start();
// The allocations since start().
long stop();

}  // namespace corvane::test::allocations
