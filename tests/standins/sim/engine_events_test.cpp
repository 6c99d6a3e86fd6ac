/*
 * Checks the path of an event from the simulator's control functions to a registered handler, and
 * the record kept of calls made on an engine. Handlers run on the engine's own thread, so the
 * tests use promises and atomics to hold one inside its call and see what other threads may do
 * meanwhile. Replacing a handler and releasing the engine both have to wait for a running call.
 * The call record and forced results are shared simulator state, cleared by a reset around each
 * test.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <future>

#include "sim_recorder.h"

namespace {

using simtest::Recorder;
namespace control = sim::control;

// An event's kind is a std::string, and a string_view does not convert to one implicitly, hence
// the explicit conversions below.
constexpr std::string_view kLost = "connectionLost";

class SimEvents : public ::testing::Test {
  protected:
    void SetUp() override { control::reset(); }
    void TearDown() override { control::reset(); }
};

TEST_F(SimEvents, ARaisedEventArrivesWithItsFieldsOnTheEngineThread) {
    // Declared before the engine, so the engine is destroyed first and cannot deliver to a
    // recorder that is gone.
    Recorder recorder;
    sim::Engine engine{"test"};
    recorder.attach(engine, {kLost, sim::kind::Joined});
    ASSERT_TRUE(engine.join("r1", 1));
    ASSERT_TRUE(recorder.waitForKind(sim::kind::Joined));

    sim::Event lost{.kind = std::string(kLost), .room = "r1", .user = 3};
    lost.args.set("reason", 2);
    ASSERT_TRUE(control::raise(engine.id(), lost));
    ASSERT_TRUE(recorder.waitForKind(kLost));

    auto raised = recorder.events(kLost).front();
    EXPECT_EQ(raised.event.room, "r1");
    EXPECT_EQ(raised.event.user, 3u);
    EXPECT_EQ(raised.event.args.integer("reason"), 2);
    // Raised events and the engine's own events share one thread, so a handler sees them one after
    // another.
    EXPECT_EQ(raised.thread, recorder.events(sim::kind::Joined).front().thread);
    EXPECT_NE(raised.thread, std::this_thread::get_id());
}

TEST_F(SimEvents, RaisingAnUnregisteredKindOrUnknownEngineFails) {
    sim::Engine engine{"test"};
    // Raising reports false when the engine has no handler for the kind; the same call succeeds
    // once one is registered.
    EXPECT_FALSE(control::raise(engine.id(), {.kind = "nobodyListens"}));
    engine.on(kLost, [](const sim::Event&) {});
    EXPECT_TRUE(control::raise(engine.id(), {.kind = std::string(kLost)}));
    engine.release();
    EXPECT_FALSE(control::raise(engine.id(), {.kind = std::string(kLost)}));
}

// The handler is held inside its call while the test replaces it from another thread: the
// replacement must wait for the call to finish.
TEST_F(SimEvents, AReplacedHandlerIsNotRunningOnceTheReplacementReturns) {
    sim::Engine engine{"test"};
    std::promise<void> entered;
    std::promise<void> proceed;
    auto proceedSignal = proceed.get_future().share();
    std::atomic<bool> replaced = false;
    std::atomic<bool> overlapped = false;
    engine.on(kLost, [&](const sim::Event&) {
        // A promise can be set only once, so this handler must run once, and the test raises a
        // single event.
        entered.set_value();
        proceedSignal.wait();
        // If the replacement returned while this call was still running, the flag could already be
        // set here.
        if (replaced) overlapped = true;
    });
    ASSERT_TRUE(control::raise(engine.id(), {.kind = std::string(kLost)}));
    entered.get_future().wait();
    auto replacing = std::async(std::launch::async, [&] {
        // A null handler removes the registration, which is why the last raise of this test fails.
        engine.on(kLost, nullptr);
        replaced = true;
    });
    proceed.set_value();
    replacing.wait();
    EXPECT_FALSE(overlapped);
    EXPECT_FALSE(control::raise(engine.id(), {.kind = std::string(kLost)}));
}

// Release comes while a handler runs and more events are queued: it waits for that handler, drops
// the rest, and nothing runs afterwards.
TEST_F(SimEvents, ReleaseWaitsForARunningHandlerAndDropsTheQueue) {
    sim::Engine engine{"test"};
    std::promise<void> entered;
    std::promise<void> proceed;
    auto proceedSignal = proceed.get_future().share();
    std::atomic<int> delivered = 0;
    std::atomic<bool> releaseReturned = false;
    std::atomic<bool> late = false;
    engine.on(kLost, [&](const sim::Event&) {
        if (releaseReturned) late = true;
        // The old value is 0 for the first delivery alone, so that one blocks and later ones would
        // pass straight through. It also keeps the promise from being set twice.
        if (delivered++ == 0) {
            entered.set_value();
            proceedSignal.wait();
        }
    });
    constexpr int kQueued = 50;
    // Raising only queues the event, so the loop finishes even while the first handler is blocked.
    for (int i = 0; i < kQueued; ++i) ASSERT_TRUE(control::raise(engine.id(), {.kind = std::string(kLost)}));
    entered.get_future().wait();

    auto releasing = std::async(std::launch::async, [&] {
        engine.release();
        releaseReturned = true;
    });
    // Once the engine refuses new events its queue has been dropped.
    while (control::raise(engine.id(), {.kind = std::string(kLost)})) std::this_thread::yield();
    // The handler is still held by the unset promise, so release cannot have returned yet.
    EXPECT_FALSE(releaseReturned);
    proceed.set_value();
    releasing.wait();

    // Of the 50 events one was being handled and the other 49 were dropped, along with any raised
    // in the loop above.
    EXPECT_EQ(delivered.load(), 1);
    EXPECT_FALSE(late);
    EXPECT_TRUE(control::engines().empty());
}

TEST_F(SimEvents, CallsAreLoggedInOrderWithTheirArgumentsAsText) {
    sim::Engine first{"alpha"};
    sim::Engine second{"beta"};
    // An empty result means that nothing was forced and the caller should carry on with the real
    // call.
    EXPECT_FALSE(first.record("join", {{"room", "r1"}, {"uid", "5"}}));
    EXPECT_FALSE(second.record("muteAudio", sim::Args().set("mute", true)));
    EXPECT_FALSE(first.record("leave"));

    auto calls = control::calls();
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0].name, "join");
    EXPECT_EQ(calls[0].args, "room=r1, uid=5");
    EXPECT_EQ(calls[1].engine, second.id());
    EXPECT_EQ(calls[1].args, "mute=true");
    // Without an id the record covers both engines in call order; with one it keeps that engine's
    // calls, so "leave" moves from index 2 to 1.
    auto firstOnly = control::calls(first.id());
    ASSERT_EQ(firstOnly.size(), 2u);
    EXPECT_EQ(firstOnly[1].name, "leave");

    auto engines = control::engines();
    ASSERT_EQ(engines.size(), 2u);
    EXPECT_EQ(engines[0].face, "alpha");
}

TEST_F(SimEvents, AForcedResultHoldsOnceOrAlwaysAndResetClearsIt) {
    struct Case {
        control::Times times;
        // What the second "join" returns: empty when the forced result was used up by the first,
        // or -7 when it stays.
        std::optional<int> second;
    };
    const Case cases[] = {{control::Times::Once, std::nullopt}, {control::Times::Always, -7}};
    sim::Engine engine{"test"};
    for (const auto& c : cases) {
        control::force("join", -7, c.times);
        // A call with another name is not affected and does not use up the forced result.
        EXPECT_FALSE(engine.record("leave"));
        EXPECT_EQ(engine.record("join"), -7);
        EXPECT_EQ(engine.record("join"), c.second);
        control::reset();
        EXPECT_FALSE(engine.record("join"));
        // The reset also emptied the record, so only the "join" made after it is counted.
        EXPECT_EQ(control::calls().size(), 1u);
    }
}

}  // namespace
