// The end of the adapter of engine type 8: what it gives back to the vendor, in which order, and
// the channels that outlive it.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "adapters/volc/volc_fixture.h"

namespace corvane::test {
namespace {

// The adapter is ended by resetting the engine pointer, and the vendor calls this causes are
// checked with no room, inside a room and after leaving one. destroyEngine empties the simulated
// vendor's call log first, so that the calls it returns do not include those of the set-up. The
// remaining tests use a channel after its adapter has gone, and check the engine-change event and
// the effect of screen sharing on the camera.
bool has(const sim::control::Call& call, const std::string& fragment) {
    return call.args.find(fragment) != std::string::npos;
}

class VolcLifecycle : public VolcTest {
  protected:
    // The calls of the adapter's going, from a fresh call log.
    std::vector<sim::control::Call> destroyEngine() {
        // Must come before the engine goes, or calls made while it was set up would be counted as
        // part of its end. Afterwards m_engine is null.
        sim::control::reset();
        m_engine.reset();
        return sim::control::calls();
    }
};

TEST_F(VolcLifecycle, GoingTakesBackTheProcessorAndObserversAndDestroysTheVendorEngine) {
    const std::vector<sim::control::Call> calls = destroyEngine();
    for (const char* name : {"registerLocalVideoProcessor", "registerAudioFrameObserver",
                             "registerAudioProcessor", "registerLocalEncodedVideoFrameObserver"}) {
        // Finds the first call of that name only; taking something back is the same vendor call as
        // registering it, told apart by arguments without "true".
        const auto call = std::ranges::find_if(calls, [&](const auto& c) { return c.name == name; });
        ASSERT_NE(call, calls.end()) << name;
        EXPECT_FALSE(has(*call, "true")) << name << ": " << call->args;
    }
    EXPECT_TRUE(sim::control::engines().empty());
}

TEST_F(VolcLifecycle, GoingInARoomDestroysTheRoomWithoutALeaveCall) {
    ASSERT_TRUE(m_engine->joinRoom());
    const std::vector<sim::control::Call> calls = destroyEngine();
    std::vector<std::string> names;
    for (const auto& call : calls) {
        names.push_back(call.name);
    }
    // Exactly one destroy: none would leave the room behind, and two would end it twice.
    EXPECT_EQ(std::ranges::count(names, "destroy"), 1);
    EXPECT_EQ(std::ranges::count(names, "leaveRoom"), 0);
    EXPECT_TRUE(sim::control::engines().empty());
}

TEST_F(VolcLifecycle, GoingAfterALeaveDestroysNoRoomAgain) {
    ASSERT_TRUE(m_engine->joinRoom());
    ASSERT_TRUE(m_engine->leaveRoom());
    // Rooms that were left are retired and destroyed separately. Without the wait, such a destroy
    // could fall after the log is cleared and be counted as part of the adapter's end.
    m_engine->waitForRetiredRoomsForTesting();
    const std::vector<sim::control::Call> calls = destroyEngine();
    EXPECT_TRUE(std::ranges::none_of(calls, [](const auto& call) { return call.name == "destroy"; }));
}

TEST_F(VolcLifecycle, AChannelOutlivesItsAdapter) {
    rtc::IRTCChannel* channel =
        keep(m_engine->initWithChannelInfo("join", kAppId, "chan-1", kUserId, kEngineType));
    ASSERT_NE(channel, nullptr);
    m_engine.reset();
    // The channel no longer reaches the vendor engine that went with its adapter.
    EXPECT_NE(channel->joinChannel(), 0);
    // The releases come after the adapter has gone, so the channel has to be able to end without
    // it.
    channel->release();
    channel->release();
}

TEST_F(VolcLifecycle, AnEngineChangeReachesTheApplication) {
    m_engine->notifyEngineChange();
    // Waits, since the event need not have arrived when notifyEngineChange returns.
    EXPECT_TRUE(m_events.waitFor("onEngineChangeNotify"));
}

TEST_F(VolcLifecycle, ScreenSharingStopsTheCameraUntilItEnds) {
    sim::control::reset();
    m_engine->setScreenSharing(true);
    m_engine->setScreenSharing(false);
    // The whole list is compared, so any further vendor call would fail the test as well as a
    // wrong order.
    EXPECT_EQ(vendorCallNames(), (std::vector<std::string>{"stopVideoCapture", "startVideoCapture"}));
}

}  // namespace
}  // namespace corvane::test
