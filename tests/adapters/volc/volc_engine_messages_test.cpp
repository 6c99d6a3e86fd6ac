// SEI timestamps, stream messages and the automatic timestamps of the adapter of engine type 8: the
// bytes that reach the room, the vendor results each operation counts as success, and the timer.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "adapters/volc/volc_fixture.h"
#include "base/stream_message.h"

namespace corvane::test {
namespace {

// Builds the expected message: the tag's bytes, then timeMs as eight bytes with the highest first,
// whatever the byte order of the host. With the 16 bytes of a tag that makes 24 bytes in total.
std::vector<std::uint8_t> bytesOf(const rtc::message::Tag& tag, std::uint64_t timeMs) {
    std::vector<std::uint8_t> bytes(tag.begin(), tag.end());
    // The shift runs 56, 48, down to 0 and ends the loop at -8, so it has to be signed; an
    // unsigned counter would wrap round and never fall below zero.
    for (int shift = 56; shift >= 0; shift -= 8) {
        bytes.push_back(static_cast<std::uint8_t>(timeMs >> shift));
    }
    return bytes;
}

// Keeps the order in which the simulator lists the arrivals. Arrivals of user 9000 are left out,
// so the sizes the tests compare count the other senders' messages.
std::vector<std::vector<std::uint8_t>> seiInRoom(const std::string& room) {
    std::vector<std::vector<std::uint8_t>> messages;
    for (const auto& arrival : sim::control::arrivals(room)) {
        if (arrival.what == sim::control::Reached::Sei && arrival.user != 9000) {
            messages.push_back(arrival.bytes);
        }
    }
    return messages;
}

// Polls every millisecond and gives up after ten seconds, so a timer that never fires fails the
// test instead of hanging it. The condition is tested before the deadline, so one that already
// holds returns true without a sleep.
bool waitUntil(const std::function<bool()>& condition) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

class VolcEngineMessages : public VolcTest {
  protected:
    // A fatal assertion needs a function returning void, and its failure ends join() itself, not
    // the test that called it.
    void join() { ASSERT_TRUE(m_engine->joinRoom()); }
};

TEST_F(VolcEngineMessages, SeiTimestampIsTheTagAndTheBigEndianTimeOnTheMainStream) {
    join();
    // Eight different bytes, so a swapped or shortened time cannot compare equal: the message has
    // to end in 01 02 03 up to 08.
    constexpr std::uint64_t kTime = 0x0102030405060708ULL;
    EXPECT_TRUE(m_engine->sendSeiTimestamp(kTime));
    const auto sent = seiInRoom(kRoomId);
    ASSERT_EQ(sent.size(), 1U);
    EXPECT_EQ(sent[0], bytesOf(rtc::message::kSeiTimestampTag, kTime));
    const auto calls = vendorCalls("sendSEIMessage");
    ASSERT_EQ(calls.size(), 1U);
    // rfind with position 0 looks at the start of the text alone, which makes this a prefix test:
    // index has to be the first argument.
    EXPECT_EQ(calls[0].args.rfind("index=0, ", 0), 0U) << calls[0].args;
    EXPECT_NE(calls[0].args.find(", repeat=0"), std::string::npos) << calls[0].args;
}

// 1000 bytes is the longest payload accepted, and behind the 24-byte header it fills 1024 bytes
// exactly. An empty payload still sends its header, hence the result 24, while 1001 bytes are
// refused with -114 before anything reaches the room.
TEST_F(VolcEngineMessages, StreamMessagesCarryTheirPayloadBehindTheHeader) {
    join();
    const std::string payload(1000, 'p');
    EXPECT_GT(m_engine->sendStreamMessage(payload.data(), 1000, 7), 0);
    EXPECT_EQ(m_engine->sendStreamMessage("", 0, 8), 24) << "the vendor answers the bytes it sent";
    EXPECT_EQ(m_engine->sendStreamMessage(payload.data(), 1001, 9), -114);
    const auto sent = seiInRoom(kRoomId);
    ASSERT_EQ(sent.size(), 2U) << "the refused message reaches nobody";
    ASSERT_EQ(sent[0].size(), 1024U);
    EXPECT_EQ(std::vector<std::uint8_t>(sent[0].begin(), sent[0].begin() + 24),
              bytesOf(rtc::message::kStreamMessageTag, 7));
    EXPECT_EQ(std::string(sent[0].begin() + 24, sent[0].end()), payload);
    EXPECT_EQ(sent[1], bytesOf(rtc::message::kStreamMessageTag, 8));
}

TEST_F(VolcEngineMessages, LoggedPayloadsStopAtTheirLength) {
    const char bytes[] = {'a', 'b', 'c', 'd'};  // not terminated
    // Length 3 of a four-byte array without a terminator: the log has to end at "abc", so neither
    // 'd' nor the memory behind it may be read as text. No room is joined, as the line is logged
    // regardless.
    m_engine->sendStreamMessage(bytes, 3, 5);
    EXPECT_EQ(messagesOf("sendStreamMessage").front(), "INFO timestamp = 5, length = 3, data = abc");
}

// The same vendor result means different things to the two operations. The SEI timestamp counts 0
// and -3 as failures and 24 as success; the stream message hands the number back unchanged and
// warns for -3 but not for 0.
TEST_F(VolcEngineMessages, EachOperationReadsTheVendorsResultItsOwnWay) {
    join();
    struct Row {
        int forced;
        bool seiSent;
        bool streamWarned;
    };
    for (const Row& row : {Row{0, false, false}, Row{-3, false, true}, Row{24, true, false}}) {
        LogCapture::clear();
        sim::control::force("sendSEIMessage", row.forced);
        EXPECT_EQ(m_engine->sendSeiTimestamp(1), row.seiSent) << row.forced;
        sim::control::force("sendSEIMessage", row.forced);
        EXPECT_EQ(m_engine->sendStreamMessage("x", 1, 1), row.forced);
        const auto lines = messagesOf("sendStreamMessage");
        // The empty test has to come first, because back() on an empty vector is undefined. Only
        // the last line is compared, and the clear at the top of the loop keeps an earlier row's
        // warning out of it.
        const bool warned = !lines.empty() && lines.back() == "WARN send custom SEI Message failed, ret = " +
                                                                  std::to_string(row.forced);
        EXPECT_EQ(warned, row.streamWarned) << row.forced;
    }
}

TEST_F(VolcEngineMessages, WithoutTheVideoEngineNothingIsSent) {
    makeEngine();
    EXPECT_FALSE(m_engine->sendSeiTimestamp(1));
    EXPECT_EQ(m_engine->sendStreamMessage("x", 1, 1), -1);
    // The length is checked before the engine: 1001 bytes give -114 here too, where a payload of
    // valid length gives -1.
    EXPECT_EQ(m_engine->sendStreamMessage("x", 1001, 1), -114);
    EXPECT_FALSE(m_engine->enableAutoTimestamp(true, 3));
    EXPECT_FALSE(m_engine->enableAutoTimestamp(false, 3));
    EXPECT_TRUE(sim::control::calls().empty());
}

// The interval is 1000 divided by the frequency, cut to whole milliseconds: 30 gives 33, 0.5 gives
// 2000, and 1001 gives 0, which is refused. Zero, negative and tiny frequencies fall back to 333,
// so 0.00001 does not become an interval of 100,000,000 ms.
TEST_F(VolcEngineMessages, TheFrequencyGivesTheIntervalAndOnesWithoutAWholeMillisecondAreRefused) {
    struct Row {
        float frequency;
        // Empty means that the start is refused.
        std::optional<int> interval;
    };
    const std::vector<Row> rows{
        {0.0F, 333},
        {-5.0F, 333},
        {0.00001F, 333},
        {0.5F, 2000},
        {30.0F, 33},
        {1000.0F, 1},
        {1001.0F, {}},
        {std::numeric_limits<float>::quiet_NaN(), {}},
        {std::numeric_limits<float>::infinity(), {}},
    };
    for (const Row& row : rows) {
        LogCapture::clear();
        EXPECT_EQ(m_engine->enableAutoTimestamp(true, row.frequency), row.interval.has_value())
            << row.frequency;
        const auto lines = messagesOf("enableAutoTimestamp");
        ASSERT_FALSE(lines.empty());
        const std::string expected = row.interval ? "INFO enable:1, interval:" + std::to_string(*row.interval)
                                                  : "WARN sei interval time is error:0";
        EXPECT_EQ(lines.back(), expected) << row.frequency;
        // This also runs after a refused start, when no timer was started, and has to succeed all
        // the same. For 1001 the logged interval is then 0.
        EXPECT_TRUE(m_engine->enableAutoTimestamp(false, row.frequency)) << "a stop always succeeds";
        EXPECT_EQ(messagesOf("enableAutoTimestamp").back(),
                  "INFO enable:0, interval:" + std::to_string(row.interval.value_or(0)))
            << "a stop shows the interval of its own frequency";
    }
}

TEST_F(VolcEngineMessages, TicksWithoutTheServerTimeTellTheApplicationOnce) {
    // The server time has not been set, so a tick has nothing to send and reports the error
    // instead. At 1000 a second the ticks come every millisecond, which gives a repeated report
    // the chance to show.
    ASSERT_TRUE(m_engine->enableAutoTimestamp(true, 1000));
    const auto error = m_events.waitFor("onError");
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->args, "code=16, message=Get server time failed");
    ASSERT_TRUE(m_engine->enableAutoTimestamp(false, 1000));
    std::size_t errors = 0;
    for (const auto& event : m_events.events()) {
        errors += event.name == "onError" ? 1U : 0U;
    }
    EXPECT_EQ(errors, 1U) << "at most one report in ten seconds";
    EXPECT_TRUE(vendorCalls("sendSEIMessage").empty());
}

TEST_F(VolcEngineMessages, TicksSendTheServersClockOnceItIsKnown) {
    join();
    // Set before the timer starts, so that the first tick already has a time to send.
    ASSERT_TRUE(m_engine->setServerTimestamp(1'000'000'000'000ULL));
    ASSERT_TRUE(m_engine->enableAutoTimestamp(true, 1000));
    ASSERT_TRUE(waitUntil([] { return seiInRoom(kRoomId).size() >= 2; }));
    ASSERT_TRUE(m_engine->enableAutoTimestamp(false, 0));
    const auto first = seiInRoom(kRoomId).front();
    ASSERT_EQ(first.size(), 24U);
    std::uint64_t sentTime = 0;
    // Reads back what follows the 16-byte tag, highest byte first, the reverse of bytesOf.
    for (std::size_t i = 16; i < 24; ++i) {
        sentTime = (sentTime << 8) | first[i];
    }
    EXPECT_GE(sentTime, 1'000'000'000'000ULL);
    // The time set above lies years behind the present, so a tick that sent the local wall clock
    // would land far beyond this one-minute window.
    EXPECT_LT(sentTime, 1'000'000'000'000ULL + 60'000) << "the server's clock, not the local one";
}

// Calls the engine back from inside its own onError, as an application may.
class ReenteringHandler : public RecordingEventHandler {
  public:
    explicit ReenteringHandler(rtc::VolcRtcEngine& engine) : m_engine(engine) {}
    void onError(rtc::RTC_RET_CODE code, const char* message) override {
        m_engine.enableAutoTimestamp(false, 0);
        m_engine.leaveRoom();
        // Recorded last, so a waitFor("onError") that succeeds also proves that both calls into
        // the engine have returned.
        RecordingEventHandler::onError(code, message);
    }

  private:
    rtc::VolcRtcEngine& m_engine;
};

TEST_F(VolcEngineMessages, SwitchingOrLeavingFromInsideOnErrorDoesNotDeadlock) {
    ReenteringHandler handler(*m_engine);
    m_engine->registerEventHandler(&handler);
    join();
    // Without a server time the first tick raises onError, and the handler then stops the very
    // timer that is calling it and leaves the room. A lock held across the callback would block
    // there, and the wait below would find no event.
    ASSERT_TRUE(m_engine->enableAutoTimestamp(true, 1000));
    EXPECT_TRUE(handler.waitFor("onError").has_value());
    // The handler is local and dies with the test body, while the engine belongs to the fixture
    // and lives on, so the registration must move back first.
    m_engine->registerEventHandler(&m_events);
    EXPECT_TRUE(m_engine->enableAutoTimestamp(true, 500))
        << "a new timer after the leave removed the old one";
    EXPECT_TRUE(m_engine->enableAutoTimestamp(false, 500));
}

}  // namespace
}  // namespace corvane::test
