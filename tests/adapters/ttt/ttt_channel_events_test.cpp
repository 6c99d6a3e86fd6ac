// The vendor events of an additional channel of engine type 7 as its application handler, the
// engine's handler and the log see them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "adapters/ttt/ttt_channel_event_handler.h"
#include "adapters/ttt/ttt_channel_fixture.h"

namespace corvane::test {
namespace {

class TTTChannelEvents : public TTTChannelTest {
  protected:
    void SetUp() override {
        TTTChannelTest::SetUp();
        joinAndSettle();
    }
};

TEST_F(TTTChannelEvents, ErrorsReachTheHandlerAsLibraryCodesWithoutTheirMessage) {
    const struct {
        int vendor;
        int code;
    } rows[] = {{0, 0}, {3, 7}, {203, 7}, {102, 1080}, {101, 1060}, {105, 1060}, {42, 1}};
    for (const auto& row : rows) {
        m_seen.clear();
        raise("onChannelError", sim::Args().set("err", row.vendor).set("msg", "vendor words"));
        EXPECT_EQ(m_seen.texts(),
                  (std::vector<std::string>{"onChannelError side-7 " + std::to_string(row.code) + " ''"}))
            << row.vendor;
    }
}

TEST_F(TTTChannelEvents, WarningsOnlyReachTheLog) {
    raise("onChannelWarning", sim::Args().set("warn", 8));
    EXPECT_EQ(m_seen.texts(), std::vector<std::string>{});
    ASSERT_EQ(sinkMessagesOf("onChannelWarning").size(), 1U);
    EXPECT_EQ(sinkMessagesOf("onChannelWarning")[0].rfind("INFO channelId:side-7, warn:8, msg:;", 0), 0U);
}

TEST_F(TTTChannelEvents, TheCallIdOfAJoinIsSharedUntilTheLeave) {
    const std::string callId = m_channel->getChannelCallId();
    EXPECT_FALSE(callId.empty());
    EXPECT_EQ(rtc::tttChannelCallId(), callId);
    raise("onRejoinChannelSuccess", sim::Args().set("elapsed", 5), 1234);
    EXPECT_EQ(m_seen.texts(), (std::vector<std::string>{"onJoinChannelSuccess side-7 1234"}));
    EXPECT_EQ(rtc::tttChannelCallId(), callId);
    raise("onLeaveChannel");
    EXPECT_EQ(m_seen.texts().back(), "onLeaveChannel side-7");
    EXPECT_EQ(std::string(m_channel->getChannelCallId()), "");
}

TEST_F(TTTChannelEvents, KicksTellTheChannelOrTheEngineByReasonAndTime) {
    const struct {
        int reason;
        int kickTime;
        std::vector<std::string> channel;
        std::vector<std::string> engine;
    } rows[] = {
        {402, 7200, {}, {"onEngineChangeNotify"}},
        {105, 30, {"onKick side-7 105"}, {}},
        {402, 30, {}, {}},
    };
    for (const auto& row : rows) {
        m_seen.clear();
        const std::size_t before = m_notices.texts().size();
        raise("onUserKicked", sim::Args().set("reason", row.reason).set("kickTime", row.kickTime), 1234);
        EXPECT_EQ(m_seen.texts(), row.channel) << row.reason << "/" << row.kickTime;
        const std::vector<std::string> notices = m_notices.texts();
        EXPECT_EQ(
            std::vector<std::string>(notices.begin() + static_cast<std::ptrdiff_t>(before), notices.end()),
            row.engine)
            << row.reason << "/" << row.kickTime;
    }
}

TEST_F(TTTChannelEvents, AnAbnormalLeaveIsOnlyLogged) {
    raise("onConnectionStateChanged", sim::Args().set("state", 4).set("reason", 2));
    EXPECT_EQ(m_seen.texts(), std::vector<std::string>{});
    EXPECT_EQ(sinkMessagesOf("onConnectionStateChanged").back(),
              "INFO abnormally leave channelId:side-7 state:4reason:2");
    raise("onConnectionStateChanged", sim::Args().set("state", 3).set("reason", 1));
    EXPECT_EQ(m_seen.texts(), (std::vector<std::string>{"onConnectionStateChanged side-7 3 1"}));
}

TEST_F(TTTChannelEvents, StreamAndRtcMessagesLoseTheirHeader) {
    raise("onStreamMessage", {}, 42, tagged(rtc::message::kStreamMessageTag, 0, "hello!"));
    raise("onStreamMessage", {}, 42, tagged(rtc::message::kRtcMessageTag, 0x0102030405, "0123456789"));
    std::vector<std::uint8_t> shortMessage = tagged(rtc::message::kStreamMessageTag, 0, "");
    shortMessage.resize(rtc::message::kHeaderSize - 1);
    raise("onStreamMessage", {}, 42, shortMessage);
    EXPECT_EQ(m_seen.texts(), (std::vector<std::string>{"onStreamMessage 42 6 hello!",
                                                        "onRTCMessage side-7 42 '0123456789' 4328719365"}));
}

TEST_F(TTTChannelEvents, AVideoStallLastsFromItsStartToItsEnd) {
    raise("onVideoBufferingStateChanged", sim::Args().set("state", 1).set("timestampMs", 500), 42);
    raise("onVideoBufferingStateChanged", sim::Args().set("state", 0).set("timestampMs", 1000), 42);
    raise("onVideoBufferingStateChanged", sim::Args().set("state", 1).set("timestampMs", 1250), 42);
    EXPECT_EQ(m_seen.texts(), (std::vector<std::string>{"onVideoBufferingStateChanged 42 1 500",
                                                        "onVideoBufferingStateChanged 42 0 1000",
                                                        "onVideoBufferingStateChanged 42 1 1250"}));
    EXPECT_EQ(
        sinkMessagesOf("onVideoBufferingStateChanged"),
        (std::vector<std::string>{"INFO channelId:side-7, uid:42, video buffering start, timestamp:1000",
                                  "INFO channelId:side-7, uid:42, video buffering end, timestamp:1250, "
                                  "duration:250"}));
}

TEST_F(TTTChannelEvents, RemoteAudioStatisticsNameTheirValuesAndLogOneInFive) {
    const std::size_t before = sinkMessagesOf("onRemoteAudioStats").size();
    for (int index = 0; index < 5; ++index) {
        raise("onRemoteAudioStats",
              sim::Args()
                  .set("bitrate_kbps", 48)
                  .set("rtt_ms", 31)
                  .set("decode_fps_out", 50)
                  .set("sample_rate", 16000),
              42);
    }
    const std::vector<std::string> seen = m_seen.texts();
    ASSERT_EQ(seen.size(), 5U);
    EXPECT_EQ(seen[0], "onRemoteAudioStats uid=42 bitrate=48 rtt=31 extra=50 rate=16000");
    // Five in a row hold one multiple of five, whatever the shared counter stood at.
    EXPECT_EQ(sinkMessagesOf("onRemoteAudioStats").size() - before, 1U);
}

}  // namespace
}  // namespace corvane::test
