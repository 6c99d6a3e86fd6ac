// Content inspection: snapshots of the local camera go to the slots that the inspection service
// grants, and the service learns of the room's relays.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "contract/contract_fixture.h"

namespace corvane::contract {
namespace {

using nlohmann::json;

constexpr const char* kGrant = R"({"code":0,"msg":"ok","content":{"method":"POST","host":"127.0.0.1",
    "body":{"ossAccessKeyId":"AK","policy":"P","success_action_status":"200","signature":"SIG",
    "fileinfo":[{"key":"k1","callback":"cb1","url":"u1"}]}}})";
constexpr int kIntervalSeconds = 1;
constexpr const char* kExtInfo = R"({"scene":1})";
constexpr int kModules[] = {4, 5};
constexpr int kRates[] = {1, 2};
constexpr int kModuleCount = 2;

using InspectionTest = ContractTest;

TEST_P(InspectionTest, ASnapshotOfTheCameraReachesTheGrantedSlot) {
    joinMainRoom();
    inspection.script(test::Reply::with(200, kGrant));
    ASSERT_EQ(engine->enableContentInspect(true, kIntervalSeconds, kExtInfo, kRates, kModules, kModuleCount),
              0);
    ASSERT_TRUE(inspection.waitForRequests(2));
    EXPECT_EQ(engine->enableContentInspect(false, kIntervalSeconds, kExtInfo, kRates, kModules, kModuleCount),
              0);

    const std::vector<test::RecordedRequest> requests = inspection.requests();
    EXPECT_EQ(requests[0].target, "/live-auth/api/authV2");
    const json auth = json::parse(requests[0].body, nullptr, false);
    EXPECT_EQ(auth.value("roomid", ""), room);
    EXPECT_EQ(auth.value("appid", ""), "contract-app");
    EXPECT_EQ(auth.value("userid", 0U), kLocalUser);
    const std::string& upload = requests[1].body;
    EXPECT_NE(upload.find("image/jpeg"), std::string::npos);
    EXPECT_NE(upload.find("\xFF\xD8\xFF"), std::string::npos) << "a JPEG picture";
    EXPECT_NE(upload.find("k1"), std::string::npos);
}

TEST_P(InspectionTest, TheServiceLearnsOfTheRelaysButNotOfARefusedOne) {
    joinMainRoom();
    std::vector<std::string> refused;
    for (int i = 0; i < 5; ++i) {
        refused.push_back(
            relayToken(room + "-refused-" + std::to_string(i), kLocalUser + 10 + static_cast<unsigned>(i)));
    }
    std::vector<const char*> refusedTexts;
    for (const std::string& token : refused) {
        refusedTexts.push_back(token.c_str());
    }
    const std::string source = relayToken(room, kLocalUser);
    // Five destinations are too many where the engine type caps them; a negative count everywhere.
    const int refusedCount = engineCase().relayCapsDestinations ? 5 : -1;
    EXPECT_EQ(engine->startChannelMediaRelay(source.c_str(), refusedTexts.data(), refusedCount), -1);
    const std::string destination = relayToken(room + "-to", kLocalUser + 1);
    const char* destinations[] = {destination.c_str()};
    ASSERT_EQ(engine->startChannelMediaRelay(source.c_str(), destinations, 1), 0);

    inspection.respond(200, R"({"code":1,"msg":"no slot"})");
    ASSERT_EQ(engine->enableContentInspect(true, kIntervalSeconds, kExtInfo, kRates, kModules, kModuleCount),
              0);
    ASSERT_TRUE(inspection.waitForRequests(1));
    EXPECT_EQ(engine->enableContentInspect(false, kIntervalSeconds, kExtInfo, kRates, kModules, kModuleCount),
              0);
    const json auth = json::parse(inspection.requests()[0].body, nullptr, false);
    const json params = json::parse(auth.value("params", std::string("null")), nullptr, false);
    const json expected = {{"transRoom", room + "-to"}, {"transUid", kLocalUser + 1}};
    EXPECT_EQ(params["rtc"]["transInfo"], json::array({expected})) << params.dump();
}

TEST_P(InspectionTest, EnablingWithoutModulesIsRefused) {
    joinMainRoom();
    EXPECT_EQ(engine->enableContentInspect(true, kIntervalSeconds, kExtInfo, kRates, kModules, 0), -1);
    EXPECT_EQ(engine->enableContentInspect(true, kIntervalSeconds, kExtInfo, kRates, kModules, -1), -1);
    EXPECT_TRUE(inspection.requests().empty());
}

CORVANE_CONTRACT_SUITE(InspectionTest);

}  // namespace
}  // namespace corvane::contract
