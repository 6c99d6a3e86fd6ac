/*
 * Checks the life of engines and rooms: creation, joining, events, messages, and the silence that
 * must follow destruction. The fixture supplies a main engine, its handlers and a log, and
 * joinedRoom gives a room already joined. Tests act through the library, or make the simulation
 * raise an event or force a result, and then read the log. Handlers are called on the engine's
 * thread, so a test waits for an entry it expects, and settles the engine before claiming that
 * none came.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "volc_recorder.h"

namespace volctest {
namespace {

// Looks only at the calls recorded for the given engine, by exact name.
bool called(std::uint64_t engine, const std::string& name) {
    auto calls = sim::control::calls(engine);
    return std::any_of(calls.begin(), calls.end(), [&](const auto& call) { return call.name == name; });
}

using Engine = EngineTest;

TEST_F(Engine, OnlyOneMainEngineExistsAtATimeAndItsCreationIsRecorded) {
    // The fixture already holds the main engine, so a second one is refused with null.
    EXPECT_EQ(bytertc::createRTCVideo("app", &handler, "{}"), nullptr);
    auto calls = sim::control::calls(engineId());
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.front().name, "createRTCVideo");
    EXPECT_NE(calls.front().args.find("appId=app"), std::string::npos);
    // Null here comes from the empty app id: this call can make further engines, as a later test
    // shows.
    EXPECT_EQ(bytertc::createRTCVideoMulti("", &handler, "{}"), nullptr);
    EXPECT_NE(bytertc::getSDKVersion(), nullptr);
}

TEST_F(Engine, JoinReportsSuccessWithElapsedAndCallIdOnTheEnginesThread) {
    auto* room = joinedRoom("room-a");
    auto state = log.named("roomState").front();
    EXPECT_EQ(state.first, 0);
    EXPECT_EQ(state.room, "room-a");
    EXPECT_EQ(state.user, "1234");
    // State text is JSON. Only the key is checked for the elapsed time, as its value varies from
    // run to run.
    EXPECT_NE(state.text.find("\"elapsed\":"), std::string::npos);
    EXPECT_NE(state.text.find("\"join_type\":0"), std::string::npos);
    EXPECT_NE(state.thread, std::this_thread::get_id());
    ASSERT_NE(room->getCallId(), nullptr);
    EXPECT_STRNE(room->getCallId(), "");
    ASSERT_TRUE(log.waitFor("connection"));
    EXPECT_EQ(log.named("connection").front().first, bytertc::kConnectionStateConnected);
    ASSERT_TRUE(log.waitFor("userJoined"));
    EXPECT_EQ(log.named("userJoined").front().user, "9000");
    ASSERT_TRUE(log.waitFor("streamAdd"));
    // Width by height, then frames per second after the @.
    EXPECT_EQ(log.named("streamAdd").front().text, "640x360@15")
        << "a user's stream is announced with its size and rate";
    EXPECT_EQ(room->joinRoom("token", {.uid = "1234"}, {}), -2) << "a second join is accepted, not repeated";
}

TEST_F(Engine, RefusesJoinsWithoutANumericUser) {
    auto* room = video->createRTCRoom("room-a");
    rooms.push_back(room);
    // The id must be a whole number above zero: empty, letters, zero itself and digits with a
    // letter behind them all fail.
    for (const char* uid : {"", "abc", "0", "12x"})
        EXPECT_LT(room->joinRoom("t", {.uid = uid}, {}), 0) << uid;
    EXPECT_EQ(video->createRTCRoom(""), nullptr);
}

TEST_F(Engine, ForcedResultIsReturnedAndTheCallIsNotMade) {
    // Applies to the next joinRoom only, so the same call succeeds when repeated at the end.
    sim::control::force("joinRoom", -1001);
    auto* room = video->createRTCRoom("room-a");
    rooms.push_back(room);
    room->setRTCRoomEventHandler(&roomHandler);
    EXPECT_EQ(room->joinRoom("t", {.uid = "7"}, {}), -1001);
    // Lets pending callbacks finish; without it the empty log would prove nothing.
    sim::control::settle(engineId());
    EXPECT_TRUE(log.named("roomState").empty());
    EXPECT_EQ(room->joinRoom("t", {.uid = "7"}, {}), 0) << "forced once";
}

TEST_F(Engine, RaisedVendorEventsReachTheEngineAndRoomHandlers) {
    joinedRoom("room-a");
    // One case: the event to raise, the name it is logged under, and the value expected in first.
    struct Row {
        sim::Event event;
        std::string seen;
        int first;
    };
    const Row rows[] = {
        {{.kind = "onError", .args = sim::Args().set("code", 5)}, "error", 5},
        {{.kind = "onConnectionStateChanged", .args = sim::Args().set("state", 4)}, "connection", 4},
        {{.kind = "onRoomStateChanged",
          .room = "room-a",
          .user = 1234,
          .args = sim::Args().set("state", -1011)},
         "roomState",
         -1011},
        {{.kind = "onRemoteVideoStateChanged",
          .room = "room-a",
          .user = 9000,
          .args = sim::Args().set("state", 2)},
         "remoteVideoState",
         2},
        {{.kind = "onUserLeave", .room = "room-a", .user = 42, .args = sim::Args().set("reason", 3)},
         "userLeave",
         3},
    };
    for (const auto& row : rows) {
        // The join has already logged some of these names, such as connection and roomState, so
        // the wait is for one entry more than before.
        auto before = log.named(row.seen).size();
        ASSERT_TRUE(sim::control::raise(engineId(), row.event)) << row.event.kind;
        ASSERT_TRUE(log.waitFor(row.seen, before + 1)) << row.event.kind;
        EXPECT_EQ(log.named(row.seen).back().first, row.first) << row.event.kind;
    }
    // An unknown kind is turned down by raise instead of being dropped silently.
    EXPECT_FALSE(sim::control::raise(engineId(), {.kind = "noSuchEvent"}));
}

TEST_F(Engine, InBandMessagesComeBackFromTheEchoUser) {
    auto* room = joinedRoom("room-a");
    // 250 doesn't fit a signed char, so the echo also shows that high bytes come through
    // unchanged.
    const std::vector<std::uint8_t> bytes{1, 2, 3, 250};
    // Success is the number of bytes sent here, but any positive number for the room message
    // below.
    EXPECT_EQ(video->sendSEIMessage(bytertc::kStreamIndexMain, bytes.data(), 4, 1), 4);
    EXPECT_GT(room->sendRoomBinaryMessage(4, bytes.data()), 0);
    ASSERT_TRUE(log.waitFor("sei"));
    ASSERT_TRUE(log.waitFor("binary"));
    for (const auto* kind : {"sei", "binary"}) {
        auto seen = log.named(kind).back();
        EXPECT_EQ(seen.user, "9000") << kind;
        EXPECT_EQ(seen.bytes, bytes) << kind;
    }
    // One arrival for each message; the refused empty one comes after this check.
    EXPECT_EQ(sim::control::arrivals("room-a").size(), 2u);
    EXPECT_LT(room->sendRoomBinaryMessage(0, bytes.data()), 0);
}

TEST_F(Engine, NoCallbackFollowsTheEnginesDestructionOrARoomsDestroy) {
    auto* room = joinedRoom("room-a");
    // Kept because the id is still needed once the engine is gone.
    const auto id = engineId();
    auto* other = video->createRTCRoom("room-b");
    other->setRTCRoomEventHandler(&roomHandler);
    other->destroy();
    // The engine still accepts an event for the destroyed room, but the handler must not hear of
    // it.
    ASSERT_TRUE(sim::control::raise(id, {.kind = "onLeaveRoom", .room = "room-b"}));
    sim::control::settle(id);
    EXPECT_TRUE(log.named("leave").empty());
    // The room is destroyed by hand below, so its pointer must not stay in the fixture's list.
    rooms.clear();
    room->destroy();
    bytertc::destroyRTCVideo();
    EXPECT_FALSE(sim::control::raise(id, {.kind = "onError"}));
    EXPECT_TRUE(sim::control::engines().empty());
    // Puts a live engine back in the fixture's pointer, which would otherwise still name the
    // destroyed one.
    video = bytertc::createRTCVideo("app", &handler, "{}");
    EXPECT_NE(video, nullptr) << "a new engine may follow";
}

// A room destroyed right after its leave still reports the leave, before destroy returns; many
// rounds, as the leave event and the destroy used to race.
TEST_F(Engine, ARoomDestroyedRightAfterItsLeaveHasReportedTheLeave) {
    constexpr std::size_t kRounds = 25;
    for (std::size_t round = 1; round <= kRounds; ++round) {
        auto* room = joinedRoom("room-a");
        // Takes the room that joinedRoom added back out of the list, since it is destroyed here.
        rooms.pop_back();
        ASSERT_EQ(room->leaveRoom(), 0);
        room->destroy();
        // Read without waiting, on purpose: the leave must already be logged when destroy returns.
        // The log spans all rounds, so round 3 expects three leaves.
        ASSERT_EQ(log.named("leave").size(), round) << "round " << round;
    }
}

TEST_F(Engine, SecondEngineJoinsAnotherRoomAndSeesTheFirstEnginesUser) {
    joinedRoom("room-a");
    // A log of its own keeps the second engine's events apart from those of the first.
    Log otherLog;
    EngineHandler otherHandler(otherLog);
    RoomHandler otherRoomHandler(otherLog);
    auto* relay = bytertc::createRTCVideoMulti("app", &otherHandler, "{\"rtc.autoaudiocapture\":false}");
    ASSERT_NE(relay, nullptr);
    auto* room = relay->createRTCRoom("room-a");
    room->setRTCRoomEventHandler(&otherRoomHandler);
    ASSERT_EQ(room->joinRoom("t", {.uid = "5678"}, {}), 0);
    // The second engine must hear of two users, the echo user and 1234 from the first engine. The
    // first engine's log also reaches two: the echo user, then 5678.
    ASSERT_TRUE(otherLog.waitFor("userJoined", 2));
    ASSERT_TRUE(log.waitFor("userJoined", 2));
    EXPECT_EQ(log.named("userJoined").back().user, "5678");
    auto engines = sim::control::engines();
    ASSERT_EQ(engines.size(), 2u);
    EXPECT_TRUE(called(engines.back().id, "createRTCVideoMulti"));
    // Room and engine go while their handlers are still in scope. No leaveRoom is called, yet the
    // first engine must see 5678 leave.
    room->destroy();
    bytertc::destroyRTCVideoMulti(relay);
    ASSERT_TRUE(log.waitFor("userLeave"));
    EXPECT_EQ(log.named("userLeave").back().user, "5678");
}

}  // namespace
}  // namespace volctest
