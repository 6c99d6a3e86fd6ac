/*
 * Checks an additional channel, "side", beside the main room: its own events and ids, its
 * messages, raised events, and release at awkward moments. The fixture creates the channel on the
 * base fixture's engine and gives it a handler that writes to the same log as the engine's. Tests
 * can therefore show both that an event arrived under its channel name and that the main room's
 * name stayed absent. A test that gives up the channel itself must set `channel` to null, as
 * TearDown() releases whatever is left there.
 */
#include <atomic>
#include <cstring>

#include "agora_recorder.h"

namespace {

using agoratest::ChannelHandler;
using agoratest::EngineTest;
namespace control = sim::control;

class AgoraChannel : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        channel = engine->createChannel("side");
        ASSERT_NE(channel, nullptr);
        ASSERT_EQ(channel->setChannelEventHandler(&channelHandler), 0);
    }
    void TearDown() override {
        // The channel goes before its engine; null means that the test has already released it.
        if (channel) channel->release();
        EngineTest::TearDown();
    }
    // Waits for the remote user's arrival in the channel, so that tests start with somebody there.
    void joinChannel() {
        ASSERT_EQ(channel->joinChannel("token", "", 8, {}), 0);
        ASSERT_TRUE(log.waitFor("channelUserJoined"));
    }

    ChannelHandler channelHandler{log};
    agora::rtc::IChannel* channel = nullptr;
};

TEST_F(AgoraChannel, AJoinedChannelHasItsOwnEventsAndCallId) {
    EXPECT_STREQ(channel->channelId(), "side");
    // The name is taken while the first channel exists, so a second request for it gets null.
    EXPECT_EQ(engine->createChannel("side"), nullptr);
    EXPECT_EQ(channel->getStreamIdentifier(), nullptr);
    joinChannel();
    ASSERT_TRUE(log.waitFor("channelConnection"));

    auto joined = log.named("channelJoined");
    ASSERT_EQ(joined.size(), 1u);
    EXPECT_EQ(joined[0].source, channel);
    EXPECT_EQ(joined[0].uid, 8u);
    EXPECT_EQ(log.named("channelUserJoined")[0].uid, sim::kEchoUser);
    EXPECT_TRUE(log.named("joined").empty());  // nothing of the channel reaches the engine's handler

    char callId[128] = {};
    ASSERT_EQ(channel->getCallId(callId, sizeof callId), 0);
    EXPECT_NE(std::strlen(callId), 0u);
    auto* identifier = channel->getStreamIdentifier();
    ASSERT_NE(identifier, nullptr);
    EXPECT_NE(std::strlen(identifier->text()), 0u);
    // The identifier is handed to the caller, who has to release it.
    identifier->release();
}

TEST_F(AgoraChannel, AChannelMessageComesBackToTheChannelOnly) {
    // The main room is joined too, so that a message going astray would have a place to show up.
    join("room", 7);
    joinChannel();
    int stream = 0;
    ASSERT_EQ(channel->createDataStream(&stream, false, false), 0);
    int mainStream = 0;
    ASSERT_EQ(engine->createDataStream(&mainStream, false, false), 0);
    // A stream id is valid only on the connection that created it: the main room's id is unknown
    // to the channel.
    EXPECT_EQ(channel->sendStreamMessage(mainStream, "x", 1), -agora::rtc::ERR_NOT_FOUND);
    ASSERT_EQ(channel->sendStreamMessage(stream, "to side", 7), 0);
    ASSERT_TRUE(log.waitFor("channelMessage"));
    EXPECT_EQ(log.named("channelMessage")[0].text, "to side");
    EXPECT_EQ(log.named("channelMessage")[0].source, channel);
    EXPECT_TRUE(log.named("message").empty());
    EXPECT_FALSE(control::arrivals("side").empty());
}

TEST_F(AgoraChannel, ARaisedEventNamingTheChannelReachesItsHandler) {
    joinChannel();
    sim::Event lost{.kind = "onConnectionStateChanged", .room = "side"};
    lost.args.set("state", 4).set("reason", 2);
    ASSERT_TRUE(control::raise(simId(), lost));
    // The join has already logged one connection entry, at index 0, so the test waits for two and
    // looks at index 1.
    ASSERT_TRUE(log.waitFor("channelConnection", 2));
    EXPECT_EQ(log.named("channelConnection")[1].first, 4);
    EXPECT_TRUE(log.named("connection").empty());
}

TEST_F(AgoraChannel, AReleasedChannelHearsNothingMoreAndItsRoomIsLeft) {
    joinChannel();
    advance(100);
    ASSERT_TRUE(log.waitFor("channelStats"));
    channel->release();
    channel = nullptr;
    // The main room is not joined here, so the total must stay the same through a further second
    // of media; an entry of whatever name would break it.
    auto before = log.all().size();
    advance(100);
    EXPECT_EQ(log.all().size(), before);
    EXPECT_TRUE(log.named("left").empty());  // the channel's leaving is not the main channel's
    EXPECT_TRUE(control::raise(simId(), {.kind = "onRtcStats", .room = "side"}));
    // Release has freed the name, so the same one can be created and joined again. The fixture
    // does not know this second channel, hence the release at the end of the test.
    auto again = engine->createChannel("side");
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->joinChannel("token", "", 8, {}), 0);
    again->release();
}

// Releases its channel from inside the join event.
class ReleasingHandler : public agora::rtc::IChannelEventHandler {
  public:
    // Counts first and releases last, so that nothing in the callback uses the channel after its
    // release.
    void onJoinChannelSuccess(agora::rtc::IChannel* channel, agora::rtc::uid_t, int) override {
        ++joined;
        channel->release();
    }
    // Counts each connection event, whenever it comes, so 0 means that none was delivered at all.
    void onConnectionStateChanged(agora::rtc::IChannel*, int, int) override { ++afterRelease; }

    std::atomic<int> joined = 0;
    std::atomic<int> afterRelease = 0;
};

TEST_F(AgoraChannel, AChannelReleasedFromItsOwnEventHearsNothingMoreOfIt) {
    ReleasingHandler releasing;
    ASSERT_EQ(channel->setChannelEventHandler(&releasing), 0);
    ASSERT_EQ(channel->joinChannel("token", "", 8, {}), 0);
    channel = nullptr;  // the handler releases it
    // Waits for pending deliveries, so that a stray event would be counted before the check and
    // none finds the local handler gone.
    control::settle(simId());
    EXPECT_EQ(releasing.joined, 1);
    EXPECT_EQ(releasing.afterRelease, 0);
}

TEST_F(AgoraChannel, AChannelOutlivingItsEngineFailsSafely) {
    joinChannel();
    // From here on `engine` must not be used, but the channel is still the test's to release. Its
    // calls answer with an error code, and TearDown() calls the engine's release once more.
    agora::rtc::IRtcEngine::release(false);
    EXPECT_EQ(channel->leaveChannel(), -agora::rtc::ERR_NOT_INITIALIZED);
    EXPECT_EQ(channel->joinChannel("token", "", 8, {}), -agora::rtc::ERR_NOT_INITIALIZED);
    channel->release();
    channel = nullptr;
}

}  // namespace
