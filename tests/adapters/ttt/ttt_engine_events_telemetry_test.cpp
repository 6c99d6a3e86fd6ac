// What the collector learns of the vendor engine's events: joins and their failures, errors of
// devices, stalls, connections, first frames, publishing and subscribing.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "adapters/ttt/ttt_engine.h"
#include "adapters/ttt/ttt_events_fixture.h"
#include "diagnostics/telemetry/reporter_fixture.h"
#include "sim/control.h"
#include "support/tokens.h"

namespace corvane::test {
namespace {

constexpr int kJoinRecord = 320;
constexpr int kStartPublishRecord = 322;
constexpr int kStopPublishRecord = 323;
constexpr int kStartPlayRecord = 324;
constexpr int kStopPlayRecord = 325;
constexpr int kVideoStallStart = 345;
constexpr int kVideoStallEnd = 346;
constexpr int kAudioStallEnd = 348;
constexpr int kConnectionLost = 361;
constexpr int kConnectionRecovered = 362;
constexpr int kStateEvent = 372;
constexpr int kDurationEvent = 373;
constexpr const char* kRoom = "room-e";
constexpr std::int64_t kEpoch2020Ms = 1577836800000;

// The adapter with an initialisation that took a known time.
class TimedTTTEngine : public rtc::TTTEngine {
  public:
    void setInitCost(int ms) { m_initCostMs = ms; }
};

class TTTEventTelemetry : public ReporterTest {
  protected:
    void SetUp() override {
        ReporterTest::SetUp();
        start();
        sim::control::reset();
        m_engine = std::make_unique<TimedTTTEngine>();
        m_engine->useReporterForTesting(m_reporter.get());
        // The token's plain HTTP keeps the collector on loopback.
        const std::string token = makeToken({{"type", 7},
                                             {"roomStr", kRoom},
                                             {"user", 63},
                                             {"appid", "app-e"},
                                             {"token", "join-e"},
                                             {"engineConfig", {{"pcEnableHttps", R"({"enable":2})"}}},
                                             {"urls", {{"kibana", m_collector.url("/stream.gif")}}}});
        ASSERT_EQ(m_engine->initWithToken(token.c_str(), nullptr), 0);
        sim::control::settle(newestSimEngine());
        collect();
    }

    void TearDown() override {
        m_engine.reset();
        ReporterTest::TearDown();
    }

    // The details of the records of `pri` sent since the last call.
    std::vector<Json> sent(int pri) {
        sync();
        std::vector<Json> details;
        for (const Json& record : ofPri(collect(), pri)) {
            details.push_back(record["pridata"]);
        }
        return details;
    }

    std::unique_ptr<TimedTTTEngine> m_engine;
};

TEST_F(TTTEventTelemetry, JoinEndingErrorsAreRecordedAsFailedJoinsWithNoDelayBeforeAnyJoin) {
    for (const int err : {203, 4, 103, 5}) {
        raiseEvent("onError", sim::Args().set("err", err));
    }
    const std::vector<Json> joins = sent(kJoinRecord);
    ASSERT_EQ(joins.size(), 3u);
    EXPECT_EQ(joins[0]["msg"], "Error_203");
    EXPECT_EQ(joins[1]["msg"], "Error_4");
    EXPECT_EQ(joins[2]["msg"], "Error_103");
    for (const Json& join : joins) {
        EXPECT_EQ(join["code"], 1);
        EXPECT_EQ(join["delay"], 0);
        EXPECT_EQ(join["roomStr"], kRoom);
    }

    ASSERT_TRUE(m_engine->joinRoom());
    sim::control::settle(newestSimEngine());
    sent(kJoinRecord);
    raiseEvent("onError", sim::Args().set("err", 203));
    const std::vector<Json> afterJoin = sent(kJoinRecord);
    ASSERT_EQ(afterJoin.size(), 1u);
    EXPECT_LT(afterJoin[0]["delay"].get<std::int64_t>(), kEpoch2020Ms) << "the time since the join began";
}

TEST_F(TTTEventTelemetry, DeviceErrorsAreRecordedAsStateEvents) {
    struct Row {
        int deviceType;
        int errorCode;
        const char* subtype;  // null: no record
        const char* reason;   // as the collector keeps it; null: not kept
    };
    const Row rows[] = {{2, 0, "1", nullptr},
                        {2, 2, "3", nullptr},
                        {3, 0, "3", nullptr},
                        {3, 14, "5", "not_ready"},
                        {3, 6, "5", "invalid_device_id"},
                        {1, 3, nullptr, nullptr}};
    for (const Row& row : rows) {
        SCOPED_TRACE(std::to_string(row.deviceType) + "/" + std::to_string(row.errorCode));
        raiseEvent("onAudioDeviceError",
                   sim::Args().set("deviceType", row.deviceType).set("errorCode", row.errorCode));
        const std::vector<Json> events = sent(kStateEvent);
        ASSERT_EQ(events.size(), row.subtype != nullptr ? 1u : 0u);
        if (row.subtype == nullptr) {
            continue;
        }
        EXPECT_EQ(events[0]["type"], std::to_string(row.deviceType));
        EXPECT_EQ(events[0]["subtype"], row.subtype);
        if (row.reason != nullptr) {
            EXPECT_EQ(events[0]["privdata"]["reason"], row.reason);
        }
    }
    raiseEvent("onError", sim::Args().set("err", 8));
    const std::vector<Json> events = sent(kStateEvent);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0]["type"], "3");
    EXPECT_EQ(events[0]["subtype"], "5");
    EXPECT_EQ(events[0]["privdata"]["reason"], "errorCode: 8");
}

TEST_F(TTTEventTelemetry, AJoinSuccessIsRecordedWithItsSessionAndTheInitialisationTimeOnce) {
    m_engine->setInitCost(40);
    raiseEvent("onJoinChannelSuccess",
               sim::Args().set("channel", kRoom).set("callId", "call-e").set("elapsed", 25), 63);
    raiseEvent("onRejoinChannelSuccess", sim::Args().set("channel", kRoom).set("elapsed", 30), 63);
    raiseEvent("onJoinChannelSuccess", sim::Args().set("channel", kRoom).set("elapsed", 35), 63);
    std::vector<Json> records = collect();
    const std::vector<Json> joins = ofPri(records, kJoinRecord);
    ASSERT_EQ(joins.size(), 3u);
    EXPECT_EQ(joins[0]["pridata"]["code"], 0);
    EXPECT_EQ(joins[0]["pridata"]["msg"], "Success");
    EXPECT_EQ(joins[0]["pridata"]["delay"], 25);
    EXPECT_EQ(joins[0]["pridata"]["sessionId"], "call-e");
    EXPECT_EQ(joins[1]["pridata"]["delay"], 30);
    std::vector<Json> durations;
    for (const Json& record : ofPri(records, kDurationEvent)) {
        if (record["pridata"]["type"] == "5") {
            durations.push_back(record["pridata"]);
        }
    }
    ASSERT_EQ(durations.size(), 1u);
    EXPECT_EQ(durations[0]["privdata"]["duration"], 40);
}

TEST_F(TTTEventTelemetry, StallsAreRecordedWithTheirDurationFromTheirOwnStart) {
    const auto stall = [&](const char* kind, int state, std::int64_t at) {
        raiseEvent(kind, sim::Args().set("state", state).set("timestampMs", at), 9000);
    };
    stall("onVideoBufferingStateChanged", 0, 1000);
    stall("onVideoBufferingStateChanged", 1, 1800);
    stall("onVideoBufferingStateChanged", 1, 2500);  // no start of its own
    stall("onAudioBufferingStateChanged", 0, 100);
    stall("onAudioBufferingStateChanged", 1, 160);
    const std::vector<Json> records = collect();
    const std::vector<Json> starts = ofPri(records, kVideoStallStart);
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_EQ(starts[0]["pridata"]["timestamp"], "1000");
    const std::vector<Json> ends = ofPri(records, kVideoStallEnd);
    ASSERT_EQ(ends.size(), 2u);
    EXPECT_EQ(ends[0]["pridata"]["catonDur"], 800);
    EXPECT_EQ(ends[1]["pridata"]["catonDur"], 0);
    const std::vector<Json> audioEnds = ofPri(records, kAudioStallEnd);
    ASSERT_EQ(audioEnds.size(), 1u);
    EXPECT_EQ(audioEnds[0]["pridata"]["catonDur"], 60);
    EXPECT_EQ(audioEnds[0]["pridata"]["senderId"], 9000);
}

TEST_F(TTTEventTelemetry, ConnectionLossesAndRecoveriesAreRecorded) {
    raiseEvent("onConnectionStateChanged", sim::Args().set("state", 5).set("reason", 1));  // no loss
    EXPECT_TRUE(sent(kConnectionLost).empty());
    raiseEvent("onConnectionStateChanged", sim::Args().set("state", 1).set("reason", 2));
    raiseEvent("onConnectionStateChanged", sim::Args().set("state", 4).set("reason", 2));
    raiseEvent("onConnectionStateChanged", sim::Args().set("state", 3).set("reason", 1));
    const std::vector<Json> records = collect();
    const std::vector<Json> lost = ofPri(records, kConnectionLost);
    ASSERT_EQ(lost.size(), 1u);
    EXPECT_EQ(lost[0]["pridata"]["reason"], "network interupted");
    const std::vector<Json> recovered = ofPri(records, kConnectionRecovered);
    ASSERT_EQ(recovered.size(), 1u);
    EXPECT_EQ(recovered[0]["pridata"]["count"], 1);
}

TEST_F(TTTEventTelemetry, FirstFramesAndStreamChangesAreRecordedAsStartsAndStops) {
    raiseEvent("onFirstLocalAudioFrame", sim::Args().set("elapsed", 12));
    raiseEvent("onAudioPublishStateChange",
               sim::Args().set("oldState", 2).set("newState", 3).set("elapsed", 7));
    raiseEvent("onVideoPublishStateChange",
               sim::Args().set("channel", "side").set("oldState", 3).set("newState", 1));
    raiseEvent("onVideoPublishStateChange", sim::Args().set("oldState", 1).set("newState", 2));  // no record
    raiseEvent("onAudioSubscribeStateChange",
               sim::Args().set("oldState", 2).set("newState", 3).set("elapsed", 5), 9000);
    raiseEvent("onVideoSubscribeStateChange", sim::Args().set("oldState", 3).set("newState", 1), 9000);
    raiseEvent("onFirstRemoteVideoDecoded", sim::Args().set("elapsed", 21), 9000);
    const std::vector<Json> records = collect();

    const std::vector<Json> starts = ofPri(records, kStartPublishRecord);
    ASSERT_EQ(starts.size(), 2u);
    EXPECT_EQ(starts[0]["pridata"]["msg"], "Success");
    EXPECT_EQ(starts[0]["pridata"]["audioDelay"], 12);
    EXPECT_EQ(starts[1]["pridata"]["msg"], "StartPublish_Success");
    EXPECT_EQ(starts[1]["pridata"]["roomStr"], kRoom);
    EXPECT_EQ(starts[1]["pridata"]["sessionId"], "");
    const std::vector<Json> stops = ofPri(records, kStopPublishRecord);
    ASSERT_EQ(stops.size(), 1u);
    EXPECT_EQ(stops[0]["pridata"]["roomStr"], "side");

    const std::vector<Json> plays = ofPri(records, kStartPlayRecord);
    ASSERT_EQ(plays.size(), 2u);
    EXPECT_EQ(plays[0]["pridata"]["msg"], "StartPlay_Success");
    EXPECT_EQ(plays[0]["pridata"]["audioDelay"], 5);
    EXPECT_EQ(plays[1]["pridata"]["msg"], "Success");
    EXPECT_EQ(plays[1]["pridata"]["type"], 2);
    EXPECT_EQ(plays[1]["pridata"]["videoDelay"], 21);
    EXPECT_EQ(ofPri(records, kStopPlayRecord).size(), 1u);
}

}  // namespace
}  // namespace corvane::test
