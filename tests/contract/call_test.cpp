// A whole call in the main room: initialisation, join, the echo user, leave and release, with what
// reaches the vendor and the telemetry collector on the way.
#include <gtest/gtest.h>

#include <string>

#include "contract/contract_fixture.h"
#include "sim/control.h"

namespace corvane::contract {
namespace {

constexpr int kJoinRecord = 320;
constexpr int kLeaveRecord = 321;
constexpr int kRemoteHeartbeat = 351;

using CallTest = ContractTest;

TEST_P(CallTest, JoinsMeetsTheEchoUserAndLeavesWithEventsInOrder) {
    ASSERT_EQ(engine->initWithToken(engineToken(room, kLocalUser).c_str(), nullptr), 0);
    EXPECT_EQ(engine->getEngineType(), engineCase().type);
    ASSERT_TRUE(engine->joinRoom());
    ASSERT_TRUE(events.log.waitFor("onUserJoined " + std::to_string(kEchoUser)));
    const auto joined = events.log.find("onJoinedRoom " + std::to_string(kLocalUser) + " " + room);
    ASSERT_TRUE(joined.has_value()) << testing::PrintToString(events.log.lines());
    EXPECT_LT(*joined, *events.log.find("onUserJoined " + std::to_string(kEchoUser)));
    EXPECT_STRNE(engine->getChannelCallId(), "");

    leaveMainRoom();
    releaseEngine();
    EXPECT_EQ(events.log.lines().back(), "onLeaveRoom");
}

TEST_P(CallTest, TheVendorJoinsWithTheTokensJoinTokenNeverTheApplicationsToken) {
    joinMainRoom();
    bool joinedWithVendorToken = false;
    for (const sim::control::Call& call : sim::control::calls()) {
        if (call.name == engineCase().joinCall) {
            EXPECT_EQ(call.args.find(engineToken(room, kLocalUser)), std::string::npos) << call.args;
            joinedWithVendorToken = joinedWith(call.args, vendorTokenOf(room));
        }
    }
    EXPECT_TRUE(joinedWithVendorToken);
}

TEST_P(CallTest, ExplicitJoinHandsTheVendorTheGivenToken) {
    ASSERT_EQ(engine->initWithToken(engineToken(room, kLocalUser).c_str(), nullptr), 0);
    const std::string other = room + "-explicit";
    ASSERT_EQ(engine->joinRoomWithRealToken("explicit-vendor-token", other.c_str(), kLocalUser + 1), 1);
    ASSERT_TRUE(events.log.waitFor("onJoinedRoom " + std::to_string(kLocalUser + 1) + " " + other));
    bool sawGivenToken = false;
    for (const sim::control::Call& call : sim::control::calls()) {
        if (call.name == engineCase().joinCall) {
            sawGivenToken = joinedWith(call.args, "explicit-vendor-token");
        }
    }
    EXPECT_TRUE(sawGivenToken);
}

TEST_P(CallTest, JoinAndLeaveRecordsReachTheCollectorOnceTheEngineIsReleased) {
    joinMainRoom();
    leaveMainRoom();
    releaseEngine();
    EXPECT_TRUE(waitForRecord(kJoinRecord));
    ASSERT_TRUE(waitForRecord(kLeaveRecord));
    // Once the room is left, no heartbeat reports on its senders.
    bool afterLeave = false;
    for (const nlohmann::json& record : collectedRecords()) {
        const bool ofThisRoom = roomOf(record) == room;
        if (afterLeave && ofThisRoom) {
            EXPECT_NE(record.value("pri", 0), kRemoteHeartbeat) << record.dump();
        }
        afterLeave = afterLeave || (ofThisRoom && record.value("pri", 0) == kLeaveRecord);
    }
}

TEST_P(CallTest, RequestsGoOnlyToTheServicesTheTokenNames) {
    joinMainRoom();
    ASSERT_TRUE(planService.waitForRequests(1));
    EXPECT_EQ(planService.requests()[0].target, "/plan/check");
    EXPECT_EQ(planService.requests()[0].body.find("contract-sign-key"), std::string::npos);
    EXPECT_FALSE(events.log.find("onEngineChangeNotify").has_value());
}

CORVANE_CONTRACT_SUITE(CallTest);

}  // namespace
}  // namespace corvane::contract
