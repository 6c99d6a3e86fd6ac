// In-band messages of the adapter of engine type 7: SEI timestamps and stream messages on the main
// room's data stream, the automatic timestamps and their reports, and peers' timestamps.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstring>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "adapters/ttt/ttt_fixture.h"
#include "base/stream_message.h"

namespace corvane::test {
namespace {

using Bytes = std::vector<std::uint8_t>;

// An upper bound for waits on other threads. A passing test goes on as soon as its condition
// holds, so a generous value costs time only on failure.
constexpr auto kPatience = std::chrono::seconds(10);
// Read as Unix milliseconds this lies beyond the year 2100, so a timestamp taken from the
// machine's own clock could not reach it.
constexpr std::uint64_t kServerTime = 5'000'000'000'000ULL;

// The events of in-band messages, as "sei <uid> <time>", "message <uid> <text>", "error <code> <text>".
class MessageEvents : public rtc::IRTCEngineEventHandler {
  public:
    // The event is recorded before the hook runs, and add() has released the lock by then. The
    // hook may therefore call the engine, and further events may be recorded, without a deadlock.
    void onError(rtc::RTC_RET_CODE code, const char* message) override {
        add("error " + std::to_string(static_cast<int>(code)) + " " + message);
        if (onErrorCall) {
            onErrorCall();
        }
    }
    void onSeiTimestampArrived(unsigned int uid, unsigned long long timestamp) override {
        add("sei " + std::to_string(uid) + " " + std::to_string(timestamp));
    }
    // The text is built from the given length, so the data needs no terminating zero.
    void onStreamMessage(unsigned int uid, const char* data, unsigned int length) override {
        add("message " + std::to_string(uid) + " " + std::string(data, length));
    }

    // Returns a copy, because events may still be added on other threads while the test reads.
    std::vector<std::string> seen() const {
        std::lock_guard lock(m_mutex);
        return m_seen;
    }
    // The condition is checked before the first wait, so an event that came earlier counts as
    // well. Only the start of the event is compared: "sei 5" would also accept "sei 50".
    bool waitFor(const std::string& prefix) const {
        std::unique_lock lock(m_mutex);
        return m_changed.wait_for(lock, kPatience, [&] {
            for (const std::string& event : m_seen) {
                if (event.rfind(prefix, 0) == 0) {
                    return true;
                }
            }
            return false;
        });
    }

    // Called on the event's thread after it was recorded; set before the events begin.
    std::function<void()> onErrorCall;

  private:
    // The lock ends with the inner block, so a woken waiter does not at once block on a mutex
    // still held here.
    void add(std::string event) {
        {
            std::lock_guard lock(m_mutex);
            m_seen.push_back(std::move(event));
        }
        m_changed.notify_all();
    }

    mutable std::mutex m_mutex;
    mutable std::condition_variable m_changed;
    std::vector<std::string> m_seen;
};

// A size other than the header's cuts the message short or fills it up with zero bytes, which
// gives the tests messages of a wrong length.
Bytes seiMessage(std::uint64_t timeMs, std::size_t size = rtc::message::kHeaderSize) {
    const auto header = rtc::message::seiTimestampMessage(timeMs);
    Bytes bytes(header.begin(), header.end());
    bytes.resize(size);
    return bytes;
}

// What this adapter sent into `room`, in order.
std::vector<sim::control::Arrival> sentInto(const std::string& room) {
    std::vector<sim::control::Arrival> arrivals = sim::control::arrivals(room);
    std::erase_if(arrivals,
                  [](const auto& a) { return a.what != sim::control::Reached::Message || a.engine == 0; });
    return arrivals;
}

// The condition is tried at least once, and again about every millisecond until kPatience has
// passed. It is called without a lock, so whatever it reads must be synchronised by itself.
bool waitUntil(const std::function<bool()>& condition) {
    const auto deadline = std::chrono::steady_clock::now() + kPatience;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

class TTTMessages : public TTTTest {
  protected:
    void SetUp() override {
        TTTTest::SetUp();
        initEngine();
        m_engine->registerEventHandler(&m_events);
    }
    // The handler is a member of this class and the engine one of the base, so by C++ rules the
    // handler would be destroyed first. Without the reset the engine could still call a handler
    // that is gone.
    void TearDown() override {
        m_engine.reset();  // before the handler goes
        TTTTest::TearDown();
    }

    // Hands the bytes over on the test's own thread, which is why the resulting event can be
    // checked without waiting.
    void deliver(std::int64_t uid, const Bytes& bytes) {
        m_engine->onSeiTimestampMessage(uid, 0, reinterpret_cast<const char*>(bytes.data()),
                                        static_cast<unsigned>(bytes.size()));
    }

    MessageEvents m_events;
};

TEST_F(TTTMessages, AnSeiTimestampIsTheBareHeaderOnTheRoomsDataStream) {
    // Before the join there is no data stream, so the send fails in the adapter and the vendor is
    // not called.
    EXPECT_FALSE(m_engine->sendSeiTimestamp(5));
    EXPECT_EQ(messagesOf("sendSeiTimestamp").at(0), "WARN create data stream failed, m_seiStreamId = -1");
    EXPECT_TRUE(vendorCalls("sendStreamMessage").empty());

    ASSERT_TRUE(m_engine->joinRoom());
    constexpr std::uint64_t kTime = 0x0102030405060708;
    EXPECT_TRUE(m_engine->sendSeiTimestamp(kTime));
    const auto sent = sentInto(kRoomId);
    ASSERT_EQ(sent.size(), 1U);
    EXPECT_EQ(sent[0].bytes, seiMessage(kTime));
    sim::control::force("sendStreamMessage", -3);
    EXPECT_FALSE(m_engine->sendSeiTimestamp(kTime));
}

TEST_F(TTTMessages, OneSeiSendInFiftyIsLogged) {
    ASSERT_TRUE(m_engine->joinRoom());
    // Among fifty consecutive counts exactly one is the fiftieth, wherever earlier tests left the
    // count. With 49 sends it could be none, with 51 it could be two.
    for (int i = 0; i < 50; ++i) {
        ASSERT_TRUE(m_engine->sendSeiTimestamp(1000));
    }
    // The count belongs to the process, so whichever of the fifty it lets through.
    EXPECT_EQ(messagesOf("sendSeiTimestamp").size(), 1U);
}

TEST_F(TTTMessages, AStreamMessageCarriesItsTimeAndPayloadUpToTheLimit) {
    ASSERT_TRUE(m_engine->joinRoom());
    const std::string payload(1000, 'x');
    EXPECT_EQ(m_engine->sendStreamMessage(payload.data(), 1000, 77), 0);
    // The limit is on the payload alone: 1000 bytes pass and 1001 are refused with -114, a code
    // distinct from the -1 for null data.
    EXPECT_EQ(m_engine->sendStreamMessage(payload.data(), 1001, 77), -114);
    EXPECT_EQ(m_engine->sendStreamMessage(nullptr, 3, 1), -1);
    // No zero ends the array, so a log line that read past the given length 2 would show more than
    // "ab".
    const char unterminated[] = {'a', 'b', 'c', 'd'};
    EXPECT_EQ(m_engine->sendStreamMessage(unterminated, 2, 1), 0);

    const auto sent = sentInto(kRoomId);
    ASSERT_EQ(sent.size(), 2U);
    Bytes expected(rtc::message::kStreamMessageTag.begin(), rtc::message::kStreamMessageTag.end());
    // The time follows the tag as eight bytes, highest first, so 77 sits in the last of them.
    const Bytes time = {0, 0, 0, 0, 0, 0, 0, 77};
    expected.insert(expected.end(), time.begin(), time.end());
    expected.insert(expected.end(), payload.begin(), payload.end());
    EXPECT_EQ(sent[0].bytes, expected);
    const std::vector<std::string> lines = messagesOf("sendStreamMessage");
    // Three lines come from the full payload, the null data and the two characters; only the last
    // and the first of these reach the room.
    ASSERT_EQ(lines.size(), 3U) << "the refused length writes no line";
    EXPECT_EQ(lines.back(), "INFO irc=ab");
}

TEST_F(TTTMessages, APeersSeiTimestampMustBeExactlyOneHeaderAndNamesItsUserByTheLowBits) {
    deliver(7, seiMessage(99, rtc::message::kHeaderSize - 1));
    deliver(7, seiMessage(99, rtc::message::kHeaderSize + 1));
    Bytes foreign = seiMessage(99);
    // The length stays right and one tag byte changes, so only the comparison of the tag can
    // reject this message.
    foreign[0] ^= 0xff;
    deliver(7, foreign);
    m_engine->onSeiTimestampMessage(7, 0, nullptr, 24);
    unsigned long long now = 0;
    // A refused message must not set the current timestamp either, so there is still none to
    // return.
    EXPECT_FALSE(m_engine->getCurSeiTimestamp(now));
    EXPECT_TRUE(m_events.seen().empty());

    // The id is 4294967301; its low 32 bits are 5, and that is the user the event names.
    deliver((std::int64_t{1} << 32) + 5, seiMessage(1234));
    EXPECT_EQ(m_events.seen(), std::vector<std::string>{"sei 5 1234"});
    EXPECT_TRUE(m_engine->getCurSeiTimestamp(now));
    EXPECT_GE(now, 1234U);
}

TEST_F(TTTMessages, AutoTimestampsAnswerTrueAfterAStartOrAStopAndRefuseFrequenciesWithoutAWholeMillisecond) {
    // 1000 / 1000.5 is just under one millisecond and becomes 0 as a whole number, the 0 in the
    // log line. A start refused for its frequency must not open a data stream.
    EXPECT_FALSE(m_engine->enableAutoTimestamp(true, 1000.5F));
    EXPECT_FALSE(m_engine->enableAutoTimestamp(true, std::nanf("")));
    EXPECT_TRUE(vendorCalls("createDataStream").empty());
    EXPECT_EQ(messagesOf("enableAutoTimestamp").at(0), "WARN sei interval time is error:0");

    // Before any join the timer opens a data stream of its own.
    EXPECT_TRUE(m_engine->enableAutoTimestamp(true, 0.0F));
    EXPECT_EQ(vendorCalls("createDataStream").size(), 1U);
    EXPECT_EQ(messagesOf("enableAutoTimestamp").back(), "INFO enable:1, interval:333");
    // A stop does not look at the frequency, so even NaN is accepted.
    EXPECT_TRUE(m_engine->enableAutoTimestamp(false, std::nanf("")));
    EXPECT_TRUE(m_engine->enableAutoTimestamp(true, 3.0F));
    EXPECT_EQ(vendorCalls("createDataStream").size(), 1U) << "the stream is kept";
}

TEST_F(TTTMessages, AutoTimestampsFailWhenTheVendorGivesNoDataStream) {
    sim::control::force("createDataStream", -3);
    EXPECT_FALSE(m_engine->enableAutoTimestamp(true, 5.0F));
    EXPECT_EQ(messagesOf("enableAutoTimestamp").back(), "WARN create data stream failed, ret:-3");
}

TEST_F(TTTMessages, AutoTimestampsSendTheServerClock) {
    // Has to come before the start: without a server time the ticks report an error, as the next
    // test shows.
    ASSERT_TRUE(m_engine->setServerTimestamp(kServerTime));
    ASSERT_TRUE(m_engine->joinRoom());
    ASSERT_TRUE(m_engine->enableAutoTimestamp(true, 1000.0F));
    ASSERT_TRUE(waitUntil([] { return !sentInto(kRoomId).empty(); }));
    EXPECT_TRUE(m_engine->enableAutoTimestamp(false, 1000.0F));
    const auto sent = sentInto(kRoomId);
    std::uint64_t wire = 0;
    // Copied out because the time begins right after the tag, where it need not be aligned for a
    // 64-bit read. It is in network byte order and is converted before the comparison.
    std::memcpy(&wire, sent[0].bytes.data() + rtc::message::kTagSize, sizeof wire);
    EXPECT_GE(rtc::networkToHost64(wire), kServerTime);
    EXPECT_EQ(sent[0].bytes.size(), rtc::message::kHeaderSize);
}

TEST_F(TTTMessages, WithoutServerTimeTheApplicationHearsOfItAndMayLeaveFromInsideItsOnError) {
    ASSERT_TRUE(m_engine->joinRoom());
    std::atomic<bool> handled{false};
    // Set before the timer starts, since the hook is read on the timer's thread without a lock.
    // Restarting and leaving both have to stop a timer whose tick is still running; if they waited
    // for that tick to end, they would wait for themselves.
    m_events.onErrorCall = [&] {
        // Both from inside the timer's own tick.
        m_engine->enableAutoTimestamp(true, 500.0F);
        m_engine->leaveRoom();
        handled = true;
    };
    ASSERT_TRUE(m_engine->enableAutoTimestamp(true, 1000.0F));
    ASSERT_TRUE(m_events.waitFor("error 16 Get server time failed"));
    // The event is recorded before the hook is called, so seeing it does not mean that the hook
    // has finished; the flag does.
    ASSERT_TRUE(waitUntil([&] { return handled.load(); }));
    EXPECT_EQ(vendorCalls("leaveChannel").size(), 1U);
}

TEST_F(TTTMessages, LeavingStopsTheTimestampsBeforeTheStreamGoes) {
    // With a server time set, the ticks have no reason of their own to report an error, so an
    // error event at the end would point to the leave.
    ASSERT_TRUE(m_engine->setServerTimestamp(kServerTime));
    ASSERT_TRUE(m_engine->joinRoom());
    ASSERT_TRUE(m_engine->enableAutoTimestamp(true, 1000.0F));
    // Three messages show that the timer is in full run when the room is left.
    ASSERT_TRUE(waitUntil([] { return sentInto(kRoomId).size() >= 3; }));
    ASSERT_TRUE(m_engine->leaveRoom());

    // From here on, with leaveRoom() returned, the number must not grow.
    const std::size_t sentBeforeLeave = sentInto(kRoomId).size();
    // A tick after the leave would find no stream and report a failure that did not happen.
    for (const std::string& line : messagesOf("sendSeiTimestamp")) {
        EXPECT_EQ(line.rfind("WARN", 0), std::string::npos) << line;
    }
    for (const std::string& event : m_events.seen()) {
        EXPECT_EQ(event.rfind("error", 0), std::string::npos) << event;
    }
    EXPECT_EQ(sentInto(kRoomId).size(), sentBeforeLeave);
}

}  // namespace
}  // namespace corvane::test
