/*
 * Tests channels that live beside the engine's own room, with their own handler, call id and
 * membership. The engine's handler and ChannelEvents write to one shared log under different entry
 * names, which lets a test show that an event reached one and not the other. Events come from real
 * joins, from control::raise or from advancing the clock, and a channel is released before its
 * local handler goes out of scope.
 */
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

#include "ttt_recorder.h"

namespace {

using ttttest::EngineTest;
namespace control = sim::control;

TEST_F(EngineTest, AChannelHearsItsOwnRoomAndTheEngineHandlerDoesNot) {
    join("main", 5);
    auto* channel = engine->createChannel("side");
    ASSERT_NE(channel, nullptr);
    // A name is refused while a channel already holds it, and also when the engine itself is in
    // that room.
    EXPECT_EQ(engine->createChannel("side"), nullptr);
    EXPECT_EQ(engine->createChannel("main"), nullptr);
    EXPECT_STREQ(channel->channelId(), "side");
    // Before a join the call id is an empty string, not null.
    EXPECT_STREQ(channel->getCallId(), "");

    ttttest::ChannelEvents channelEvents(log);
    ASSERT_EQ(channel->setEventHandler(&channelEvents), 0);
    ASSERT_EQ(channel->joinChannel("token", "side", "{}", 5, TTTRtc::ChannelMediaOptions{}), 0);
    ASSERT_TRUE(log.waitFor("channelJoined"));
    ASSERT_TRUE(log.waitFor("channelUserJoined"));
    EXPECT_EQ(log.named("channelJoined")[0].channel, "side");
    EXPECT_EQ(log.named("channelUserJoined")[0].uid, static_cast<TTTRtc::UserId>(sim::kEchoUser));
    EXPECT_STRNE(channel->getCallId(), "");
    // This one entry comes from the engine's join of main; the channel's join added none.
    EXPECT_EQ(log.count("joined"), 1u);
    EXPECT_TRUE(called("IChannel::joinChannel", "channelId=side"));

    // The room field routes the event to the channel. Its arguments are text and reach the handler
    // as numbers, so "105" is logged as 105.
    ASSERT_TRUE(control::raise(
        simId(),
        {.kind = "onUserKicked", .room = "side", .user = 5, .args = {{"reason", "105"}, {"kickTime", "0"}}}));
    ASSERT_TRUE(log.waitFor("channelKicked"));
    EXPECT_EQ(log.named("channelKicked")[0].first, 105);
    EXPECT_EQ(log.count("kicked"), 0u);

    // 100 steps of 10 ms make one second of simulated time, which yields one statistics report for
    // the channel and one for the engine.
    advance(100);
    EXPECT_EQ(log.count("channelStats"), 1u);
    EXPECT_EQ(log.count("stats"), 1u);
    channel->release();
}

TEST_F(EngineTest, ARaisedRemoteAudioEventOfAChannelCarriesItsRoundTripAndDecoderRate) {
    auto* channel = engine->createChannel("side");
    ASSERT_NE(channel, nullptr);
    ttttest::ChannelEvents channelEvents(log);
    ASSERT_EQ(channel->setEventHandler(&channelEvents), 0);
    // The channel has not joined, yet a raised event finds it by its room name.
    ASSERT_TRUE(control::raise(simId(), {.kind = "onRemoteAudioStats",
                                         .room = "side",
                                         .user = 8,
                                         .args = {{"rtt_ms", "31"}, {"decode_fps_out", "50"}}}));
    ASSERT_TRUE(log.waitFor("channelRemoteAudio"));
    const auto reported = log.named("channelRemoteAudio")[0];
    EXPECT_EQ(reported.uid, 8);
    EXPECT_EQ(reported.first, 31);
    EXPECT_EQ(reported.second, 50);
    channel->release();
}

TEST_F(EngineTest, AReleasedChannelLeavesItsRoomAndItsEventsReachNobody) {
    auto* channel = engine->createChannel("side");
    ASSERT_NE(channel, nullptr);
    ttttest::ChannelEvents channelEvents(log);
    ASSERT_EQ(channel->setEventHandler(&channelEvents), 0);
    ASSERT_EQ(channel->joinChannel("token", "side", "", 6, TTTRtc::ChannelMediaOptions{}), 0);
    ASSERT_TRUE(log.waitFor("channelJoined"));
    // The channel is bound to the name it was created with, so joining under another one is an
    // invalid argument.
    EXPECT_EQ(channel->joinChannel("token", "elsewhere", "", 6, TTTRtc::ChannelMediaOptions{}),
              -TTTRtc::ERR_INVALID_ARGUMENT);
    channel->release();
    const auto heard = log.size();
    // The raise still succeeds because the engine lives on. Settling and then advancing a full
    // second gives any stray event time to show up in the count.
    ASSERT_TRUE(control::raise(simId(), {.kind = "onUserKicked", .room = "side", .user = 6}));
    control::settle(simId());
    advance(100);
    EXPECT_EQ(log.size(), heard);
    EXPECT_EQ(control::engines().size(), 1u);
    // The room is free again for a new channel of the same name.
    auto* again = engine->createChannel("side");
    ASSERT_NE(again, nullptr);
    again->release();
}

// Records the call id that the channel gives from inside its join callback.
class CallIdAtJoin : public TTTRtc::IChannelEventHandler {
  public:
    void onJoinChannelSuccess(TTTRtc::IChannel* channel, TTTRtc::UserId, int) override {
        const std::lock_guard lock(mutex);
        // Copied into a std::string here, so the record does not depend on the channel's buffer
        // after the callback.
        seen.push_back(channel->getCallId());
        changed.notify_all();
    }
    bool waitForJoins(std::size_t count) {
        std::unique_lock lock(mutex);
        return changed.wait_for(lock, std::chrono::seconds(5), [&] { return seen.size() >= count; });
    }
    std::mutex mutex;
    std::condition_variable changed;
    std::vector<std::string> seen;  // guarded by mutex
};

TEST_F(EngineTest, AChannelKnowsItsCallIdWhenItsJoinIsTold) {
    // A callback that ran ahead of the call id would show only with unlucky timing, so the join is
    // repeated many times.
    constexpr int kJoins = 100;
    auto* channel = engine->createChannel("side");
    ASSERT_NE(channel, nullptr);
    CallIdAtJoin joins;
    ASSERT_EQ(channel->setEventHandler(&joins), 0);
    for (int i = 1; i <= kJoins; ++i) {
        ASSERT_EQ(channel->joinChannel("token", "side", "{}", 5, TTTRtc::ChannelMediaOptions{}), 0);
        // The list is never cleared, so round i waits for i entries; leaving only then ensures
        // that each join was told.
        ASSERT_TRUE(joins.waitForJoins(static_cast<std::size_t>(i)));
        ASSERT_EQ(channel->leaveChannel(), 0);
    }
    channel->release();
    const std::lock_guard lock(joins.mutex);
    for (const std::string& callId : joins.seen) {
        EXPECT_FALSE(callId.empty());
    }
}

}  // namespace
