/*
 * Checks that retired sinks are destroyed at the right moment: freeIdle() takes the idle ones and
 * leaves a busy one, and waitAndClear() waits for the busy one's event to return.
 */
#include "adapters/shared/channel_sink.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>

namespace corvane::adapters {
namespace {

// Counts its destruction in a variable outside itself, which can still be read once the sink is
// gone.
struct Sink {
    explicit Sink(std::atomic<int>& counter) : freed(counter) {}
    ~Sink() { ++freed; }
    bool eventsInProgress() { return gate.busy(); }
    void waitForEvents() { gate.waitUntilIdle(); }
    EventGate gate;
    std::atomic<int>& freed;
};

TEST(RetiredSinks, ASinkIsFreedOnlyOnceItsRunningEventHasReturned) {
    std::atomic<int> freed{0};
    RetiredSinks<Sink> retired;
    auto busy = std::make_unique<Sink>(freed);
    Sink* busySink = busy.get();
    // The gate stays busy for as long as this scope exists.
    auto scope = std::make_unique<EventGate::Scope>(busySink->gate);  // an event still running
    retired.add(std::move(busy));
    retired.add(std::make_unique<Sink>(freed));

    retired.freeIdle();
    EXPECT_EQ(freed, 1);
    EXPECT_EQ(retired.size(), 1u);

    std::thread event([&] { scope.reset(); });  // the event returns on its own thread
    retired.waitAndClear();
    event.join();
    EXPECT_EQ(freed, 2);
    EXPECT_EQ(retired.size(), 0u);
}

}  // namespace
}  // namespace corvane::adapters
