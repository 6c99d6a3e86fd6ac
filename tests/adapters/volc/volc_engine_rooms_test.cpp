// The main room of the adapter of engine type 8: what a join hands the vendor and in which order,
// refused room ids and joins, a room kept from a refused join, leaving, roles, publishing and
// switching rooms.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "adapters/volc/volc_fixture.h"
#include "support/tokens.h"

namespace corvane::test {
namespace {

bool has(const sim::control::Call& call, const std::string& fragment) {
    return call.args.find(fragment) != std::string::npos;
}

bool contains(const std::vector<std::string>& lines, const std::string& line) {
    return std::ranges::find(lines, line) != lines.end();
}

// The names of the vendor calls from the first one called `from` on.
std::vector<std::string> callsFrom(const std::vector<std::string>& names, const std::string& from) {
    auto first = std::ranges::find(names, from);
    return {first, names.end()};
}

class VolcRooms : public VolcTest {};

TEST_F(VolcRooms, AJoinMakesTheRoomAndJoinsItWithTheJoinTokenThenAppliesTheMutes) {
    sim::control::reset();
    ASSERT_TRUE(m_engine->joinRoom());
    const std::vector<std::string> expected = {
        "createRTCRoom",      "setRTCRoomEventHandler", "setUserVisibility", "joinRoom",
        "publishStreamAudio", "publishStreamVideo",     "setPostJoinMode"};
    std::vector<std::string> names = callsFrom(vendorCallNames(), "createRTCRoom");
    std::erase_if(
        names, [&](const std::string& name) { return std::ranges::find(expected, name) == expected.end(); });
    names.resize(std::min(names.size(), expected.size()));
    EXPECT_EQ(names, expected);
    const auto created = vendorCalls("createRTCRoom");
    ASSERT_EQ(created.size(), 1u);
    EXPECT_TRUE(has(created[0], kRoomId));
    const auto joins = vendorCalls("joinRoom");
    ASSERT_EQ(joins.size(), 1u);
    for (const char* fragment : {"uid=1234", "hasToken=true", "profile=18", "publishAudio=false",
                                 "publishVideo=false", "subscribeAudio=true", "subscribeVideo=true"}) {
        EXPECT_TRUE(has(joins[0], fragment)) << fragment << " in " << joins[0].args;
    }
    EXPECT_TRUE(has(vendorCalls("setUserVisibility")[0], "enable=true"));
    EXPECT_TRUE(has(vendorCalls("publishStreamAudio")[0], "publish=true"));
    EXPECT_TRUE(has(vendorCalls("setPostJoinMode")[0], "mode=1"));
    EXPECT_TRUE(contains(messagesOf("joinRoom"), "INFO joinRoom uid: 1234 roomId = 4711 ret = 0"));
}

TEST_F(VolcRooms, AJoinBeforeInitialisationAsksNothing) {
    makeEngine();
    LogCapture::clear();
    EXPECT_FALSE(m_engine->joinRoom());
    EXPECT_EQ(messagesOf("joinRoom"), std::vector<std::string>{"INFO ---------"});
    EXPECT_TRUE(vendorCalls("createRTCRoom").empty());
}

TEST_F(VolcRooms, ARoomIdTheVendorDoesNotAcceptMakesNoRoom) {
    for (const std::string& id : {std::string(129, 'a'), std::string("has space"), std::string()}) {
        SCOPED_TRACE(id);
        m_engine->joinRoomWithRealToken(nullptr, id.c_str(), kUserId);
        EXPECT_TRUE(contains(messagesOf("joinRoom"), "INFO room id is invalid "));
    }
    EXPECT_TRUE(vendorCalls("createRTCRoom").empty());
    EXPECT_EQ(m_engine->joinRoomWithRealToken(nullptr, "Ab9@._-", kUserId), 1);
    EXPECT_EQ(vendorCalls("createRTCRoom").size(), 1u);
}

TEST_F(VolcRooms, AJoinUnderWayIsAcceptedAndARefusedOneStillAppliesTheMutes) {
    sim::control::force("joinRoom", -2);
    EXPECT_TRUE(m_engine->joinRoom());
    m_engine->leaveRoom();

    sim::control::reset();
    m_engine->muteLocalAudio(true);
    sim::control::force("joinRoom", -1);
    EXPECT_FALSE(m_engine->joinRoom());
    EXPECT_FALSE(vendorCalls("publishStreamAudio").empty());
    EXPECT_EQ(vendorCalls("setPostJoinMode").size(), 1u);
    // The room of the refused join serves the next join of the same room.
    EXPECT_TRUE(m_engine->joinRoom());
    EXPECT_EQ(vendorCalls("createRTCRoom").size(), 1u);
    EXPECT_EQ(vendorCalls("joinRoom").size(), 2u);
}

TEST_F(VolcRooms, ARoomKeptFromARefusedJoinIsReplacedForAnotherRoomId) {
    sim::control::force("joinRoom", -1);
    ASSERT_FALSE(m_engine->joinRoom());
    ASSERT_EQ(m_engine->joinRoomWithRealToken("other-token", "other-room", kUserId), 1);
    const auto created = vendorCalls("createRTCRoom");
    ASSERT_EQ(created.size(), 2u);
    EXPECT_TRUE(has(created[1], "other-room"));
    m_engine->waitForRetiredRoomsForTesting();
    const auto destroyed = vendorCalls("destroy");
    ASSERT_EQ(destroyed.size(), 1u);
    EXPECT_TRUE(has(destroyed[0], kRoomId));
}

TEST_F(VolcRooms, LeavingLeavesAndDestroysTheRoomOnce) {
    ASSERT_TRUE(m_engine->joinRoom());
    EXPECT_TRUE(m_engine->leaveRoom());
    m_engine->waitForRetiredRoomsForTesting();
    EXPECT_EQ(vendorCalls("leaveRoom").size(), 1u);
    EXPECT_EQ(vendorCalls("destroy").size(), 1u);
    EXPECT_FALSE(m_engine->leaveRoom());
    EXPECT_EQ(vendorCalls("leaveRoom").size(), 1u);
    // The next join makes a room again.
    EXPECT_TRUE(m_engine->joinRoom());
    EXPECT_EQ(vendorCalls("createRTCRoom").size(), 2u);
}

// The left room is destroyed on a worker right after the leave; its leave is reported all the same,
// by the time the room has gone. Many rounds, as the two used to race.
TEST_F(VolcRooms, EveryLeaveIsReportedByTheTimeTheLeftRoomHasGone) {
    constexpr int kRounds = 25;
    for (int round = 0; round < kRounds; ++round) {
        m_events.clear();
        ASSERT_TRUE(m_engine->joinRoom());
        ASSERT_TRUE(m_events.waitFor("onJoinedRoom"));
        ASSERT_TRUE(m_engine->leaveRoom());
        m_engine->waitForRetiredRoomsForTesting();
        ASSERT_TRUE(m_events.waitFor("onLeaveRoom", std::chrono::milliseconds(0))) << "round " << round;
    }
}

// Leaves from inside the join callback, which holds the application's handler lock.
class LeavingOnJoin : public RecordingEventHandler {
  public:
    rtc::VolcRtcEngine* engine = nullptr;
    void onJoinedRoom(unsigned int uid, const char* roomId) override {
        RecordingEventHandler::onJoinedRoom(uid, roomId);
        engine->leaveRoom();
    }
};

// The left room never goes on the calling thread: there its leave event, waiting for the handler
// lock that the caller holds, would be lost or would never end.
TEST_F(VolcRooms, LeavingFromTheJoinCallbackIsReportedEveryTime) {
    constexpr int kRounds = 25;
    LeavingOnJoin leaving;
    leaving.engine = m_engine.get();
    m_engine->registerEventHandler(&leaving);
    for (int round = 0; round < kRounds; ++round) {
        leaving.clear();
        ASSERT_TRUE(m_engine->joinRoom());
        ASSERT_TRUE(leaving.waitFor("onLeaveRoom")) << "round " << round;
        m_engine->waitForRetiredRoomsForTesting();
    }
    m_engine->registerEventHandler(&m_events);
}

TEST_F(VolcRooms, ARoleSetBeforeTheRoomIsAppliedWhenTheRoomIsMade) {
    EXPECT_FALSE(m_engine->setClientRole(rtc::CLIENT_ROLE_AUDIENCE));
    EXPECT_TRUE(m_events.names().empty());
    ASSERT_TRUE(m_engine->joinRoom());
    EXPECT_TRUE(has(vendorCalls("setUserVisibility")[0], "enable=false"));
}

TEST_F(VolcRooms, ARoleChangeInTheRoomReachesTheRoomAndTheApplication) {
    ASSERT_TRUE(m_engine->joinRoom());
    ASSERT_TRUE(m_engine->setClientRole(rtc::CLIENT_ROLE_AUDIENCE));
    const auto visibility = vendorCalls("setUserVisibility");
    ASSERT_EQ(visibility.size(), 2u);
    EXPECT_TRUE(has(visibility[1], "enable=false"));
    EXPECT_TRUE(contains(messagesOf("setClientRole"), "INFO old role=1, new role=2"));
    const auto changed = m_events.waitFor("onClientRoleChanged");
    ASSERT_TRUE(changed);
    EXPECT_EQ(changed->args, "oldRole=1, newRole=2");
}

TEST_F(VolcRooms, PublishingSwitchesBothStreamsOnlyInARoom) {
    EXPECT_EQ(m_engine->publish(), -1);
    EXPECT_EQ(m_engine->unpublish(), -1);
    ASSERT_TRUE(m_engine->joinRoom());
    sim::control::reset();
    EXPECT_EQ(m_engine->unpublish(), 0);
    // Only the publishing calls count: the join's events make calls of their own meanwhile.
    EXPECT_EQ(vendorCalls("publishStreamAudio").size(), 1u);
    EXPECT_EQ(vendorCalls("publishStreamVideo").size(), 1u);
    EXPECT_TRUE(has(vendorCalls("publishStreamVideo")[0], "publish=false"));
    EXPECT_EQ(m_engine->publish(), 0);
    EXPECT_TRUE(has(vendorCalls("publishStreamVideo")[1], "publish=true"));
}

TEST_F(VolcRooms, SwitchingJoinsAgainThroughTheRoomWithoutLeaving) {
    ASSERT_TRUE(m_engine->joinRoom());
    const std::string token = makeToken(
        {{"type", 8}, {"roomStr", kRoomId}, {"user", 55}, {"appid", kAppId}, {"token", "next-join-token"}});
    EXPECT_TRUE(m_engine->switchRoomWithToken(token.c_str()));
    EXPECT_EQ(vendorCalls("createRTCRoom").size(), 1u);
    EXPECT_TRUE(vendorCalls("leaveRoom").empty());
    EXPECT_EQ(vendorCalls("joinRoom").size(), 2u);
}

TEST_F(VolcRooms, ARefusedSwitchTokenIsNotShownInTheLog) {
    EXPECT_FALSE(m_engine->switchRoomWithToken("secret-but-no-token"));
    EXPECT_TRUE(contains(messagesOf("switchRoomWithToken"), "WARN parse switch room token failed, token:19"));
    for (const std::string& text : LogCapture::texts()) {
        EXPECT_EQ(text.find("secret-but-no-token"), std::string::npos) << text;
    }
}

}  // namespace
}  // namespace corvane::test
