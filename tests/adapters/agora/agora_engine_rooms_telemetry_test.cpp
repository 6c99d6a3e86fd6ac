// What the collector learns of the adapter's main room: refused joins, leaves, the senders of a
// room that was left, and whose media the heartbeat carries.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "adapters/agora/agora_rtc_engine.h"
#include "diagnostics/telemetry/reporter_fixture.h"
#include "sim/control.h"
#include "support/tokens.h"

namespace corvane::test {
namespace {

constexpr int kJoinRecord = 320;
constexpr int kLeaveRecord = 321;
constexpr int kMainRoomRecord = 350;
constexpr int kRemoteRecord = 351;
constexpr int kTicksPerRecord = 15;
constexpr const char* kRoom = "room-t";

class AgoraTelemetry : public ReporterTest {
  protected:
    void SetUp() override {
        ReporterTest::SetUp();
        sim::control::reset();
        m_engine = std::make_unique<rtc::AgoraRtcEngine>();
        m_engine->useReporterForTesting(m_reporter.get());
        start();
        // The adapter hands the reporter the collector of its token; plain HTTP keeps it loopback.
        const std::string token = makeToken({{"type", 1},
                                             {"roomStr", kRoom},
                                             {"user", 61},
                                             {"attachAppid", "app-t"},
                                             {"engineConfig", {{"pcEnableHttps", R"({"enable":2})"}}},
                                             {"urls", {{"kibana", m_collector.url("/stream.gif")}}}});
        ASSERT_EQ(m_engine->initWithToken(token.c_str(), nullptr), 0);
        sync();
    }

    void TearDown() override {
        m_engine.reset();
        ReporterTest::TearDown();
    }

    // The records that reached the collector without a flush of the test's own.
    std::vector<Json> receivedSoFar() {
        sync();
        std::vector<Json> records;
        const auto requests = m_collector.requests();
        for (; m_requestsRead < requests.size(); ++m_requestsRead) {
            const Json batch = Json::parse(inflateZlib(requests[m_requestsRead].body));
            records.insert(records.end(), batch.begin(), batch.end());
        }
        return records;
    }

    std::unique_ptr<rtc::AgoraRtcEngine> m_engine;
};

TEST_F(AgoraTelemetry, ARefusedJoinIsRecordedWithTheVendorResult) {
    sim::control::force("joinChannel", -2);
    ASSERT_FALSE(m_engine->joinRoom());

    const std::vector<Json> joins = ofPri(collect(), kJoinRecord);
    ASSERT_EQ(joins.size(), 1U);
    EXPECT_EQ(joins[0]["pridata"]["code"], 1);
    EXPECT_EQ(joins[0]["pridata"]["msg"], "Inner error: -2");
    EXPECT_EQ(joins[0]["pridata"]["roomStr"], kRoom);
    EXPECT_EQ(joins[0]["pridata"]["delay"], 0);
}

TEST_F(AgoraTelemetry, ALeaveIsRecordedAsTheVendorTookIt) {
    const std::vector<std::pair<int, std::string>> cases = {{0, "Leaveroom_Success"},
                                                            {-3, "Leaveroom_Failed"}};
    for (const auto& [vendorResult, message] : cases) {
        SCOPED_TRACE(message);
        m_engine->joinRoom();
        sim::control::force("leaveChannel", vendorResult);
        EXPECT_EQ(m_engine->leaveRoom(), vendorResult == 0);

        const std::vector<Json> leaves = ofPri(collect(), kLeaveRecord);
        ASSERT_EQ(leaves.size(), 1U);
        EXPECT_EQ(leaves[0]["pridata"]["code"], 0);
        EXPECT_EQ(leaves[0]["pridata"]["msg"], message);
        EXPECT_EQ(leaves[0]["pridata"]["roomStr"], kRoom);
        EXPECT_EQ(leaves[0]["pridata"]["sessionId"], m_engine->callId());
    }
}

TEST_F(AgoraTelemetry, NoHeartbeatReportsOnTheSendersOfARoomThatWasLeft) {
    ASSERT_TRUE(m_engine->joinRoom());
    // The echo user's arrival is told first, so that it cannot come in after the leave.
    sim::control::settle(sim::control::engines().back().id);
    m_reporter->addRemoteUser(kRoom, 9000, "call");
    ASSERT_TRUE(m_engine->leaveRoom());

    ticks(2 * kTicksPerRecord);
    EXPECT_TRUE(ofPri(collect(), kRemoteRecord).empty());
}

TEST_F(AgoraTelemetry, DestructionSendsTheRecordOfItsLeave) {
    ASSERT_TRUE(m_engine->joinRoom());
    receivedSoFar();

    m_engine.reset();

    EXPECT_EQ(ofPri(receivedSoFar(), kLeaveRecord).size(), 1U);
}

TEST_F(AgoraTelemetry, ABroadcasterInTheMainRoomKeepsItsMediaInTheMainRecord) {
    m_reporter->setHeartbeatEnabled(true);
    ASSERT_TRUE(m_engine->setClientRole(rtc::CLIENT_ROLE_BROADCASTER));

    for (int second = 0; second < kTicksPerRecord; ++second) {
        m_reporter->setLocalVideoStats({.width = 640, .height = 360, .sentFrameRate = 15});
        m_reporter->heartbeatTickForTesting();
    }
    const std::vector<Json> main = ofPri(collect(), kMainRoomRecord);
    ASSERT_EQ(main.size(), 1U);
    EXPECT_TRUE(main[0]["pridata"].contains("videoFps"));
}

}  // namespace
}  // namespace corvane::test
