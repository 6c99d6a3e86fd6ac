// Additional channels: a channel beside the main room joins, hears the echo user, leaves and is
// released, and stays safe to call once its engine has gone.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "contract/contract_fixture.h"
#include "sim/control.h"

namespace corvane::contract {
namespace {

// The channel as the application holds it: released and then deleted, which the application may do.
struct ChannelDeleter {
    void operator()(rtc::IRTCChannel* channel) const {
        channel->release();
        delete channel;
    }
};
using ChannelHolder = std::unique_ptr<rtc::IRTCChannel, ChannelDeleter>;

class ChannelsTest : public ContractTest {
protected:
    void SetUp() override {
        ContractTest::SetUp();
        side = room + "-side";
    }

    // Joins the main room, then makes a channel of a room of its own with `handler` registered.
    ChannelHolder makeChannel() {
        joinMainRoom();
        ChannelHolder channel(engine->initChannelToken(channelToken(side, kLocalUser).c_str(), nullptr));
        if (channel != nullptr) {
            channel->registerChannelEventHandler(&channelEvents);
        }
        return channel;
    }
    // Waits until the simulated engines delivered everything they queued.
    static void settleEngines() {
        for (const sim::control::EngineInfo& info : sim::control::engines()) {
            sim::control::settle(info.id);
        }
    }

    std::string side;
    ChannelEvents channelEvents;
};

TEST_P(ChannelsTest, AChannelJoinsHearsTheEchoUserAndLeaves) {
    ChannelHolder channel = makeChannel();
    ASSERT_NE(channel, nullptr);
    EXPECT_EQ(channel->channelId(), side);
    ASSERT_EQ(channel->joinChannel(), 0);
    ASSERT_TRUE(channelEvents.log.waitFor("onJoinChannelSuccess " + side + " " + std::to_string(kLocalUser)));
    EXPECT_TRUE(channelEvents.log.waitFor("onUserJoined " + side + " " + std::to_string(kEchoUser)));

    const std::string payload = "to the side room";
    EXPECT_TRUE(messageSent(channel->sendStreamMessage(payload.data(), static_cast<unsigned>(payload.size()), 1)));
    EXPECT_TRUE(channelEvents.log.waitFor("onStreamMessage " + std::to_string(kEchoUser) + " " + payload));
    EXPECT_TRUE(channel->sendSeiTimestamp(1'700'000'000'123ULL));
    EXPECT_TRUE(channelEvents.log.waitFor("onSeiTimestampArrived " + side + " " + std::to_string(kEchoUser) +
                                          " 1700000000123"));
    // Unless the channel's messages travel in the main room's video, the main room hears none of them.
    EXPECT_EQ(events.log.find("onStreamMessage " + std::to_string(kEchoUser) + " " + payload).has_value(),
              engineCase().channelMessagesRideMainVideo);

    EXPECT_EQ(channel->leaveChannel(), 0);
    EXPECT_TRUE(channelEvents.log.waitFor("onLeaveChannel " + side));
}

TEST_P(ChannelsTest, TheVendorJoinsTheChannelWithTheChannelTokensJoinToken) {
    ChannelHolder channel = makeChannel();
    ASSERT_NE(channel, nullptr);
    ASSERT_EQ(channel->joinChannel(), 0);
    ASSERT_TRUE(channelEvents.log.waitFor("onJoinChannelSuccess"));
    bool sawChannelToken = false;
    for (const sim::control::Call& call : sim::control::calls()) {
        if (call.name == engineCase().channelJoinCall) {
            sawChannelToken = call.args.find("token=" + vendorTokenOf(side)) != std::string::npos;
        }
    }
    EXPECT_TRUE(sawChannelToken);
}

TEST_P(ChannelsTest, ReleaseIsRepeatableAndEndsTheCallbacks) {
    ChannelHolder channel = makeChannel();
    ASSERT_NE(channel, nullptr);
    ASSERT_EQ(channel->joinChannel(), 0);
    ASSERT_TRUE(channelEvents.log.waitFor("onJoinChannelSuccess"));
    channel->release();
    channel->release();
    const std::size_t seen = channelEvents.log.lines().size();
    deliverPeerMessage(side, kEchoUser, streamMessage("after the release"));
    settleEngines();
    EXPECT_EQ(channelEvents.log.lines().size(), seen);
    EXPECT_LT(channel->joinChannel(), 0);
    EXPECT_LT(channel->leaveChannel(), 0);
}

TEST_P(ChannelsTest, AChannelMayBeReleasedFromItsOwnCallback) {
    ChannelHolder channel = makeChannel();
    ASSERT_NE(channel, nullptr);
    rtc::IRTCChannel* raw = channel.get();
    channelEvents.joinedHook = [raw] { raw->release(); };
    ASSERT_EQ(channel->joinChannel(), 0);
    ASSERT_TRUE(channelEvents.log.waitFor("onJoinChannelSuccess"));
    settleEngines();
    EXPECT_EQ(channelEvents.log.lines().size(), 1U) << testing::PrintToString(channelEvents.log.lines());
    EXPECT_LT(channel->joinChannel(), 0);
}

TEST_P(ChannelsTest, AChannelOutlivesItsEngine) {
    ChannelHolder channel = makeChannel();
    ASSERT_NE(channel, nullptr);
    ASSERT_EQ(channel->joinChannel(), 0);
    ASSERT_TRUE(channelEvents.log.waitFor("onJoinChannelSuccess"));
    releaseEngine();
    EXPECT_LT(channel->joinChannel(), 0);
    EXPECT_LT(channel->leaveChannel(), 0);
    EXPECT_FALSE(channel->sendSeiTimestamp(1));
    channel->registerChannelEventHandler(nullptr);
}

TEST_P(ChannelsTest, AChannelOfAnEarlierEngineFailsOnceTheEngineIsReplaced) {
    ChannelHolder channel = makeChannel();
    ASSERT_NE(channel, nullptr);
    const std::string again = room + "-again";
    const rtc::RTCEngineParam param{.roomId = again.c_str(),
                                    .uid = kLocalUser,
                                    .engineType = engineCase().type,
                                    .appId = "contract-app",
                                    .planId = "7",
                                    .token = "vendor-token-again"};
    ASSERT_EQ(engine->init(&param), 0);
    EXPECT_LT(channel->joinChannel(), 0);
    ASSERT_TRUE(engine->joinRoom());
    EXPECT_TRUE(events.log.waitFor("onJoinedRoom " + std::to_string(kLocalUser) + " " + again));
}

CORVANE_CONTRACT_SUITE(ChannelsTest);

}  // namespace
}  // namespace corvane::contract
