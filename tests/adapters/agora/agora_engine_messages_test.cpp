#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstring>
#include <regex>
#include <string>
#include <vector>

#include "agora_messages_fixture.h"
#include "base/stream_message.h"
#include "support/log_capture.h"

namespace corvane::test {
namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes seiMessage(std::uint64_t timeMs, std::size_t size = rtc::message::kHeaderSize) {
    const auto header = rtc::message::seiTimestampMessage(timeMs);
    Bytes bytes(header.begin(), header.end());
    bytes.resize(size);
    return bytes;
}

std::vector<sim::control::Arrival> messagesIn(const std::string& room) {
    std::vector<sim::control::Arrival> arrivals = sim::control::arrivals(room);
    std::erase_if(arrivals,
                  [](const auto& a) { return a.what != sim::control::Reached::Message || a.engine == 0; });
    return arrivals;
}

using AgoraEngineMessages = AgoraMessagesTest;

TEST_F(AgoraEngineMessages, SeiTimestampIsTheBareHeaderOnTheRoomsDataStream) {
    ASSERT_TRUE(join());
    constexpr std::uint64_t kTime = 0x0102030405060708;
    EXPECT_TRUE(engine->sendSeiTimestamp(kTime));

    const auto sent = messagesIn(kRoom);
    ASSERT_EQ(sent.size(), 1U);
    EXPECT_EQ(sent[0].bytes, seiMessage(kTime));
    sim::control::force("sendStreamMessage", -3);
    EXPECT_FALSE(engine->sendSeiTimestamp(kTime));
}

TEST_F(AgoraEngineMessages, StreamMessageCarriesItsTimeAndPayloadUpToTheLimit) {
    ASSERT_TRUE(join());
    const std::string payload(1000, 'x');
    EXPECT_EQ(engine->sendStreamMessage(payload.data(), 1000, 77), 0);
    EXPECT_EQ(engine->sendStreamMessage(payload.data(), 1001, 77), -114);

    const auto sends = callsNamed("sendStreamMessage");
    ASSERT_EQ(sends.size(), 1U);
    EXPECT_NE(sends[0].args.find("length=1024"), std::string::npos) << sends[0].args;
    const auto sent = messagesIn(kRoom);
    ASSERT_EQ(sent.size(), 1U);
    Bytes expected(rtc::message::kStreamMessageTag.begin(), rtc::message::kStreamMessageTag.end());
    const Bytes time = {0, 0, 0, 0, 0, 0, 0, 77};
    expected.insert(expected.end(), time.begin(), time.end());
    expected.insert(expected.end(), payload.begin(), payload.end());
    EXPECT_EQ(sent[0].bytes, expected);
}

TEST_F(AgoraEngineMessages, APeersEchoOfEitherMessageReachesTheApplication) {
    ASSERT_TRUE(join());
    constexpr std::uint64_t kTime = 1'700'000'000'123ULL;
    ASSERT_TRUE(engine->sendSeiTimestamp(kTime));
    ASSERT_EQ(engine->sendStreamMessage("hello", 5, 9), 0);

    // The echo user answers every message with the same bytes.
    EXPECT_TRUE(events.waitFor("sei 9000 " + std::to_string(kTime)));
    EXPECT_TRUE(events.waitFor("message 9000 hello"));
    unsigned long long now = 0;
    EXPECT_TRUE(engine->getCurSeiTimestamp(now));
    EXPECT_GE(now, kTime);
}

TEST_F(AgoraEngineMessages, OneSeiSendInFiftyIsLogged) {
    ASSERT_TRUE(join());
    LogCapture capture;
    for (int i = 0; i < 50; ++i) {
        ASSERT_TRUE(engine->sendSeiTimestamp(1000));
    }
    // The count is the process's, so whichever of the fifty it lets through.
    const auto lines = LogCapture::linesOf("rtc::AgoraRtcEngine::sendSeiTimestamp");
    ASSERT_EQ(lines.size(), 1U);
    EXPECT_TRUE(std::regex_match(
        lines[0].message,
        std::regex(R"(send sei:1000,localtime:\d+, ret:0  differ:-\d+, vm_seiStreamId=\d+)")))
        << lines[0].message;
}

TEST_F(AgoraEngineMessages, StreamMessageLogsItsTextOnlyUpToItsLength) {
    LogCapture capture;
    const char data[] = {'a', 'b', 'c', 'd'};  // no terminating zero
    engine->sendStreamMessage(data, 2, 1);
    const auto lines = LogCapture::linesOf("rtc::AgoraRtcEngine::sendStreamMessage");
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0].message, "irc=ab");
    EXPECT_EQ(engine->sendStreamMessage(nullptr, 3, 1), -1);
}

TEST_F(AgoraEngineMessages, SeiTimestampWithoutADataStreamIsRefused) {
    LogCapture capture;
    EXPECT_FALSE(engine->sendSeiTimestamp(5));
    EXPECT_TRUE(callsNamed("sendStreamMessage").empty());
    const auto lines = LogCapture::linesOf("rtc::AgoraRtcEngine::sendSeiTimestamp");
    ASSERT_EQ(lines.size(), 1U);
    EXPECT_EQ(lines[0].level + " " + lines[0].message, "WARN create data stream failed, m_seiStreamId = -1");
}

TEST_F(AgoraEngineMessages, ReceivedSeiTimestampMustBeExactlyOneHeader) {
    const Bytes exact = seiMessage(1234);
    const Bytes longer = seiMessage(99, rtc::message::kHeaderSize + 1);
    engine->onSeiTimestampMessage(7, 0, reinterpret_cast<const char*>(longer.data()),
                                  static_cast<int>(longer.size()));
    engine->onSeiTimestampMessage(7, 0, nullptr, 24);
    unsigned long long now = 0;
    EXPECT_FALSE(engine->getCurSeiTimestamp(now));
    engine->onSeiTimestampMessage(7, 0, reinterpret_cast<const char*>(exact.data()),
                                  static_cast<int>(exact.size()));
    EXPECT_EQ(events.seen(), std::vector<std::string>{"sei 7 1234"});
    EXPECT_TRUE(engine->getCurSeiTimestamp(now));
    EXPECT_GE(now, 1234U);
}

TEST_F(AgoraEngineMessages, AutoTimestampRefusesFrequenciesWithoutAWholeMillisecond) {
    LogCapture capture;
    EXPECT_FALSE(engine->enableAutoTimestamp(true, 2000.0F));
    EXPECT_FALSE(engine->enableAutoTimestamp(true, std::nanf("")));
    EXPECT_TRUE(callsNamed("createDataStream").empty());
    const auto lines = LogCapture::linesOf("rtc::AgoraRtcEngine::enableAutoTimestamp");
    ASSERT_EQ(lines.size(), 2U);
    EXPECT_EQ(lines[0].level + " " + lines[0].message, "WARN sei interval time is error:0");
}

TEST_F(AgoraEngineMessages, AutoTimestampOpensItsOwnDataStreamAndSendsTheServerClock) {
    engine->setServerTimestamp(5'000'000'000'000ULL);
    EXPECT_TRUE(engine->enableAutoTimestamp(true, 4.0F));  // before any join
    EXPECT_EQ(callsNamed("createDataStream").size(), 1U);
    ASSERT_TRUE(join());
    EXPECT_TRUE(engine->enableAutoTimestamp(true, 1000.0F));
    ASSERT_TRUE(waitUntil([] { return !messagesIn(kRoom).empty(); }));
    EXPECT_TRUE(engine->enableAutoTimestamp(false, 1000.0F));
    const auto sent = messagesIn(kRoom);
    std::uint64_t wire = 0;
    std::memcpy(&wire, sent[0].bytes.data() + rtc::message::kTagSize, sizeof wire);
    EXPECT_GE(rtc::networkToHost64(wire), 5'000'000'000'000ULL);
    EXPECT_EQ(sent[0].bytes.size(), rtc::message::kHeaderSize);
}

TEST_F(AgoraEngineMessages, AutoTimestampMayBeSwitchedOffFromInsideOnError) {
    // No server time is known: the first tick reports, and the application stops the timer there.
    std::atomic<bool> switchedOff{false};
    events.onErrorCall = [&] { switchedOff = engine->enableAutoTimestamp(false, std::nanf("")); };
    EXPECT_TRUE(engine->enableAutoTimestamp(true, 1000.0F));
    EXPECT_TRUE(events.waitFor("error 16 Get server time failed"));
    EXPECT_TRUE(waitUntil([&] { return switchedOff.load(); }));
}

}  // namespace
}  // namespace corvane::test
