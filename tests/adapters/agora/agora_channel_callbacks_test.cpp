// Calls into a channel from inside its own events.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

#include "adapters/agora/agora_channel_manager.h"
#include "agora_fixture.h"

namespace {

using corvane::test::AgoraTest;

// Runs a reaction to the join success on the vendor's thread and tells when it has finished.
class ReactingHandler : public rtc::IRTCChannelEventHandler {
  public:
    std::function<void()> onJoined;

    void onJoinChannelSuccess(const char*, unsigned int) override {
        if (onJoined) {
            onJoined();
        }
        std::lock_guard lock(m_mutex);
        m_done = true;
        m_changed.notify_all();
    }
    bool waitDone() {
        std::unique_lock lock(m_mutex);
        return m_changed.wait_for(lock, std::chrono::seconds(5), [&] { return m_done; });
    }

  private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_done = false;
};

class AgoraChannelCallbackTest : public AgoraTest {
  protected:
    std::unique_ptr<rtc::IRTCChannel> newChannel() {
        return std::unique_ptr<rtc::IRTCChannel>(
            m_engine->initWithChannelInfo("", kAppId, "side-room", kUserId, kEngineType));
    }
};

TEST_F(AgoraChannelCallbackTest, AChannelMayReleaseItselfFromItsOwnEvent) {
    auto channel = newChannel();
    ReactingHandler handler;
    handler.onJoined = [&] { channel->release(); };
    channel->registerChannelEventHandler(&handler);
    ASSERT_EQ(channel->joinChannel(), 0);
    ASSERT_TRUE(handler.waitDone());
    EXPECT_EQ(vendorCalls("IChannel::release").size(), 1u);
    channel->release();
    EXPECT_EQ(vendorCalls("IChannel::release").size(), 1u);
    // The event that released the channel has ended before the channel goes.
    sim::control::settle(simEngine());
}

TEST_F(AgoraChannelCallbackTest, SinksOfChannelsReleasedFromTheirOwnEventAreFreedOnceTheEventHasReturned) {
    {
        auto channel = newChannel();
        auto* manager = static_cast<rtc::AgoraChannelManager*>(channel.get());
        ReactingHandler handler;
        handler.onJoined = [&] { channel->release(); };
        channel->registerChannelEventHandler(&handler);
        ASSERT_EQ(channel->joinChannel(), 0);
        ASSERT_TRUE(handler.waitDone());
        sim::control::settle(simEngine());
        channel->registerChannelEventHandler(nullptr);
        // At most the sink of that release waits for the next release.
        EXPECT_LE(manager->retiredSinkCountForTesting(), 1u);
        channel->release();
        EXPECT_EQ(manager->retiredSinkCountForTesting(), 0u);
    }

    // Destroyed straight after its event released it: the destruction waits out that event.
    auto channel = newChannel();
    ReactingHandler handler;
    handler.onJoined = [&] { channel->release(); };
    channel->registerChannelEventHandler(&handler);
    ASSERT_EQ(channel->joinChannel(), 0);
    ASSERT_TRUE(handler.waitDone());
    channel.reset();
}

TEST_F(AgoraChannelCallbackTest, AReleaseOnAnotherThreadWaitsOutAnEventThatCallsTheChannel) {
    auto channel = newChannel();
    ReactingHandler handler;
    std::atomic<bool> entered = false;
    std::atomic<bool> releasing = false;
    handler.onJoined = [&] {
        entered = true;
        // Let the release begin, then use the channel while the vendor may be waiting for this event.
        while (!releasing) {
            std::this_thread::yield();
        }
        channel->muteRemoteVideoStream(9000, true);
        channel->leaveChannel();
        channel->getChannelCallId();
    };
    channel->registerChannelEventHandler(&handler);
    ASSERT_EQ(channel->joinChannel(), 0);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!entered && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::yield();
    }
    const bool eventBegan = entered;
    releasing = true;
    ASSERT_TRUE(eventBegan);
    channel->release();
    ASSERT_TRUE(handler.waitDone());
    EXPECT_EQ(vendorCalls("IChannel::release").size(), 1u);
    sim::control::settle(simEngine());
}

}  // namespace
