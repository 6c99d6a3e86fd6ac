// A whole call in the main room: initialisation, join, the echo user, leave and release, with what
// reaches the vendor and the telemetry collector on the way.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "contract/contract_fixture.h"
#include "diagnostics/telemetry/log_reporter.h"
#include "sim/control.h"
#include "support/stdout_lines.h"
#include "support/tokens.h"

namespace corvane::contract {
namespace {

constexpr int kJoinRecord = 320;
constexpr int kLeaveRecord = 321;
constexpr int kRemoteHeartbeat = 351;

using CallTest = ContractTest;

constexpr const char* kPlanCheckMethod = "rtc::RTCEngine::getPlanEngine";
constexpr const char* kArchiveMethod = "rtc::logReport::LogReporter::upLog::<lambda()>";

// The method field of a line: namespaces, class and method joined by "::", then the compiler's name
// of each lambda it stands in. No parameter list, no qualifier, no name of the library's own inner
// namespaces.
bool hasTheMethodForm(const std::string& method) {
    static const std::regex kForm(
        R"(~?[A-Za-z_]\w*(::~?[A-Za-z_]\w*)*(::<lambda\((?:[^()]|\([^()]*\))*\)>)*)");
    return std::regex_match(method, kForm) && method.find("corvane::") == std::string::npos;
}

bool startsWith(const std::string& text, const std::string& prefix) { return text.rfind(prefix, 0) == 0; }

// What tells one statement from another in the lines of a method whose messages all open with
// fixed text: that text, up to the first value.
std::string statementOf(const std::string& message) { return message.substr(0, message.find(':')); }

// An authorisation reply that lets the archive go to `host` once.
std::string archiveGrant(const std::string& host) {
    return nlohmann::json{{"content",
                           {{"body",
                             {{"host", host},
                              {"ossAccessKeyId", "id"},
                              {"policy", "policy"},
                              {"signature", "signature"},
                              {"fileinfo", {{{"key", "key"}, {"callback", "callback"}}}}}}}}}
        .dump();
}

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

TEST_P(CallTest, TheReleaseReturnsOnceADistantCollectorHasTheLeaveRecord) {
    // A host that exits right after its release ends the reporter's worker with it.
    collector.delayReading(std::chrono::milliseconds(300));
    joinMainRoom();
    leaveMainRoom();
    releaseEngine();
    const std::vector<nlohmann::json> records = collectedRecords();
    EXPECT_TRUE(std::any_of(records.begin(), records.end(), [&](const nlohmann::json& record) {
        return roomOf(record) == room && record.value("pri", 0) == kLeaveRecord;
    }));
}

TEST_P(CallTest, RequestsGoOnlyToTheServicesTheTokenNames) {
    joinMainRoom();
    ASSERT_TRUE(planService.waitForRequests(1));
    EXPECT_EQ(planService.requests()[0].target, "/plan/check");
    EXPECT_EQ(planService.requests()[0].body.find("contract-sign-key"), std::string::npos);
    EXPECT_FALSE(events.log.find("onEngineChangeNotify").has_value());
}

TEST_P(CallTest, EveryLineNamesItsMethodAsTheQualifiedNameAlone) {
    test::LoopbackServer logAuth;
    test::LoopbackServer archiveStore;
    logAuth.respond(200, archiveGrant(archiveStore.url("/archive")));
    const int planned = engineCase().type == 1 ? 8 : 1;
    planService.respond(200, R"({"s":10000,"e":"ok","d":{"type":)" + std::to_string(planned) + "}}");
    nlohmann::json payload = enginePayload(room, kLocalUser);
    payload["urls"]["logUpload"] = logAuth.url("/live-auth/api/logauth");

    ASSERT_EQ(engine->initWithToken(test::makeToken(payload).c_str(), nullptr), 0);
    ASSERT_TRUE(engine->joinRoom());
    ASSERT_TRUE(events.log.waitFor("onJoinedRoom"));
    ASSERT_TRUE(events.log.waitFor("onEngineChangeNotify"));  // one plan check ran to its end
    rtc::logReport::LogReporter& reporter = *rtc::logReport::LogReporter::getInstance();
    reporter.upLog({.uid = kLocalUser, .appId = "contract-app", .roomStr = room, .extra1 = {}, .extra2 = {}});
    reporter.runOnWorkerForTesting([] {});  // the upload is over
    ASSERT_EQ(archiveStore.requests().size(), 1U);
    leaveMainRoom();
    const std::vector<test::LogLine> afterRelease = test::stdoutLinesOf([&] { releaseEngine(); });
    std::vector<test::LogLine> lines = test::LogCapture::lines();
    lines.insert(lines.end(), afterRelease.begin(), afterRelease.end());

    std::set<std::string> planStatements;
    std::set<std::string> archiveStatements;
    std::map<std::pair<std::string, int>, std::set<std::string>> statementsAt;
    for (const test::LogLine& line : lines) {
        EXPECT_TRUE(hasTheMethodForm(line.method)) << line.text;
        const bool ofPlanCheck = startsWith(line.message, "getPlanEngine") ||
                                 line.message == "m_eventHandler->onEngineChangeNotify()";
        if (ofPlanCheck) {
            EXPECT_EQ(line.method, kPlanCheckMethod) << line.text;
            planStatements.insert(statementOf(line.message));
        }
        if (startsWith(line.message, "upLog")) {
            EXPECT_EQ(line.method, kArchiveMethod) << line.text;
            archiveStatements.insert(statementOf(line.message));
        }
        if (startsWith(line.message, "getAllFiles path:")) {
            EXPECT_EQ(line.method, "getAllFiles") << line.text;
        }
        if (ofPlanCheck || startsWith(line.message, "upLog")) {
            statementsAt[{line.method, line.sourceLine}].insert(statementOf(line.message));
        }
    }
    // Each statement of the check and of the upload keeps a source line of its own.
    EXPECT_EQ(planStatements,
              (std::set<std::string>{"getPlanEngine request info - appId", "getPlanEngine response body",
                                     "m_eventHandler->onEngineChangeNotify()",
                                     "getPlanEngine success - engineType"}));
    EXPECT_EQ(archiveStatements, std::set<std::string>{"upLog auth result"});
    for (const auto& [where, statements] : statementsAt) {
        EXPECT_EQ(statements.size(), 1U) << where.first << " line " << where.second;
    }
}

CORVANE_CONTRACT_SUITE(CallTest);

}  // namespace
}  // namespace corvane::contract
