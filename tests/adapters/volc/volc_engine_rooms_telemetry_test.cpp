// What the collector learns of the main room of engine type 8: refused joins and leaves, after
// which no heartbeat reports on the room that was left.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "adapters/volc/volc_rtc_engine.h"
#include "diagnostics/telemetry/reporter_fixture.h"
#include "sim/control.h"
#include "support/tokens.h"

namespace corvane::test {
namespace {

constexpr int kJoinRecord = 320;
constexpr int kLeaveRecord = 321;
constexpr int kRemoteRecord = 351;
constexpr int kTicksPerRecord = 15;
constexpr const char* kRoom = "room-v";

class VolcTelemetry : public ReporterTest {
  protected:
    void SetUp() override {
        ReporterTest::SetUp();
        start();
        sim::control::reset();
        m_engine = std::make_unique<rtc::VolcRtcEngine>();
        m_engine->useReporterForTesting(m_reporter.get());
        // The token's plain HTTP keeps the collector on loopback.
        const nlohmann::json payload = {{"type", 8},
                                        {"roomStr", kRoom},
                                        {"user", 62},
                                        {"appid", "app-v"},
                                        {"token", "join-v"},
                                        {"engineConfig", {{"pcEnableHttps", R"({"enable":2})"}}},
                                        {"urls", {{"kibana", m_collector.url("/stream.gif")}}}};
        ASSERT_EQ(m_engine->initWithToken(makeToken(payload).c_str(), nullptr), 0);
        sync();
    }

    void TearDown() override {
        m_engine.reset();
        ReporterTest::TearDown();
    }

    std::unique_ptr<rtc::VolcRtcEngine> m_engine;
};

TEST_F(VolcTelemetry, ARefusedJoinIsRecordedWithTheVendorResult) {
    sim::control::force("joinRoom", -1);
    ASSERT_FALSE(m_engine->joinRoom());
    const std::vector<Json> joins = ofPri(collect(), kJoinRecord);
    ASSERT_EQ(joins.size(), 1U);
    EXPECT_EQ(joins[0]["pridata"]["code"], 1);
    EXPECT_EQ(joins[0]["pridata"]["msg"], "Inner error: -1");
    EXPECT_EQ(joins[0]["pridata"]["roomStr"], kRoom);
    EXPECT_EQ(joins[0]["pridata"]["delay"], 0);
}

TEST_F(VolcTelemetry, AnAcceptedJoinMakesNoFailureRecord) {
    sim::control::force("joinRoom", -2);
    ASSERT_TRUE(m_engine->joinRoom());
    for (const Json& join : ofPri(collect(), kJoinRecord)) {
        EXPECT_NE(join["pridata"]["code"], 1) << join.dump();
    }
}

TEST_F(VolcTelemetry, ALeaveIsRecordedOnceAndItsSendersAreDropped) {
    ASSERT_TRUE(m_engine->joinRoom());
    m_reporter->addRemoteUser(kRoom, 9000, "call");
    ASSERT_TRUE(m_engine->leaveRoom());
    EXPECT_FALSE(m_engine->leaveRoom());

    const std::vector<Json> leaves = ofPri(collect(), kLeaveRecord);
    ASSERT_EQ(leaves.size(), 1U);
    EXPECT_EQ(leaves[0]["pridata"]["code"], 0);
    EXPECT_EQ(leaves[0]["pridata"]["msg"], "Leaveroom_Success");
    EXPECT_EQ(leaves[0]["pridata"]["roomStr"], kRoom);
    ticks(2 * kTicksPerRecord);
    EXPECT_TRUE(ofPri(collect(), kRemoteRecord).empty()) << "no heartbeat on a room that was left";
}

}  // namespace
}  // namespace corvane::test
