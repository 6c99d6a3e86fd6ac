#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "agora_messages_fixture.h"
#include "diagnostics/telemetry/reporter_fixture.h"
#include "support/log_capture.h"

namespace corvane::test {
namespace {

using Relays = std::map<std::string, std::map<std::string, std::uint64_t>>;

bool hasArg(const sim::control::Call& call, const std::string& arg) {
    return call.args.find(arg) != std::string::npos;
}

std::vector<std::string> messagesOf(const std::string& method) {
    std::vector<std::string> messages;
    for (const LogLine& line : LogCapture::linesOf(method)) {
        messages.push_back(line.level + " " + line.message);
    }
    return messages;
}

class AgoraEnginePush : public AgoraMessagesTest {
  protected:
    int startRelay(const std::vector<std::string>& destinations) {
        std::vector<const char*> texts;
        for (const std::string& text : destinations) {
            texts.push_back(text.c_str());
        }
        return engine->startChannelMediaRelay(source.c_str(), texts.data(), static_cast<int>(texts.size()));
    }

    std::string source = relayToken(kRoom, 1);
};

TEST_F(AgoraEnginePush, PublishStreamUrlsReachTheVendorAndItsRefusalIsFalse) {
    ASSERT_TRUE(join());
    LogCapture capture;
    EXPECT_TRUE(engine->addPublishStreamUrl("rtmp://cdn/a", true));
    sim::control::force("removePublishStreamUrl", -2);
    EXPECT_FALSE(engine->removePublishStreamUrl("rtmp://cdn/a"));
    EXPECT_FALSE(engine->addPublishStreamUrl(nullptr, false));

    const auto adds = callsNamed("addPublishStreamUrl");
    ASSERT_EQ(adds.size(), 1U);
    EXPECT_TRUE(hasArg(adds[0], "url=rtmp://cdn/a, transcodingEnabled=true")) << adds[0].args;
    EXPECT_EQ(messagesOf("rtc::AgoraRtcEngine::addPublishStreamUrl"),
              (std::vector<std::string>{"INFO url = rtmp://cdn/a, transcodingEnabled=1, ret=0",
                                        "WARN url = nullptr"}));
    EXPECT_EQ(messagesOf("rtc::AgoraRtcEngine::removePublishStreamUrl"),
              std::vector<std::string>{"INFO url = rtmp://cdn/a, ret=-2"});
}

TEST_F(AgoraEnginePush, TranscodingReachesTheVendorOnlyWithAudioItTakes) {
    rtc::LiveTranscoding transcoding;
    transcoding.audioSampleRate = 44100;
    transcoding.audioChannels = 2;
    transcoding.users = {{.uid = 7}, {.uid = 8}};
    EXPECT_TRUE(engine->setLiveTranscoding(&transcoding, 0));
    transcoding.audioSampleRate = 22050;
    EXPECT_FALSE(engine->setLiveTranscoding(&transcoding, 0));
    EXPECT_FALSE(engine->setLiveTranscoding(nullptr, 0));

    const auto calls = callsNamed("setLiveTranscoding");
    ASSERT_EQ(calls.size(), 1U);
    EXPECT_TRUE(hasArg(calls[0], "audioSampleRate=44100, audioChannels=2, userCount=2")) << calls[0].args;
}

TEST_F(AgoraEnginePush, RelayDecodesTheTokensAndRecordsEveryDestination) {
    ASSERT_TRUE(join());
    EXPECT_EQ(startRelay({relayToken("B", 7), relayToken("C", 8)}), 0);
    const auto starts = callsNamed("startChannelMediaRelay");
    ASSERT_EQ(starts.size(), 1U);
    EXPECT_TRUE(hasArg(starts[0], std::string("source=") + kRoom + ", destinations=B;C, destCount=2"))
        << starts[0].args;
    EXPECT_EQ(engine->relayInfo(), (Relays{{kRoom, {{"B", 7}, {"C", 8}}}}));

    const std::string d = relayToken("D", 9);
    const char* update[] = {d.c_str()};
    EXPECT_EQ(engine->updateChannelMediaRelay(source.c_str(), update, 1), 0);
    EXPECT_EQ(callsNamed("updateChannelMediaRelay").size(), 1U);

    EXPECT_EQ(engine->stopChannelMediaRelay(), 0);
    EXPECT_EQ(callsNamed("stopChannelMediaRelay").size(), 1U);
    EXPECT_TRUE(engine->relayInfo().empty());
}

TEST_F(AgoraEnginePush, RelayRefusalsCallNoVendor) {
    struct Case {
        std::vector<std::string> destinations;
        int result;
        std::size_t recorded;
    };
    const std::string b = relayToken("B", 7);
    const Case cases[] = {
        {{b, relayToken(kRoom, 9)}, -2, 1},
        {{b, "not a token"}, -1, 1},
        {{b, relayToken("C", 8), relayToken("D", 9), relayToken("E", 10), relayToken("F", 11)}, -1, 0},
    };
    for (const Case& c : cases) {
        engine->removeRelayInfo(kRoom);
        LogCapture capture;
        EXPECT_EQ(startRelay(c.destinations), c.result);
        const auto errors = messagesOf("rtc::AgoraRtcEngine::startChannelMediaRelay");
        ASSERT_FALSE(errors.empty());
        EXPECT_EQ(errors.back(),
                  "ERROR startChannelMediaRelay failed: setChannelMediaRelayConfiguration returned " +
                      std::to_string(c.result));
        const Relays relays = engine->relayInfo();
        EXPECT_EQ(relays.empty() ? 0U : relays.at(kRoom).size(), c.recorded);
    }
    EXPECT_TRUE(callsNamed("startChannelMediaRelay").empty());
}

// The push records reach the reporter that the engine is given, with the collector of its token.
class AgoraPushTelemetry : public ReporterTest {
  protected:
    static constexpr int kStreamingRecord = 370;

    void SetUp() override {
        ReporterTest::SetUp();
        sim::control::reset();
        m_engine = std::make_unique<rtc::AgoraRtcEngine>();
        m_engine->useReporterForTesting(m_reporter.get());
        start();
        const std::string token = makeToken({{"type", 1},
                                             {"roomStr", "room-p"},
                                             {"user", 62},
                                             {"attachAppid", "app-p"},
                                             {"engineConfig", {{"pcEnableHttps", R"({"enable":2})"}}},
                                             {"urls", {{"kibana", m_collector.url("/stream.gif")}}}});
        ASSERT_EQ(m_engine->initWithToken(token.c_str(), nullptr), 0);
        sync();
    }

    void TearDown() override {
        m_engine.reset();
        ReporterTest::TearDown();
    }

    std::unique_ptr<rtc::AgoraRtcEngine> m_engine;
};

TEST_F(AgoraPushTelemetry, EveryPushChangeIsRecordedWithTheVendorResult) {
    ASSERT_TRUE(m_engine->joinRoom());
    sim::control::settle(sim::control::engines().back().id);
    EXPECT_TRUE(m_engine->addPublishStreamUrl("rtmp://cdn/a", true));
    sim::control::force("removePublishStreamUrl", -2);
    EXPECT_FALSE(m_engine->removePublishStreamUrl("rtmp://cdn/a"));
    EXPECT_FALSE(m_engine->addPublishStreamUrl(nullptr, true));  // refused before the vendor: no record

    // The vendor's own reports of the push state come as records of the same kind.
    std::vector<Json> records = ofPri(collect(), kStreamingRecord);
    std::erase_if(records, [](const Json& record) {
        const int state = record["pridata"]["state"];
        return state != 1000 && state != 1001;
    });
    ASSERT_EQ(records.size(), 2U);
    const std::pair<int, std::string> expected[] = {{1000, "0"}, {1001, "-2"}};
    for (std::size_t i = 0; i < records.size(); ++i) {
        SCOPED_TRACE(i);
        const Json& data = records[i]["pridata"];
        EXPECT_EQ(data["url"], "rtmp://cdn/a");
        EXPECT_EQ(data["state"], expected[i].first);
        EXPECT_EQ(data["errorCode"], expected[i].second);
        EXPECT_EQ(data["roomStr"], "room-p");
    }
}

}  // namespace
}  // namespace corvane::test
