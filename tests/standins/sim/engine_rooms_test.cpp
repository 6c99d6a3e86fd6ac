/*
 * Exercises rooms of the simulated engine: membership, in-band bytes, pushes, relays and peers
 * injected by the test. A test acts on the fixture's engine, waits on the Recorder until the
 * resulting events have arrived from the engine's thread, then compares them with the arrivals
 * that sim::control keeps for each room. The control state belongs to no single engine, so the
 * fixture resets it on both sides of a test.
 */
#include <gtest/gtest.h>

#include "sim_recorder.h"

namespace {

using simtest::Received;
using simtest::Recorder;
namespace control = sim::control;
namespace kind = sim::kind;

const std::vector<std::string_view> kRoomKinds = {kind::Joined,    kind::Left,      kind::UserJoined,
                                                  kind::UserLeft,  kind::Message,   kind::Sei,
                                                  kind::PushState, kind::RelayState};

class SimRooms : public ::testing::Test {
  protected:
    void SetUp() override {
        // The engine member is already constructed when SetUp runs, so this reset happens while it
        // exists and has to leave it usable.
        control::reset();
        recorder.attach(engine, kRoomKinds);
    }
    void TearDown() override { control::reset(); }

    // Declared before the engine so that it is destroyed after it: the engine's handlers hold a
    // plain pointer to this recorder.
    Recorder recorder;
    sim::Engine engine{"test"};
};

TEST_F(SimRooms, JoinYieldsCallIdThenJoinedAndEchoUserOnTheEngineThread) {
    // The top bit is set, so an id squeezed into 32 bits would come back as 5 and one read as
    // signed would turn negative.
    constexpr sim::UserId kWideUser = 0x8000000000000005ull;
    auto callId = engine.join("r1", kWideUser);
    ASSERT_TRUE(callId && !callId->empty());
    // UserJoined is the second of the two events, so once it is here Joined must be too and the
    // count below is stable.
    ASSERT_TRUE(recorder.waitForKind(kind::UserJoined));

    auto events = recorder.events();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].event.kind, kind::Joined);
    EXPECT_EQ(events[0].event.user, kWideUser);
    EXPECT_EQ(events[0].event.args.text("callId"), *callId);
    EXPECT_EQ(events[1].event.user, sim::kEchoUser);
    EXPECT_NE(events[0].thread, std::this_thread::get_id());
    EXPECT_EQ(events[0].thread, events[1].thread);
    EXPECT_EQ(engine.userIn("r1"), kWideUser);
}

TEST_F(SimRooms, JoinRefusesAnEmptyRoomAndASecondJoinOfTheSameRoom) {
    EXPECT_FALSE(engine.join("", 1));
    EXPECT_TRUE(engine.join("r1", 1));
    // The room alone decides: a different user id does not make a second join of r1 acceptable,
    // while the same user may enter r2.
    EXPECT_FALSE(engine.join("r1", 2));
    EXPECT_TRUE(engine.join("r2", 1));
    EXPECT_EQ(engine.rooms(), (std::vector<std::string>{"r1", "r2"}));
}

TEST_F(SimRooms, UserZeroIsGivenAnId) {
    ASSERT_TRUE(engine.join("r1", 0));
    ASSERT_TRUE(recorder.waitForKind(kind::Joined));
    auto joined = recorder.events(kind::Joined).front().event;
    // Zero asks the engine to choose an id, and the Joined event and userIn must agree on the
    // choice.
    EXPECT_NE(joined.user, 0u);
    EXPECT_EQ(engine.userIn("r1"), joined.user);
}

struct InBandCase {
    const char* name;
    // A pointer to member lets one loop body run both send calls, which share this signature.
    bool (sim::Engine::*send)(std::string_view, const std::vector<std::uint8_t>&);
    std::string_view kind;
    control::Reached reached;
};

TEST_F(SimRooms, InBandBytesReachTheRoomAndComeBackFromTheEchoUser) {
    const InBandCase cases[] = {
        {"message", &sim::Engine::sendMessage, kind::Message, control::Reached::Message},
        {"sei", &sim::Engine::sendSei, kind::Sei, control::Reached::Sei},
    };
    // The zero byte comes first and 0xff is included, so handling the payload as C text would lose
    // or alter it.
    const std::vector<std::uint8_t> bytes = {0, 1, 0xff, 'x'};
    ASSERT_TRUE(engine.join("r1", 7));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE((engine.*c.send)("elsewhere", bytes));
        ASSERT_TRUE((engine.*c.send)("r1", bytes));
        ASSERT_TRUE(recorder.waitForKind(c.kind));
        auto echo = recorder.events(c.kind).front().event;
        EXPECT_EQ(echo.user, sim::kEchoUser);
        EXPECT_EQ(echo.room, "r1");
        EXPECT_EQ(echo.bytes, bytes);
        // Arrivals are listed oldest first, so the last one belongs to the send just made, even in
        // the second round when the message is still listed.
        auto arrived = control::arrivals("r1").back();
        EXPECT_EQ(arrived.what, c.reached);
        EXPECT_EQ(arrived.engine, engine.id());
        EXPECT_EQ(arrived.user, 7u);
        EXPECT_EQ(arrived.bytes, bytes);
    }
}

TEST_F(SimRooms, EnginesInOneRoomSeeEachOtherAndEachOthersMessages) {
    Recorder otherRecorder;
    sim::Engine other{"second"};
    otherRecorder.attach(other, kRoomKinds);
    ASSERT_TRUE(engine.join("r1", 1));
    ASSERT_TRUE(other.join("r1", 2));
    // Waiting for any UserJoined would be satisfied by the echo user, so the condition names user
    // 2.
    ASSERT_TRUE(recorder.waitFor([](const std::vector<Received>& events) {
        return std::any_of(events.begin(), events.end(), [](const Received& r) {
            return r.event.kind == kind::UserJoined && r.event.user == 2;
        });
    }));
    ASSERT_TRUE(otherRecorder.waitForKind(kind::UserJoined, 2));  // the echo user and user 1

    ASSERT_TRUE(other.sendMessage("r1", {42}));
    ASSERT_TRUE(recorder.waitForKind(kind::Message));
    EXPECT_EQ(recorder.events(kind::Message).front().event.user, 2u);

    other.release();
    ASSERT_TRUE(recorder.waitForKind(kind::UserLeft));
    EXPECT_EQ(recorder.events(kind::UserLeft).front().event.user, 2u);
    // A released engine refuses even a room it was never in.
    EXPECT_FALSE(other.join("r2", 2));
}

TEST_F(SimRooms, LeaveTellsTheEngineAndEndsMembership) {
    ASSERT_TRUE(engine.join("r1", 1));
    EXPECT_TRUE(engine.leave("r1"));
    // Refused before the test has waited for Left: membership ends with the call, not with the
    // delivery of its event.
    EXPECT_FALSE(engine.leave("r1"));
    ASSERT_TRUE(recorder.waitForKind(kind::Left));
    EXPECT_FALSE(engine.sendMessage("r1", {1}));
    EXPECT_TRUE(engine.rooms().empty());
}

TEST_F(SimRooms, PushesAndRelaysReportSuccessAndReachTheirRooms) {
    ASSERT_TRUE(engine.join("r1", 1));
    ASSERT_TRUE(engine.startPush("r1", "rtmp://cdn/live"));
    ASSERT_TRUE(engine.startRelay("r1", {"r2", "r3"}));
    ASSERT_TRUE(engine.stopRelay("r1"));
    EXPECT_FALSE(engine.stopRelay("r1"));
    EXPECT_FALSE(engine.startPush("r9", "rtmp://cdn/live"));
    // Two relay states are expected, one for the start and one for the accepted stop.
    ASSERT_TRUE(recorder.waitForKind(kind::RelayState, 2));

    auto push = recorder.events(kind::PushState).front().event;
    EXPECT_EQ(push.args.text("url"), "rtmp://cdn/live");
    EXPECT_EQ(push.args.text("state"), sim::state::Started);
    // The fallback is -1 so that a missing code cannot pass for the success value 0.
    EXPECT_EQ(push.args.integer("code", -1), 0);
    auto relays = recorder.events(kind::RelayState);
    EXPECT_EQ(relays[0].event.args.text("rooms"), "r2,r3");
    EXPECT_EQ(relays[1].event.args.text("state"), sim::state::Stopped);

    EXPECT_EQ(control::arrivals("r1").front().detail, "rtmp://cdn/live");
    // The target room sees the relay although the engine joined only r1; the detail names the
    // source room.
    auto relayed = control::arrivals("r3");
    ASSERT_EQ(relayed.size(), 2u);
    EXPECT_EQ(relayed[0].what, control::Reached::RelayStarted);
    EXPECT_EQ(relayed[0].detail, "r1");
    EXPECT_EQ(relayed[1].what, control::Reached::RelayStopped);
}

TEST_F(SimRooms, APeerDeliveredByTheTestReachesEveryEngineInTheRoom) {
    ASSERT_TRUE(engine.join("r1", 1));
    control::deliverMessage("r1", 55, {9, 8});
    control::deliverMessage("r2", 56, {7});
    ASSERT_TRUE(recorder.waitForKind(kind::Message));
    auto message = recorder.events(kind::Message).front().event;
    EXPECT_EQ(message.user, 55u);
    EXPECT_EQ(message.bytes, (std::vector<std::uint8_t>{9, 8}));
    // An arrival injected by the test carries engine id 0, which tells it apart from one sent by
    // an engine.
    EXPECT_EQ(control::arrivals("r1").back().engine, 0u);
}

}  // namespace
