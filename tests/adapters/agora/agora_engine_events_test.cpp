// The engine's vendor events as the application and the log see them.
#include <gtest/gtest.h>

#include <algorithm>
#include <mutex>
#include <string>
#include <vector>

#include "adapters/agora/agora_fixture.h"
#include "base/stream_message.h"

namespace corvane::test {
namespace {

// Records the callbacks these tests look at, as one text each.
class EngineEvents : public rtc::IRTCEngineEventHandler {
  public:
    std::vector<std::string> texts() const {
        std::lock_guard lock(m_mutex);
        return m_texts;
    }

    void onError(rtc::RTC_RET_CODE code, const char* message) override {
        add("onError " + std::to_string(code) + " " + (message ? message : "(null)"));
    }
    void onConnectionStateChanged(rtc::RTC_CONNECTION_STATE_TYPE state, const char* reason) override {
        add("onConnectionStateChanged " + std::to_string(state) + " '" + reason + "'");
    }
    void onEngineChangeNotify() override { add("onEngineChangeNotify"); }
    void onAudioDeviceVolumeChanged(unsigned char deviceType, int volume, bool muted) override {
        add("onAudioDeviceVolumeChanged " + std::to_string(deviceType) + " " + std::to_string(volume) + " " +
            std::to_string(muted));
    }
    void onStreamMessage(unsigned int uid, const char* data, unsigned int length) override {
        add("onStreamMessage " + std::to_string(uid) + " " + std::string(data, length));
    }
    void onRemoteVideoStats(rtc::RemoteVideoStats stats) override {
        add("onRemoteVideoStats " + std::to_string(stats.uid));
    }

  private:
    void add(std::string text) {
        std::lock_guard lock(m_mutex);
        m_texts.push_back(std::move(text));
    }

    mutable std::mutex m_mutex;
    std::vector<std::string> m_texts;
};

class AgoraEngineEvents : public AgoraTest {
  protected:
    void SetUp() override {
        AgoraTest::SetUp();
        m_engine->registerEventHandler(&m_seen);
    }
    void TearDown() override {
        m_engine->registerEventHandler(nullptr);
        AgoraTest::TearDown();
    }

    // Raises the vendor event and waits until the sink has handled it.
    void raise(std::string kind, sim::Args args = {}, sim::UserId user = 0,
               std::vector<std::uint8_t> bytes = {}) {
        ASSERT_TRUE(sim::control::raise(
            simEngine(),
            sim::Event{
                .kind = std::move(kind), .user = user, .args = std::move(args), .bytes = std::move(bytes)}));
        sim::control::settle(simEngine());
    }

    static std::vector<std::string> messagesOf(const std::string& event) {
        std::vector<std::string> messages;
        for (const LogLine& line : LogCapture::linesOf("rtc::CAGEngineEventHandler::" + event)) {
            messages.push_back(line.level + " " + line.message);
        }
        return messages;
    }

    EngineEvents m_seen;
};

TEST_F(AgoraEngineEvents, EveryWarningReachesTheApplicationAsAnErrorWithItsMappedCode) {
    raise("onWarning", sim::Args().set("warn", 1000).set("msg", "odd"));
    raise("onWarning", sim::Args().set("warn", 106));
    EXPECT_EQ(m_seen.texts(), (std::vector<std::string>{"onError 0 odd", "onError 1050 (null)"}));
    EXPECT_EQ(messagesOf("onWarning"),
              (std::vector<std::string>{"WARN warn: 1000; msg: odd", "WARN warn: 106; msg: "}));
}

TEST_F(AgoraEngineEvents, ErrorsReachTheApplicationWithTheirMappedCodeAndTheVendorsMessage) {
    raise("onError", sim::Args().set("err", 1005).set("msg", "mic"));
    raise("onError", sim::Args().set("err", 1604).set("msg", "other"));
    EXPECT_EQ(m_seen.texts(), (std::vector<std::string>{"onError 24 mic", "onError 1 other"}));
    EXPECT_EQ(messagesOf("onError").front(), "ERROR err: 1005; msg: mic");
}

// The records that reach the collector, as the reporter logs them when it sends.
bool recordSent(const std::string& part) {
    return LogCapture::waitFor([&](const std::vector<LogLine>& lines) {
        return std::any_of(lines.begin(), lines.end(), [&](const LogLine& line) {
            return line.method == "rtc::logReport::LogReporter::sendToServer" &&
                   line.message.find(part) != std::string::npos;
        });
    });
}

TEST_F(AgoraEngineEvents, JoinFailuresAndDeviceErrorsAreRecordedForTheCollector) {
    raise("onError", sim::Args().set("err", 3).set("msg", "join"));
    raise("onError", sim::Args().set("err", 1008).set("msg", "camera"));
    EXPECT_TRUE(recordSent("\"msg\":\"Error_3\""));
    EXPECT_TRUE(recordSent("\"code\":1,\"delay\":0,"));  // no join had begun
    EXPECT_TRUE(recordSent("\"errorCode: 1008\""));
    EXPECT_EQ(m_seen.texts(), (std::vector<std::string>{"onError 1 join", "onError 27 camera"}));
}

TEST_F(AgoraEngineEvents, ConnectionChangesCarryTheReasonWordAndABanOnlyAsksForAnotherEngine) {
    raise("onConnectionStateChanged", sim::Args().set("state", 5).set("reason", 2));
    raise("onConnectionStateChanged", sim::Args().set("state", 2).set("reason", 6));
    raise("onConnectionStateChanged", sim::Args().set("state", 5).set("reason", 3));
    EXPECT_EQ(m_seen.texts(),
              (std::vector<std::string>{"onConnectionStateChanged 5 'network interupted'",
                                        "onConnectionStateChanged 2 ''", "onEngineChangeNotify"}));
}

TEST_F(AgoraEngineEvents, DeviceVolumeEventsPassOnlyWhenTheDeviceOrItsMuteChanges) {
    const auto volume = [&](int type, int level, bool muted) {
        raise("onAudioDeviceVolumeChanged",
              sim::Args().set("deviceType", type).set("volume", level).set("muted", muted));
    };
    volume(1, 10, false);
    volume(1, 90, false);  // the volume alone changed
    volume(1, 90, true);
    volume(2, 50, true);  // another device type is stored but not passed on
    volume(2, 60, true);
    volume(0, 60, true);
    EXPECT_EQ(m_seen.texts(), (std::vector<std::string>{"onAudioDeviceVolumeChanged 1 10 0",
                                                        "onAudioDeviceVolumeChanged 1 90 1",
                                                        "onAudioDeviceVolumeChanged 0 60 1"}));
    EXPECT_EQ(messagesOf("onAudioDeviceVolumeChanged").size(), 3u);
}

TEST_F(AgoraEngineEvents, VideoBufferingEndsReportTheirDurationFromTheirOwnStart) {
    raise("onVideoBufferingStateChanged", sim::Args().set("state", 0).set("timestampMs", 1000), 7);
    raise("onVideoBufferingStateChanged", sim::Args().set("state", 1).set("timestampMs", 1750), 7);
    raise("onVideoBufferingStateChanged", sim::Args().set("state", 1).set("timestampMs", 2000), 7);
    EXPECT_EQ(messagesOf("onVideoBufferingStateChanged"),
              (std::vector<std::string>{"INFO uid:7, video buffering start, timestamp:1000",
                                        "INFO uid:7, video buffering end, timestamp:1750, duration:750",
                                        "INFO uid:7, video buffering end, timestamp:2000, duration:2000"}));
}

TEST_F(AgoraEngineEvents, StreamMessagesPassTheLengthChecksBeforeReachingTheApplication) {
    std::vector<std::uint8_t> message(rtc::message::kStreamMessageTag.begin(),
                                      rtc::message::kStreamMessageTag.end());
    message.resize(rtc::message::kHeaderSize);
    std::vector<std::uint8_t> tagOnly(message.begin(), message.begin() + 8);
    for (const char c : std::string("hello")) {
        message.push_back(static_cast<std::uint8_t>(c));
    }
    std::vector<std::uint8_t> foreign = message;
    foreign[0] ^= 0xff;
    raise("onStreamMessage", {}, 9000, std::vector<std::uint8_t>(message.begin(), message.begin() + 7));
    raise("onStreamMessage", {}, 9000, tagOnly);  // a tag without the rest of its header
    raise("onStreamMessage", {}, 9000, foreign);
    raise("onStreamMessage", {}, 9000, message);
    EXPECT_EQ(m_seen.texts(), (std::vector<std::string>{"onStreamMessage 9000 hello"}));
}

TEST_F(AgoraEngineEvents, FrequentEventsAreLoggedOnlyNowAndThen) {
    // The counters are the process's: any 200 network-quality events hold two logged ones, and any
    // six stream-message errors two.
    for (int i = 0; i < 200; ++i) {
        ASSERT_TRUE(sim::control::raise(
            simEngine(), sim::Event{.kind = "onNetworkQuality", .args = sim::Args().set("txQuality", 1)}));
    }
    for (int i = 0; i < 6; ++i) {
        ASSERT_TRUE(sim::control::raise(simEngine(), sim::Event{.kind = "onStreamMessageError"}));
    }
    sim::control::settle(simEngine());
    EXPECT_EQ(messagesOf("onNetworkQuality").size(), 2u);
    EXPECT_EQ(messagesOf("onStreamMessageError").size(), 2u);
}

TEST_F(AgoraEngineEvents, RemoteVideoStatisticsReachTheApplication) {
    raise("onRemoteVideoStats", {}, 9000);
    EXPECT_EQ(m_seen.texts(), (std::vector<std::string>{"onRemoteVideoStats 9000"}));
}

}  // namespace
}  // namespace corvane::test
