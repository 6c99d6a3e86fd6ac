// What the collector learns of an additional channel's events: they reach the reporter of the
// channel's own adapter, with the channel's id, call id and stream id.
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
constexpr int kStartPublishRecord = 322;
constexpr int kStartPlayRecord = 324;
constexpr int kVideoStallEndRecord = 346;
constexpr const char* kRoom = "room-c";
constexpr const char* kChannel = "side-c";
constexpr unsigned kUser = 62;

class AgoraChannelTelemetry : public ReporterTest {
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
                                             {"user", kUser},
                                             {"attachAppid", "app-c"},
                                             {"engineConfig", {{"pcEnableHttps", R"({"enable":2})"}}},
                                             {"urls", {{"kibana", m_collector.url("/stream.gif")}}}});
        ASSERT_EQ(m_engine->initWithToken(token.c_str(), nullptr), 0);
        m_channel.reset(m_engine->initWithChannelInfo("", "app-c", kChannel, kUser, 1));
        ASSERT_NE(m_channel, nullptr);
        m_channel->registerChannelEventHandler(&m_handler);
        ASSERT_EQ(m_channel->joinChannel(), 0);
        sim::control::settle(simEngine());
    }

    void TearDown() override {
        m_channel.reset();
        m_engine.reset();
        ReporterTest::TearDown();
    }

    static std::uint64_t simEngine() {
        const std::vector<sim::control::EngineInfo> engines = sim::control::engines();
        return engines.empty() ? 0 : engines.back().id;
    }

    void raise(std::string kind, sim::Args args, sim::UserId user = 0) {
        ASSERT_TRUE(sim::control::raise(
            simEngine(),
            sim::Event{.kind = std::move(kind), .room = kChannel, .user = user, .args = std::move(args)}));
        sim::control::settle(simEngine());
    }

    rtc::IRTCChannelEventHandler m_handler;
    std::unique_ptr<rtc::AgoraRtcEngine> m_engine;
    std::unique_ptr<rtc::IRTCChannel> m_channel;  // goes before its adapter
};

TEST_F(AgoraChannelTelemetry, JoinsRejoinsAndRefusedJoinsOfTheChannelAreRecorded) {
    raise("onRejoinChannelSuccess", sim::Args().set("elapsed", 30), kUser);
    raise("onChannelError", sim::Args().set("err", 2), kUser);
    raise("onChannelError", sim::Args().set("err", 1100), kUser);  // not a join failure

    std::vector<Json> joins;
    for (const Json& record : ofPri(collect(), kJoinRecord)) {
        if (record["pridata"]["roomStr"] == kChannel) {
            joins.push_back(record["pridata"]);
        }
    }
    ASSERT_EQ(joins.size(), 3U);
    EXPECT_EQ(joins[0]["msg"], "SuccessChannel");
    EXPECT_EQ(joins[0]["joinType"], 0);
    EXPECT_EQ(joins[1]["msg"], "SuccessChannel");
    EXPECT_EQ(joins[1]["delay"], 30);
    EXPECT_EQ(joins[1]["joinType"], 1);
    EXPECT_EQ(joins[2]["code"], 1);
    EXPECT_EQ(joins[2]["msg"], "ErrorChannel_2");
}

TEST_F(AgoraChannelTelemetry, PublishPlayAndStallRecordsCarryTheChannelsCallId) {
    raise("onChannelCallIdUpdated", sim::Args().set("callId", "call-c"));
    raise("onVideoPublishStateChanged", sim::Args().set("oldState", 2).set("newState", 3).set("elapsed", 40));
    raise("onAudioSubscribeStateChanged",
          sim::Args().set("oldState", 2).set("newState", 3).set("elapsed", 25), 31);
    raise("onVideoBufferingStateChanged", sim::Args().set("state", 0).set("timestampMs", 1000), 31);
    raise("onVideoBufferingStateChanged", sim::Args().set("state", 1).set("timestampMs", 1750), 31);

    const std::vector<Json> records = collect();
    const std::vector<Json> publishes = ofPri(records, kStartPublishRecord);
    ASSERT_EQ(publishes.size(), 1U);
    EXPECT_EQ(publishes[0]["pridata"]["roomStr"], kChannel);
    EXPECT_EQ(publishes[0]["pridata"]["type"], 2);
    EXPECT_EQ(publishes[0]["pridata"]["audioDelay"], 0);
    EXPECT_EQ(publishes[0]["pridata"]["videoDelay"], 40);
    EXPECT_EQ(publishes[0]["pridata"]["sessionId"], "call-c");

    const std::vector<Json> plays = ofPri(records, kStartPlayRecord);
    ASSERT_EQ(plays.size(), 1U);
    EXPECT_EQ(plays[0]["pridata"]["senderId"], 31);
    EXPECT_EQ(plays[0]["pridata"]["type"], 1);
    EXPECT_EQ(plays[0]["pridata"]["audioDelay"], 25);

    const std::vector<Json> stalls = ofPri(records, kVideoStallEndRecord);
    ASSERT_EQ(stalls.size(), 1U);
    EXPECT_EQ(stalls[0]["pridata"]["catonDur"], 750);
    EXPECT_EQ(stalls[0]["pridata"]["sessionId"], "call-c");
}

}  // namespace
}  // namespace corvane::test
