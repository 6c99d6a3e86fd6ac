// What the collector learns of an additional channel of engine type 7: its joins, their failures
// and its leaves, with the call id that all channels share.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "adapters/ttt/ttt_channel_event_handler.h"
#include "adapters/ttt/ttt_engine.h"
#include "corvane/channel.h"
#include "diagnostics/telemetry/reporter_fixture.h"
#include "sim/control.h"
#include "support/tokens.h"

namespace corvane::test {
namespace {

// Joins a channel of a real adapter against the simulated vendor and reads back the records that
// arrive at the test's collector. The fixture gives the adapter its reporter, initialises it with
// a token pointing to the collector, makes the channel and discards the records of that start. A
// test then joins or raises vendor events, settles, and reads with sent, which uses up what it
// reads. Successful and failed joins share one record number and differ in msg and code; leaves
// have their own.
constexpr int kJoinRecord = 320;
constexpr int kLeaveRecord = 321;
constexpr const char* kChannelId = "side-t";

class TTTChannelTelemetry : public ReporterTest {
  protected:
    void SetUp() override {
        ReporterTest::SetUp();
        start();
        sim::control::reset();
        sim::control::setManualClock(true);
        m_engine = std::make_unique<rtc::TTTEngine>();
        // Has to come before initWithToken, so that the adapter reports through the test's
        // reporter from its initialisation on.
        m_engine->useReporterForTesting(m_reporter.get());
        const std::string token = makeToken({{"type", 7},
                                             {"roomStr", "room-t"},
                                             {"user", 63},
                                             {"appid", "app-t"},
                                             {"token", "join-t"},
                                             {"engineConfig", {{"pcEnableHttps", R"({"enable":2})"}}},
                                             {"urls", {{"kibana", m_collector.url("/stream.gif")}}}});
        ASSERT_EQ(m_engine->initWithToken(token.c_str(), nullptr), 0);
        m_channel.reset(m_engine->initWithChannelInfo("channel-token", "app-t", kChannelId, 63, 7));
        ASSERT_NE(m_channel, nullptr);
        m_channel->registerChannelEventHandler(&m_handler);
        // Waits for the events of the start and then throws their records away, so that a test
        // counts only its own.
        settle();
        collect();
    }

    void TearDown() override {
        // The channel object is destroyed last, after the adapter that made it; the release before
        // that ends its vendor side while the adapter still exists.
        m_channel->release();
        m_engine.reset();
        m_channel.reset();
        sim::control::setManualClock(false);
        ReporterTest::TearDown();
    }

    static void settle() { sim::control::settle(sim::control::engines().back().id); }

    static void raise(std::string kind, sim::Args args = {}) {
        // A failed assertion leaves only this helper, not the test that called it.
        ASSERT_TRUE(sim::control::raise(
            sim::control::engines().back().id,
            sim::Event{.kind = std::move(kind), .room = kChannelId, .args = std::move(args)}));
        settle();
    }

    std::vector<Json> sent(int pri) {
        sync();
        std::vector<Json> details;
        for (const Json& record : ofPri(collect(), pri)) {
            details.push_back(record["pridata"]);
        }
        return details;
    }

    rtc::IRTCChannelEventHandler m_handler;
    std::unique_ptr<rtc::TTTEngine> m_engine;
    std::unique_ptr<rtc::IRTCChannel> m_channel;
};

TEST_F(TTTChannelTelemetry, AJoinAndItsLeaveCarryTheChannelsCallId) {
    ASSERT_EQ(m_channel->joinChannel(), 0);
    settle();
    // Copied while the channel is joined, because the shared id is empty once the leave has been
    // handled. The leave record must still carry it, so it is read before it is cleared.
    const std::string callId = rtc::tttChannelCallId();
    ASSERT_FALSE(callId.empty());
    const std::vector<Json> joins = sent(kJoinRecord);
    ASSERT_EQ(joins.size(), 1U);
    EXPECT_EQ(joins[0]["msg"], "SuccessChannel");
    EXPECT_EQ(joins[0]["code"], 0);
    EXPECT_EQ(joins[0]["roomStr"], kChannelId);
    EXPECT_EQ(joins[0]["sessionId"], callId);

    raise("onLeaveChannel");
    const std::vector<Json> leaves = sent(kLeaveRecord);
    ASSERT_EQ(leaves.size(), 1U);
    EXPECT_EQ(leaves[0]["msg"], "Leaveroom_Success");
    EXPECT_EQ(leaves[0]["sessionId"], callId);
    EXPECT_EQ(rtc::tttChannelCallId(), "");
}

TEST_F(TTTChannelTelemetry, AJoinEndingErrorIsRecordedAsAFailedChannelJoin) {
    ASSERT_EQ(m_channel->joinChannel(), 0);
    settle();
    // Discards the record of the successful join, so that the count below covers the errors alone.
    sent(kJoinRecord);
    raise("onChannelError", sim::Args().set("err", 203));
    // Only 203 ends the join; 101 must add no record, which is why exactly one is expected.
    raise("onChannelError", sim::Args().set("err", 101));
    const std::vector<Json> joins = sent(kJoinRecord);
    ASSERT_EQ(joins.size(), 1U);
    EXPECT_EQ(joins[0]["msg"], "ErrorChannel_203");
    EXPECT_EQ(joins[0]["code"], 1);
    EXPECT_EQ(joins[0]["roomStr"], kChannelId);
    // An absolute clock reading in milliseconds would be far above this bound, so it tells a
    // duration from a point in time.
    EXPECT_LT(joins[0]["delay"].get<std::int64_t>(), 60'000) << "the time since the join began";
}

}  // namespace
}  // namespace corvane::test
