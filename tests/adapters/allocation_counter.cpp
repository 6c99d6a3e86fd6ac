/*
 * Replaces the global new and delete so that a test can count the allocations made between start()
 * and stop(). The replacements go through malloc and free, and the count rises only while the
 * allocating thread has counting switched on; frees are not counted.
 */
#include "support/allocation_counter.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

// One flag per thread, so allocations of other threads stay out of the count. stop() must
// therefore run on the thread that called start().
thread_local bool t_counting = false;
std::atomic<long> g_allocations{0};

void* counted(std::size_t size) noexcept {
    if (t_counting) {
        ++g_allocations;
    }
    // malloc(0) may return null, which would look like a failure; new has to give a real address
    // for size 0 too.
    return std::malloc(size == 0 ? 1 : size);
}

void* countedOrThrow(std::size_t size) {
    if (void* memory = counted(size)) {
        return memory;
    }
    throw std::bad_alloc();
}

}  // namespace

namespace corvane::test::allocations {

void start() {
    g_allocations = 0;
    t_counting = true;
}

long stop() {
    t_counting = false;
    return g_allocations.load();
}

}  // namespace corvane::test::allocations

// Every form without an alignment is replaced, so that each pairs malloc with free; the aligned
// forms stay the library's own, among themselves.
void* operator new(std::size_t size) { return countedOrThrow(size); }
void* operator new[](std::size_t size) { return countedOrThrow(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return counted(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return counted(size); }

#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete[](void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete(void* memory, const std::nothrow_t&) noexcept { std::free(memory); }
void operator delete[](void* memory, const std::nothrow_t&) noexcept { std::free(memory); }
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif
