// Additional channels: a channel beside the main room joins, hears the echo user, leaves and is
// released, and stays safe to call once its engine has gone.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "base/stream_message.h"
#include "contract/contract_fixture.h"
#include "diagnostics/telemetry/log_reporter.h"
#include "sim/control.h"

namespace corvane::contract {
namespace {

constexpr int kLeaveRecord = 321;
constexpr int kRoomHeartbeat = 350;  // the record of a room or channel that the heartbeat sends
constexpr int kTicksPerRecord = 15;  // heartbeats between two such records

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

    // A channel that sends: its message and timestamp come back from the echo user in the channel,
    // and in the main room only where the channel's messages travel in the main room's video.
    void expectSendsAndHearsTheEcho(rtc::IRTCChannel& channel) {
        const std::string payload = "to the side room";
        EXPECT_TRUE(
            messageSent(channel.sendStreamMessage(payload.data(), static_cast<unsigned>(payload.size()), 1)));
        EXPECT_TRUE(
            channelEvents.log.waitFor("onStreamMessage " + std::to_string(kEchoUser) + " " + payload));
        EXPECT_TRUE(channel.sendSeiTimestamp(kSideTimestamp));
        EXPECT_TRUE(channelEvents.log.waitFor("onSeiTimestampArrived " + side + " " +
                                              std::to_string(kEchoUser) + " " +
                                              std::to_string(kSideTimestamp)));
        EXPECT_EQ(events.log.find("onStreamMessage " + std::to_string(kEchoUser) + " " + payload).has_value(),
                  engineCase().channelMessagesRideMainVideo);
    }
    // A channel that does not send: both sends fail and nothing reaches the room, yet a peer's
    // timestamp is heard in the channel only.
    void expectSendsNothingButHearsAPeer(rtc::IRTCChannel& channel) {
        const std::string payload = "to the side room";
        EXPECT_EQ(channel.sendStreamMessage(payload.data(), static_cast<unsigned>(payload.size()), 1), -1);
        EXPECT_FALSE(channel.sendSeiTimestamp(kSideTimestamp));
        sim::control::deliverMessage(side, kPeer, tagged(rtc::message::kSeiTimestampTag, kSideTimestamp, ""));
        EXPECT_TRUE(channelEvents.log.waitFor("onSeiTimestampArrived " + side + " " + std::to_string(kPeer) +
                                              " " + std::to_string(kSideTimestamp)));
        for (const sim::control::Arrival& arrival : sim::control::arrivals(side)) {
            const bool sent =
                arrival.what == sim::control::Reached::Message || arrival.what == sim::control::Reached::Sei;
            EXPECT_FALSE(sent && arrival.engine != 0) << "the channel sent something";
        }
        EXPECT_FALSE(events.log.find("onSeiTimestampArrived " + std::to_string(kPeer)).has_value())
            << "the main room hears nothing of the channel";
    }

    static constexpr unsigned kPeer = 77;
    static constexpr unsigned long long kSideTimestamp = 1'700'000'000'123ULL;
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

    if (engineCase().channelSends) {
        expectSendsAndHearsTheEcho(*channel);
    } else {
        expectSendsNothingButHearsAPeer(*channel);
    }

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
            sawChannelToken = joinedWith(call.args, vendorTokenOf(side));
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

TEST_P(ChannelsTest, AReleasedChannelDropsOutOfTheHeartbeat) {
    ChannelHolder channel = makeChannel();
    ASSERT_NE(channel, nullptr);
    ASSERT_EQ(channel->joinChannel(), 0);
    ASSERT_TRUE(channelEvents.log.waitFor("onJoinChannelSuccess"));
    settleEngines();
    channel->release();
    // Enough heartbeats for two rounds of records, each of which would name every channel it holds.
    rtc::logReport::LogReporter& reporter = *rtc::logReport::LogReporter::getInstance();
    for (int tick = 0; tick < 2 * kTicksPerRecord; ++tick) {
        reporter.heartbeatTickForTesting();
    }
    leaveMainRoom();
    releaseEngine();
    ASSERT_TRUE(waitForRecord(kLeaveRecord));
    for (const nlohmann::json& record : collectedRecords()) {
        EXPECT_FALSE(record.value("pri", 0) == kRoomHeartbeat && roomOf(record) == side) << record.dump();
    }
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
