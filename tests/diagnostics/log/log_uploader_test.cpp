/*
 * Drives the log uploader against a loopback HTTP server and checks what it posts, what it keeps
 * and how it stops. Text goes in through appendUploadLog, a pass (onTimer) posts compressed chunks
 * from the front of the buffer, and the server's reply decides whether a chunk is removed. The ids
 * and address have to be set before a pass can send. The address and file name first used outlive
 * later changes, so the fixture makes the uploader forget the address around each test.
 */
#include "diagnostics/log/log_uploader.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <atomic>
#include <chrono>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include "common/log.h"
#include "common/md5.h"
#include "common/periodic_timer_testing.h"
#include "common/settings.h"
#include "support/log_capture.h"
#include "support/log_fixture.h"
#include "support/loopback_server.h"

namespace {

using namespace std::chrono_literals;
using corvane::settings::Setting;
using corvane::test::LogCapture;
using corvane::test::LogLine;
using corvane::test::LoopbackServer;
using corvane::test::RecordedRequest;
using corvane::test::Reply;
using corvane::test::Tls;

constexpr const char* kConfirmation = "{\"stat\":1}\n";
constexpr const char* kClientConstant = "c0nstant13chr";
constexpr const char* kPostMethod = "LogUploader::PostData";

// Returns a marker text instead of failing, so a body that is corrupt or unpacks to more than
// kChunkSize bytes shows up as a mismatch in the caller's comparison.
std::string inflated(const std::string& body) {
    std::string out(LogUploader::kChunkSize, '\0');
    // Goes in as the room available and comes back as the number of bytes unpacked, which the
    // resize below relies on.
    uLongf length = static_cast<uLongf>(out.size());
    if (uncompress(reinterpret_cast<Bytef*>(out.data()), &length, reinterpret_cast<const Bytef*>(body.data()),
                   static_cast<uLong>(body.size())) != Z_OK) {
        return "<not one zlib stream of a chunk>";
    }
    out.resize(length);
    return out;
}

std::string md5Hex(const std::string& text) {
    Md5Digest digest;
    digest.compute(text.data(), static_cast<int>(text.size()));
    return digest.toHex();
}

// `length` bytes of numbered lines, so that a misplaced byte range shows.
std::string numberedText(std::size_t length) {
    std::string text;
    for (int i = 0; text.size() < length; ++i) {
        text += "line " + std::to_string(i) + "\n";
    }
    text.resize(length);
    return text;
}

// Runs `body` on a thread and tells whether it finished within a generous bound; a deadlock fails
// the test instead of hanging it.
bool finishes(std::function<void()> body) {
    // Without launch::async the library may defer the call, and wait_for would then report
    // "deferred" and never "ready".
    auto done = std::async(std::launch::async, std::move(body));
    return done.wait_for(20s) == std::future_status::ready;
}

// Picks the lines logged from the post method, so other log output does not disturb the counts,
// and checks on the way that each one is an error.
std::vector<std::string> errorMessages(const LogCapture& capture) {
    std::vector<std::string> messages;
    for (const LogLine& line : capture.linesOf(kPostMethod)) {
        EXPECT_EQ(line.level, "ERROR");
        messages.push_back(line.message);
    }
    return messages;
}

// The uploader against a loopback collector, its passes run by the test (no timer) unless a test
// starts one.
class LogUploaderTest : public corvane::test::LogTest {
  protected:
    void SetUp() override {
        LogTest::SetUp();
        LogUploader::forgetSplitAddressForTesting();
        corvane::settings::setForTesting(Setting::LogUploadConstant, kClientConstant);
        // With no host configured, an empty upload address leads nowhere, so a test cannot reach a
        // real collector by accident.
        corvane::settings::setForTesting(Setting::LogCollectorHost, "");
        server.respond(200, kConfirmation);
    }

    void TearDown() override {
        // Comes first so that no pass is running while the post function and the remembered
        // address are reset.
        destroyLogUploader();
        LogUploader::setPostForTesting({});
        LogUploader::forgetSplitAddressForTesting();
        LogTest::TearDown();
    }

    // Sets the ids before the text, so that a pass started by a timer finds both the user and the
    // address once there is something to send.
    void startFor(const std::string& address, const std::string& text) {
        setUploadLogIds("1234567", "myapp", address);
        appendUploadLog(text);
    }

    std::vector<std::string> postedChunks() const {
        std::vector<std::string> chunks;
        for (const RecordedRequest& request : server.requests()) {
            chunks.push_back(inflated(request.body));
        }
        return chunks;
    }

    // As a fixture member it is destroyed only after TearDown, so it outlives the uploader that
    // posts to it.
    LoopbackServer server;
};

class LogUploaderScheme : public LogUploaderTest, public testing::WithParamInterface<Tls> {
  protected:
    LoopbackServer secureOrPlain{GetParam()};
};

// The query part of the address is not sent: "/collect/here?ignored=1" arrives as "/collect/here".
TEST_P(LogUploaderScheme, PostsTheCompressedChunkWithItsNameAndSignature) {
    secureOrPlain.respond(200, kConfirmation);
    const std::string text = numberedText(5000);
    startFor(secureOrPlain.url("/collect/here?ignored=1"), text);
    LogUploader::getInstance()->onTimer();

    const std::vector<RecordedRequest> requests = secureOrPlain.requests();
    ASSERT_EQ(requests.size(), 1U);
    const RecordedRequest& request = requests[0];
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.target, "/collect/here");
    EXPECT_EQ(request.header("fn"), LogUploader::formatNow("%Y_%m_%d") + "_1234567_myapp_rtc.txt");
    // The signature covers the size of the compressed body, written in decimal and followed by the
    // client constant, not the content itself.
    EXPECT_EQ(request.header("tk"), md5Hex(std::to_string(request.body.size()) + kClientConstant));
    EXPECT_EQ(request.header("Content-Type"), "application/octet-stream");
    EXPECT_EQ(inflated(request.body), text);
    EXPECT_EQ(LogUploader::getInstance()->bufferedBytes(), 0U);
}

INSTANTIATE_TEST_SUITE_P(PlainAndTls, LogUploaderScheme, testing::Values(Tls::Off, Tls::On),
                         [](const auto& param) { return param.param == Tls::On ? "Tls" : "Plain"; });

// With chunks of 16384 bytes, 40000 bytes make two full chunks and 7232 bytes over. A short chunk
// goes out only as the first of a pass, which is why the remainder waits here while the 5000 bytes
// of the test above left at once.
TEST_F(LogUploaderTest, APassSendsFullChunksAndLeavesTheRemainderForTheNext) {
    const std::string text = numberedText(40000);
    startFor(server.url("/m"), text);
    LogUploader::getInstance()->onTimer();

    const std::size_t chunk = LogUploader::kChunkSize;
    EXPECT_EQ(postedChunks(), (std::vector<std::string>{text.substr(0, chunk), text.substr(chunk, chunk)}));
    EXPECT_EQ(LogUploader::getInstance()->bufferedBytes(), 7232U);

    LogUploader::getInstance()->onTimer();
    ASSERT_EQ(postedChunks().size(), 3U);
    EXPECT_EQ(postedChunks()[2], text.substr(2 * chunk));
    EXPECT_EQ(LogUploader::getInstance()->bufferedBytes(), 0U);
}

TEST_F(LogUploaderTest, NothingIsSentBeforeTheUserIsKnown) {
    setUploadLogIds("", "myapp", server.url("/m"));
    appendUploadLog("waiting\n");
    LogUploader::getInstance()->onTimer();

    EXPECT_EQ(server.connections(), 0U);
    // All 8 bytes of "waiting\n" are still held: text logged before the user is known is kept for
    // later, not dropped.
    EXPECT_EQ(LogUploader::getInstance()->bufferedBytes(), 8U);
}

TEST_F(LogUploaderTest, TheCapKeepsTheNewestFiveMebibytes) {
    const std::string line = numberedText(1000);
    for (std::size_t appended = 0; appended < 6 * 1024 * 1024; appended += line.size()) {
        appendUploadLog(line);
    }
    const std::size_t held = LogUploader::getInstance()->bufferedBytes();
    EXPECT_LE(held, std::size_t{0x500000});
    // Trimming 4096 bytes at a time can leave the buffer up to 4095 bytes below the cap, but no
    // further.
    EXPECT_GE(held, std::size_t{0x500000 - 4095});
}

// Every reply but the exact confirmation keeps the chunk; only a missing reply or a status other
// than 200 is logged, and that line joins the text waiting for upload.
TEST_F(LogUploaderTest, OnlyTheExactConfirmationRemovesTheChunk) {
    struct Case {
        const char* name;
        Reply reply;
        bool confirmed;
        const char* logged;  // what follows the address in the error line; null for none
    };
    const Case cases[] = {
        {"confirmation", Reply::with(200, kConfirmation), true, nullptr},
        {"without line feed", Reply::with(200, "{\"stat\":1}"), false, nullptr},
        {"other body", Reply::with(200, "{\"stat\":0}\n"), false, nullptr},
        {"server error", Reply::with(500, "busy"), false, " res:500 res body:busy"},
        {"no reply", Reply::close(), false, " res:-1 res body:"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture capture;
        LogUploader::forgetSplitAddressForTesting();
        const std::string address = server.url("/m");
        startFor(address, "one chunk\n");
        // Leaves only what the pass itself logs to be compared below.
        capture.clear();
        server.respondWith(c.reply);
        LogUploader::getInstance()->onTimer();

        std::vector<std::string> expected;
        if (c.logged != nullptr) {
            expected.push_back("LogUploader PostData error, url:" + address + c.logged);
        }
        const std::vector<std::string> logged = errorMessages(capture);
        EXPECT_EQ(logged, expected);
        // The buffer takes the error line with its prefix, so the full text counts here, not just
        // the message.
        const std::size_t lineBytes = logged.empty() ? 0 : capture.linesOf(kPostMethod)[0].text.size();
        // The chunk "one chunk\n" is 10 bytes: a wrong body leaves exactly 10, while a 500 leaves
        // 10 plus the length of the error line.
        EXPECT_EQ(LogUploader::getInstance()->bufferedBytes(), (c.confirmed ? 0 : 10) + lineBytes);
    }
}

// A failed post leaves a full chunk at the front, so the pass tries again until it has made three
// attempts. Text shorter than a chunk gets a single attempt, as the one error line per case in the
// test above shows.
TEST_F(LogUploaderTest, AnUnreachableCollectorGetsThreeAttemptsOnTheSameChunkPerPass) {
    LogCapture capture;
    const std::string text = numberedText(40000);
    startFor(server.url("/m"), text);
    server.respond(503, "down");
    LogUploader::getInstance()->onTimer();

    const std::string front = text.substr(0, LogUploader::kChunkSize);
    EXPECT_EQ(postedChunks(), std::vector<std::string>(3, front));
    EXPECT_EQ(errorMessages(capture).size(), 3U);

    server.respond(200, kConfirmation);
    LogUploader::getInstance()->onTimer();
    ASSERT_GT(postedChunks().size(), 3U);
    // Index 3 is the first post of the second pass. The error lines were appended behind the text,
    // so the front is unchanged.
    EXPECT_EQ(postedChunks()[3], front);
}

TEST_F(LogUploaderTest, AnAddressItCannotUseFailsAsNoReplyWithoutNamingTheHost) {
    struct Case {
        const char* name;
        std::string address;
        const char* shown;
    };
    // The second address carries the port of the live server, so an attempt to connect despite the
    // scheme would show in the connection count. A null `shown` means that the log names the
    // address as given.
    const Case cases[] = {
        {"built-in collector, no host configured", "", "built-in collector"},
        {"unknown scheme", "ftp://127.0.0.1:" + std::to_string(server.port()) + "/m", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture capture;
        // The address first used stays in force, so without this the second case would run with
        // that of the first.
        LogUploader::forgetSplitAddressForTesting();
        startFor(c.address, "text\n");
        capture.clear();
        LogUploader::getInstance()->onTimer();

        const std::string shown = c.shown != nullptr ? c.shown : c.address;
        EXPECT_EQ(errorMessages(capture),
                  std::vector<std::string>{"LogUploader PostData error, url:" + shown + " res:-1 res body:"});
    }
    EXPECT_EQ(server.connections(), 0U);
}

// Requests keep going to the first address under the first file name, while the error line names
// the address set last.
TEST_F(LogUploaderTest, TheFirstFileNameAndAddressStayInForce) {
    LoopbackServer later;
    startFor(server.url("/first"), "first\n");
    LogUploader::getInstance()->onTimer();
    ASSERT_EQ(server.requests().size(), 1U);
    const std::string fileName = server.requests()[0].header("fn");

    LogCapture capture;
    const std::string laterAddress = later.url("/later");
    setUploadLogIds("7654321", "otherapp", laterAddress);
    appendUploadLog("second\n");
    capture.clear();
    // A failure is needed here because only a failed post logs an address.
    server.respond(500);
    LogUploader::getInstance()->onTimer();

    ASSERT_EQ(server.requests().size(), 2U);
    EXPECT_EQ(server.requests()[1].target, "/first");
    EXPECT_EQ(server.requests()[1].header("fn"), fileName);
    EXPECT_EQ(later.connections(), 0U);
    EXPECT_EQ(
        errorMessages(capture),
        std::vector<std::string>{"LogUploader PostData error, url:" + laterAddress + " res:500 res body:"});
}

// The cap drops the front of a chunk while it is being posted: the confirmation removes only what
// is left of that chunk, never the text behind it.
TEST_F(LogUploaderTest, AConfirmedChunkTrimmedMeanwhileRemovesOnlyItsRest) {
    const std::size_t chunk = LogUploader::kChunkSize;
    const std::string unsent(10000, 'c');
    startFor("", std::string(chunk, 'a') + unsent);
    // Chunk, unsent text and flood together exceed the cap by exactly two trim steps, so the trim
    // takes those two steps from the chunk and leaves the buffer full.
    const std::size_t flood = 0x500000 - chunk - unsent.size() + 2 * UploadBuffer::kTrimStep;
    std::vector<std::string> posted;
    LogUploader::setPostForTesting([&](const std::string& sent) {
        posted.push_back(sent);
        // Floods on the first post only; another flood would trim again and upset the sizes
        // expected below.
        if (posted.size() == 1) {
            appendUploadLog(std::string(flood, 'b'));  // trims two steps off the chunk being posted
            return true;
        }
        // Refusing the later posts keeps their text in the buffer, so its size still shows what
        // the one confirmation removed.
        return false;
    });
    LogUploader::getInstance()->onTimer();

    EXPECT_EQ(LogUploader::getInstance()->bufferedBytes(), unsent.size() + flood);
    ASSERT_GE(posted.size(), 2U);
    // The second post starts with the first unsent byte: 10000 times 'c', then 6384 times 'b' to
    // fill the chunk.
    EXPECT_EQ(posted[1], unsent + std::string(chunk - unsent.size(), 'b'));
}

// Lets the timer run the passes, every 20 ms, so that destruction meets one on another thread. The
// stop limit of 60 s lies above the 20 s allowed by finishes(); with the usual 5 s, a stop that
// gave up would return in time and pass for a success.
class LogUploaderStopping : public LogUploaderTest {
  protected:
    void SetUp() override {
        LogUploaderTest::SetUp();
        corvane::timer::setStopLimitForTesting(60s);  // a stop that only gave up waiting fails the bound
        LogUploader::setIntervalForTesting(kShortIntervalMs);
    }
    void TearDown() override {
        // Destroys the uploader while the long stop limit still holds; the usual one is put back
        // afterwards.
        LogUploaderTest::TearDown();
        corvane::timer::setStopLimitForTesting(5s);
    }
    static constexpr int kShortIntervalMs = 20;
};

TEST_F(LogUploaderStopping, DestroyingCancelsAPostInFlight) {
    LogCapture capture;
    server.respondWith(Reply::hang());
    startFor(server.url("/m"), "text\n");
    // Makes sure that the post has reached the server, otherwise the uploader could be destroyed
    // before there is anything to cancel.
    ASSERT_TRUE(server.waitForRequests(1));

    EXPECT_TRUE(finishes(destroyLogUploader));
    EXPECT_FALSE(LogUploader::isRunning());
    // A post cancelled by the destruction is not reported as a failed upload.
    EXPECT_TRUE(errorMessages(capture).empty());
}

// A pass that logs while the uploader is being destroyed neither waits for the destruction nor
// starts the uploader again.
TEST_F(LogUploaderStopping, APassThatLogsDuringDestructionDoesNotDeadlock) {
    LogCapture capture;
    std::promise<void> posting;
    std::atomic<bool> entered{false};
    LogUploader::setPostForTesting([&](const std::string&) {
        // A promise can be fulfilled only once, and a second set_value would throw, so only the
        // first post signals.
        if (!entered.exchange(true)) {
            posting.set_value();
        }
        // Holds the pass until the destruction has begun, so the line below is logged in the
        // middle of it. This relies on isRunning turning false before the destruction waits for
        // the pass.
        while (LogUploader::isRunning()) {
            std::this_thread::yield();
        }
        LOG_ERROR << "failed while stopping";
        return false;
    });
    startFor(server.url("/m"), "text\n");
    ASSERT_EQ(posting.get_future().wait_for(20s), std::future_status::ready);

    EXPECT_TRUE(finishes(destroyLogUploader));
    EXPECT_TRUE(capture.waitFor([](const std::vector<LogLine>& lines) {
        return !lines.empty() && lines.back().message == "failed while stopping";
    }));
    // Logging would normally feed the uploader; still being stopped here shows that the late line
    // did not bring up a new one.
    EXPECT_FALSE(LogUploader::isRunning());
}

}  // namespace
