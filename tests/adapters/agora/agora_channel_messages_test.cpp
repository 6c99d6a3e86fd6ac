#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "adapters/agora/agora_channel_manager.h"
#include "agora_messages_fixture.h"
#include "base/stream_message.h"
#include "support/log_capture.h"

namespace corvane::test {
namespace {

using Bytes = std::vector<std::uint8_t>;
using Relays = std::map<std::string, std::map<std::string, std::uint64_t>>;
constexpr const char* kChannel = "chan-1";

class ChannelEvents : public rtc::IRTCChannelEventHandler {
  public:
    void onSeiTimestampArrived(const char* channelId, unsigned int uid,
                               unsigned long long timestamp) override {
        std::lock_guard lock(m_mutex);
        m_seen.push_back(std::string(channelId) + " " + std::to_string(uid) + " " +
                         std::to_string(timestamp));
    }
    void onStreamMessage(unsigned int uid, const char* data, unsigned int length) override {
        std::lock_guard lock(m_mutex);
        m_seen.push_back("message " + std::to_string(uid) + " " + std::string(data, length));
    }
    std::vector<std::string> seen() {
        std::lock_guard lock(m_mutex);
        return m_seen;
    }

  private:
    std::mutex m_mutex;
    std::vector<std::string> m_seen;
};

class AgoraChannelMessages : public AgoraMessagesTest {
  protected:
    void SetUp() override {
        AgoraMessagesTest::SetUp();
        if (IsSkipped()) {
            return;
        }
        channel = dynamic_cast<rtc::AgoraChannelManager*>(
            engine->initWithChannelInfo("", "app-1", kChannel, kUser, 1));
        ASSERT_NE(channel, nullptr);
        channel->registerChannelEventHandler(&channelEvents);
    }
    void TearDown() override {
        if (channel != nullptr) {
            channel->release();
            delete channel;
        }
        AgoraMessagesTest::TearDown();
    }
    int startRelay(const std::vector<std::string>& destinations) {
        std::vector<const char*> texts;
        for (const std::string& text : destinations) {
            texts.push_back(text.c_str());
        }
        return channel->startChannelMediaRelay(source.c_str(), texts.data(), static_cast<int>(texts.size()));
    }

    rtc::AgoraChannelManager* channel = nullptr;
    ChannelEvents channelEvents;
    std::string source = relayToken(kChannel, 1);
};

TEST_F(AgoraChannelMessages, BeforeJoiningEveryOperationAnswersItsFailure) {
    LogCapture capture;
    EXPECT_FALSE(channel->sendSeiTimestamp(5));
    EXPECT_EQ(channel->sendStreamMessage("abc", 3, 1), -1);
    EXPECT_EQ(channel->addPublishStreamUrl("rtmp://cdn/a", true), -1);
    EXPECT_EQ(channel->removePublishStreamUrl(nullptr), -1);
    const rtc::LiveTranscoding transcoding;
    EXPECT_EQ(channel->setLiveTranscoding(&transcoding, 0), 0);
    EXPECT_EQ(channel->setLiveTranscoding(nullptr, 0), 0);
    EXPECT_EQ(startRelay({relayToken("B", 7)}), -1);
    EXPECT_EQ(channel->stopChannelMediaRelay(), -1);
    unsigned long long now = 9;
    EXPECT_FALSE(channel->getCurSeiTimestamp(now));
    EXPECT_EQ(now, 0U);
    EXPECT_TRUE(engine->relayInfo().empty());
    const auto lines = LogCapture::linesOf("rtc::AgoraChannelManager::sendSeiTimestamp");
    ASSERT_EQ(lines.size(), 1U);
    EXPECT_EQ(lines[0].level + " " + lines[0].message, "WARN channel is nullptr, return");
}

TEST_F(AgoraChannelMessages, SeiTimestampGoesOnTheChannelsDataStream) {
    ASSERT_EQ(channel->joinChannel(), 0);
    constexpr std::uint64_t kTime = 0x1122334455667788;
    EXPECT_TRUE(channel->sendSeiTimestamp(kTime));
    const auto header = rtc::message::seiTimestampMessage(kTime);
    const auto arrivals = sim::control::arrivals(kChannel);
    ASSERT_FALSE(arrivals.empty());
    EXPECT_EQ(arrivals.front().bytes, Bytes(header.begin(), header.end()));
    EXPECT_TRUE(sim::control::arrivals(kRoom).empty());

    channel->leaveChannel();
    LogCapture capture;
    EXPECT_FALSE(channel->sendSeiTimestamp(kTime));
    EXPECT_EQ(LogCapture::linesOf("rtc::AgoraChannelManager::sendSeiTimestamp").at(0).message,
              "create data stream failed, m_seiStreamId = -1");
}

TEST_F(AgoraChannelMessages, APeersEchoOfEitherMessageReachesTheChannelsHandler) {
    ASSERT_EQ(channel->joinChannel(), 0);
    constexpr std::uint64_t kTime = 1'700'000'000'456ULL;
    ASSERT_TRUE(channel->sendSeiTimestamp(kTime));
    ASSERT_EQ(channel->sendStreamMessage("hi there", 8, 4), 0);

    const std::string sei = std::string(kChannel) + " 9000 " + std::to_string(kTime);
    ASSERT_TRUE(waitUntil([&] {
        const auto seen = channelEvents.seen();
        return std::find(seen.begin(), seen.end(), sei) != seen.end() &&
               std::find(seen.begin(), seen.end(), "message 9000 hi there") != seen.end();
    })) << ::testing::PrintToString(channelEvents.seen());
    unsigned long long now = 0;
    EXPECT_TRUE(channel->getCurSeiTimestamp(now));
    EXPECT_GE(now, kTime);
    EXPECT_TRUE(events.seen().empty());  // nothing of the channel reaches the engine's handler
}

TEST_F(AgoraChannelMessages, OneSeiSendInFiftyIsLoggedUnderTheChannelsName) {
    ASSERT_EQ(channel->joinChannel(), 0);
    LogCapture capture;
    for (int i = 0; i < 50; ++i) {
        ASSERT_TRUE(channel->sendSeiTimestamp(2000));
    }
    const auto lines = LogCapture::linesOf("rtc::AgoraChannelManager::sendSeiTimestamp");
    ASSERT_EQ(lines.size(), 1U);
    EXPECT_TRUE(lines[0].message.starts_with("send sei:2000,localtime:")) << lines[0].message;
}

TEST_F(AgoraChannelMessages, StreamMessagesSentAtOnceFromTwoThreadsArriveWhole) {
    ASSERT_EQ(channel->joinChannel(), 0);
    const std::string longer(600, 'a');
    const std::string shorter(8, 'b');
    auto wire = [](const std::string& payload, std::uint64_t time) {
        rtc::message::StreamMessageBuffer buffer;
        const int size = buffer.fill(payload.data(), static_cast<unsigned>(payload.size()), time);
        return Bytes(buffer.data(), buffer.data() + size);
    };
    const Bytes wholeLonger = wire(longer, 1);
    const Bytes wholeShorter = wire(shorter, 2);
    constexpr int kSends = 400;
    auto send = [&](const std::string& payload, std::uint64_t time) {
        for (int i = 0; i < kSends; ++i) {
            channel->sendStreamMessage(payload.data(), static_cast<unsigned>(payload.size()), time);
        }
    };
    std::thread first(send, std::cref(longer), 1);
    std::thread second(send, std::cref(shorter), 2);
    first.join();
    second.join();

    int messages = 0;
    for (const auto& arrival : sim::control::arrivals(kChannel)) {
        if (arrival.what != sim::control::Reached::Message) {
            continue;
        }
        ++messages;
        ASSERT_TRUE(arrival.bytes == wholeLonger || arrival.bytes == wholeShorter)
            << "a message of " << arrival.bytes.size() << " bytes mixes two sends";
    }
    EXPECT_EQ(messages, 2 * kSends);
}

TEST_F(AgoraChannelMessages, StreamMessageCarriesItsPayloadUpToTheLimit) {
    ASSERT_EQ(channel->joinChannel(), 0);
    const std::string payload(1001, 'y');
    EXPECT_EQ(channel->sendStreamMessage(payload.data(), 1000, 3), 0);
    EXPECT_EQ(channel->sendStreamMessage(payload.data(), 1001, 3), -114);
    const auto sends = callsNamed("IChannel::sendStreamMessage");
    ASSERT_EQ(sends.size(), 1U);
    EXPECT_NE(sends[0].args.find(std::string("channelId=") + kChannel), std::string::npos) << sends[0].args;
    EXPECT_NE(sends[0].args.find("length=1024"), std::string::npos) << sends[0].args;
}

TEST_F(AgoraChannelMessages, ReceivedSeiTimestampMustBeExactlyOneHeader) {
    const auto header = rtc::message::seiTimestampMessage(55);
    Bytes longer(header.begin(), header.end());
    longer.push_back(0);
    Bytes foreign(header.begin(), header.end());
    foreign[0] ^= 1;
    for (const Bytes& bytes : {longer, foreign}) {
        channel->onSeiTimestampMessage(nullptr, 7, 0, reinterpret_cast<const char*>(bytes.data()),
                                       static_cast<int>(bytes.size()));
    }
    unsigned long long now = 0;
    EXPECT_FALSE(channel->getCurSeiTimestamp(now));
    channel->onSeiTimestampMessage(nullptr, 7, 0, header.data(), static_cast<int>(header.size()));
    EXPECT_EQ(channelEvents.seen(), std::vector<std::string>{std::string(kChannel) + " 7 55"});
    EXPECT_TRUE(channel->getCurSeiTimestamp(now));
    EXPECT_GE(now, 55U);
    EXPECT_TRUE(events.seen().empty());  // the engine's handler hears nothing of the channel
}

TEST_F(AgoraChannelMessages, PushAndTranscodingReachTheVendorChannel) {
    ASSERT_EQ(channel->joinChannel(), 0);
    LogCapture capture;
    EXPECT_EQ(channel->addPublishStreamUrl("rtmp://cdn/a", false), 0);
    EXPECT_EQ(LogCapture::linesOf("rtc::AgoraChannelManager::addPublishStreamUrl").at(0).message,
              "addPublishStreamUrl: url = rtmp://cdn/atranscodingEnabled = false");
    EXPECT_EQ(callsNamed("IChannel::addPublishStreamUrl").size(), 1U);
    EXPECT_EQ(channel->removePublishStreamUrl("rtmp://cdn/a"), 0);

    rtc::LiveTranscoding transcoding;
    transcoding.users = {{.uid = 7}};
    EXPECT_EQ(channel->setLiveTranscoding(&transcoding, 0), 1);
    transcoding.audioChannels = 6;
    EXPECT_EQ(channel->setLiveTranscoding(&transcoding, 0), 0);
    const auto calls = callsNamed("IChannel::setLiveTranscoding");
    ASSERT_EQ(calls.size(), 1U);
    EXPECT_NE(calls[0].args.find("userCount=1"), std::string::npos) << calls[0].args;
}

TEST_F(AgoraChannelMessages, RelayIsRecordedWithTheAdapterThatMadeTheChannel) {
    ASSERT_EQ(channel->joinChannel(), 0);
    EXPECT_EQ(startRelay({relayToken(kChannel, 9)}), -2);
    EXPECT_TRUE(callsNamed("IChannel::startChannelMediaRelay").empty());
    EXPECT_EQ(startRelay({relayToken("B", 7), relayToken("C", 8)}), 0);
    const auto starts = callsNamed("IChannel::startChannelMediaRelay");
    ASSERT_EQ(starts.size(), 1U);
    EXPECT_NE(starts[0].args.find("destinations=B;C"), std::string::npos) << starts[0].args;
    EXPECT_EQ(engine->relayInfo(), (Relays{{kChannel, {{"B", 7}, {"C", 8}}}}));

    EXPECT_EQ(channel->stopChannelMediaRelay(), 0);
    EXPECT_EQ(callsNamed("IChannel::stopChannelMediaRelay").size(), 1U);
    EXPECT_TRUE(engine->relayInfo().empty());
}

}  // namespace
}  // namespace corvane::test
