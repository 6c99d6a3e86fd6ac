// In-band messages in the main room: application messages and SEI timestamps, both echoed by the
// echo user, what a peer may send, and the automatic timestamps.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "base/stream_message.h"
#include "contract/contract_fixture.h"
#include "sim/control.h"

namespace corvane::contract {
namespace {

constexpr unsigned kPeer = 77;

// Waits until the engine's SEI clock has a time and reads it; false on time-out.
bool waitForSeiClock(rtc::IRTCEngine& engine, unsigned long long& now) {
    const auto deadline = std::chrono::steady_clock::now() + kEventTimeout;
    while (!engine.getCurSeiTimestamp(now)) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        std::this_thread::yield();
    }
    return true;
}

using MessagesTest = ContractTest;

TEST_P(MessagesTest, AStreamMessageComesBackFromTheEchoUser) {
    joinMainRoom();
    const std::string payload = "hello from the contract";
    EXPECT_TRUE(
        messageSent(engine->sendStreamMessage(payload.data(), static_cast<unsigned>(payload.size()), 1234)));
    EXPECT_TRUE(events.log.waitFor("onStreamMessage " + std::to_string(kEchoUser) + " " + payload));
}

TEST_P(MessagesTest, AnOverlongStreamMessageIsRefusedAndSendsNothing) {
    joinMainRoom();
    const std::string payload(1001, 'x');
    EXPECT_EQ(engine->sendStreamMessage(payload.data(), static_cast<unsigned>(payload.size()), 0), -114);
    for (const sim::control::Arrival& arrival : sim::control::arrivals(room)) {
        EXPECT_NE(arrival.what, sim::control::Reached::Message);
    }
}

TEST_P(MessagesTest, StreamMessagesSentAtOnceFromTwoThreadsArriveWhole) {
    joinMainRoom();
    const std::string longer(600, 'a');
    const std::string shorter(8, 'b');
    const std::vector<std::uint8_t> wholeLonger = tagged(rtc::message::kStreamMessageTag, 1, longer);
    const std::vector<std::uint8_t> wholeShorter = tagged(rtc::message::kStreamMessageTag, 2, shorter);
    constexpr int kSends = 400;
    auto send = [&](const std::string& payload, unsigned long long time) {
        for (int i = 0; i < kSends; ++i) {
            engine->sendStreamMessage(payload.data(), static_cast<unsigned>(payload.size()), time);
        }
    };
    std::thread first(send, std::cref(longer), 1ULL);
    std::thread second(send, std::cref(shorter), 2ULL);
    first.join();
    second.join();

    int messages = 0;
    for (const sim::control::Arrival& arrival : sim::control::arrivals(room)) {
        if (arrival.engine == 0 ||
            (arrival.what != sim::control::Reached::Message && arrival.what != sim::control::Reached::Sei)) {
            continue;
        }
        ++messages;
        ASSERT_TRUE(arrival.bytes == wholeLonger || arrival.bytes == wholeShorter)
            << "a message of " << arrival.bytes.size() << " bytes mixes two sends";
    }
    EXPECT_EQ(messages, 2 * kSends);
}

TEST_P(MessagesTest, AnSeiTimestampComesBackAndMovesTheRemoteClock) {
    joinMainRoom();
    unsigned long long now = 0;
    EXPECT_FALSE(engine->getCurSeiTimestamp(now));
    constexpr unsigned long long kSent = 1'700'000'000'000ULL;
    EXPECT_TRUE(engine->sendSeiTimestamp(kSent));
    ASSERT_TRUE(events.log.waitFor("onSeiTimestampArrived " + std::to_string(kEchoUser) + " " +
                                   std::to_string(kSent)));
    // The clock takes the time just after the application was told of it.
    ASSERT_TRUE(waitForSeiClock(*engine, now));
    EXPECT_GE(now, kSent);
}

TEST_P(MessagesTest, APeersMessagesPassTheLengthChecks) {
    joinMainRoom();
    const std::vector<std::uint8_t> full = tagged(rtc::message::kStreamMessageTag, 5, "ok");
    const std::vector<std::uint8_t> cutShort(full.begin(), full.begin() + 10);
    deliverPeerMessage(room, kPeer, cutShort);
    // An SEI timestamp one byte too long, on either road that an engine may take for it.
    sim::control::deliverMessage(room, kPeer, tagged(rtc::message::kSeiTimestampTag, 99, "x"));
    sim::control::deliverSei(room, kPeer, tagged(rtc::message::kSeiTimestampTag, 99, "x"));
    deliverPeerMessage(room, kPeer, tagged(rtc::message::kStreamMessageTag, 6, std::string(3000, 'L')));
    deliverPeerMessage(room, kPeer, full);

    ASSERT_TRUE(events.log.waitFor("onStreamMessage " + std::to_string(kPeer) + " ok"));
    EXPECT_FALSE(events.log.find("onSeiTimestampArrived " + std::to_string(kPeer)).has_value());
    if (engineCase().overlongPeerMessagesDropped) {
        EXPECT_EQ(events.log.count("onStreamMessage " + std::to_string(kPeer)), 1U)
            << "the short and long are dropped";
        return;
    }
    ASSERT_EQ(events.log.count("onStreamMessage " + std::to_string(kPeer)), 2U) << "the short one is dropped";
    const std::vector<std::string> lines = events.log.lines();
    const auto longLine = std::find_if(lines.begin(), lines.end(), [](const std::string& line) {
        return line.find("LLL") != std::string::npos;
    });
    ASSERT_NE(longLine, lines.end());
    EXPECT_LE(longLine->size(), std::string("onStreamMessage 77 ").size() + rtc::message::kStreamDeliveryCut);
}

struct AutoTimestampCase {
    const char* name;
    bool enable;
    float frequency;
    bool result;
};

TEST_P(MessagesTest, AutomaticTimestampsAnswerTrueForAStartOrAStopAndRefuseBadFrequencies) {
    joinMainRoom();
    const AutoTimestampCase cases[] = {
        {"start", true, 5.0F, true},
        {"restart with the default", true, 0.0F, true},
        {"stop", false, 5.0F, true},
        {"above 1000 a second", true, 2000.0F, false},
        {"not a number", true, std::nanf(""), false},
        {"stop again", false, 1.0F, true},
    };
    for (const AutoTimestampCase& c : cases) {
        EXPECT_EQ(engine->enableAutoTimestamp(c.enable, c.frequency), c.result) << c.name;
    }
}

// The SEI timestamps that this engine has sent into `room` so far.
std::size_t timestampsSentInto(const std::string& room) {
    std::size_t sent = 0;
    for (const sim::control::Arrival& arrival : sim::control::arrivals(room)) {
        const bool tagged = arrival.bytes.size() >= rtc::message::kTagSize &&
                            std::equal(rtc::message::kSeiTimestampTag.begin(),
                                       rtc::message::kSeiTimestampTag.end(), arrival.bytes.begin());
        sent += arrival.engine != 0 && tagged ? 1U : 0U;
    }
    return sent;
}

TEST_P(MessagesTest, DisablingAutomaticTimestampsStopsThemWhateverTheFrequency) {
    VideoFrames frames;
    joinMainRoom();
    ASSERT_TRUE(engine->registerVideoFrameObserver(&frames));
    const std::unique_ptr<rtc::IRTCEngine, void (*)(rtc::IRTCEngine*)> unregister(
        engine, [](rtc::IRTCEngine* e) { e->registerVideoFrameObserver(nullptr); });
    ASSERT_TRUE(engine->setServerTimestamp(1'600'000'000'000ULL));
    const float stopFrequencies[] = {std::nanf(""), 2000.0F};
    for (const float stopFrequency : stopFrequencies) {
        SCOPED_TRACE(stopFrequency);
        const std::size_t before = timestampsSentInto(room);
        ASSERT_TRUE(engine->enableAutoTimestamp(true, 1000.0F));
        ASSERT_TRUE(waitUntil([&] { return timestampsSentInto(room) > before; }));
        EXPECT_TRUE(engine->enableAutoTimestamp(false, stopFrequency));
        const std::size_t stopped = timestampsSentInto(room);
        // Five camera frames are time enough for many ticks of a timer that runs 1000 times a second.
        const int captured = frames.captured.load();
        ASSERT_TRUE(waitUntil([&] { return frames.captured.load() >= captured + 5; }));
        EXPECT_EQ(timestampsSentInto(room), stopped);
    }
}

TEST_P(MessagesTest, AutomaticTimestampsCarryTheServerAlignedTime) {
    joinMainRoom();
    constexpr unsigned long long kServerTime = 1'600'000'000'000ULL;
    ASSERT_TRUE(engine->setServerTimestamp(kServerTime));
    ASSERT_TRUE(engine->enableAutoTimestamp(true, 20.0F));
    ASSERT_TRUE(events.log.waitFor("onSeiTimestampArrived " + std::to_string(kEchoUser) + " 16"));
    EXPECT_TRUE(engine->enableAutoTimestamp(false, 20.0F));
    EXPECT_FALSE(events.log.find("onError").has_value());
}

CORVANE_CONTRACT_SUITE(MessagesTest);

}  // namespace
}  // namespace corvane::contract
