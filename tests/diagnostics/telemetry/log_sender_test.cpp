#include "diagnostics/telemetry/log_sender.h"

#include <gtest/gtest.h>

#include <atomic>
#include <optional>
#include <string>
#include <vector>

#include "common/settings.h"
#include "diagnostics/telemetry/inflate.h"
#include "diagnostics/telemetry/report_ids.h"
#include "support/log_capture.h"
#include "support/log_fixture.h"
#include "support/loopback_server.h"

namespace {

using corvane::test::LogCapture;
using corvane::test::LogLine;
using corvane::test::LoopbackServer;
using corvane::test::Reply;
using rtc::logReport::LogSender;

constexpr const char* kSenderPostZip = "rtc::logReport::LogSender::post_zip";

struct Call {
    int status;
    std::string body;
};

class LogSenderTest : public corvane::test::LogTest {
  protected:
    void SetUp() override {
        LogTest::SetUp();
        m_log.emplace();
        rtc::logReport::setReportIds("app-1", 42);
        m_sender.setClockForTesting([this] { return m_nowMs.load(); });
    }
    void TearDown() override {
        m_log.reset();
        LogSender::setBuiltInCollectorForTesting("");
        rtc::logReport::setReportIds("", 0);
        LogTest::TearDown();
    }

    std::vector<std::string> messagesOf(const char* method) const {
        std::vector<std::string> messages;
        for (const LogLine& line : m_log->linesOf(method)) {
            messages.push_back(line.level + " " + line.message);
        }
        return messages;
    }

    std::optional<LogCapture> m_log;
    LoopbackServer m_collector;
    std::atomic<std::uint64_t> m_nowMs{1'700'000'000'000};
    LogSender m_sender{nullptr};
};

TEST_F(LogSenderTest, PostsTheBatchAsAZlibStreamWithTheCollectorsHeaders) {
    m_sender.setCollectorUrl(m_collector.url("/stream.gif?dropped=1"));
    ASSERT_TRUE(m_sender.post_zip(R"([{"pri":350}])"));
    ASSERT_EQ(m_collector.requests().size(), 1U);
    const auto request = m_collector.requests()[0];
    EXPECT_EQ(request.requestLine, "POST /stream.gif HTTP/1.1");
    EXPECT_EQ(request.header("Content-Encoding"), "gzip");
    EXPECT_EQ(request.header("localtimestamp"), "1700000000000");
    EXPECT_EQ(request.header("projectid"), "7");
    EXPECT_EQ(request.header("app"), "app-1");
    EXPECT_EQ(request.header("plan"), "42");
    EXPECT_EQ(request.header("logversion"), "1.7.8");
    EXPECT_EQ(request.header("Content-Type"), "application/octet-stream");
    EXPECT_EQ(static_cast<unsigned char>(request.body.at(0)), 0x78) << "zlib framing, not a gzip member";
    EXPECT_EQ(corvane::test::inflateZlib(request.body), R"([{"pri":350}])");
    EXPECT_EQ(messagesOf(kSenderPostZip),
              std::vector<std::string>{"INFO LogReport zip send success!-------"});
}

TEST_F(LogSenderTest, AnyReplyWithStatus200IsSuccess) {
    m_collector.respond(200, R"({"error":"ignored"})");
    m_sender.setCollectorUrl(m_collector.url("/stream.gif"));
    EXPECT_TRUE(m_sender.post_zip("[]"));
}

TEST_F(LogSenderTest, ThreeRefusalsFailTheBatchAndTheFinalWarningComesOncePer15Seconds) {
    m_collector.respond(500, "busy");
    m_sender.setCollectorUrl(m_collector.url("/stream.gif"));
    EXPECT_FALSE(m_sender.post_zip("[]"));  // the first call sets the warning time
    EXPECT_EQ(m_collector.requests().size(), 3U);
    const std::vector<std::string> retries = {
        "WARN LogReport zip send try agin!  HTTP status: 500, response body: busy, retry count: 1",
        "WARN LogReport zip send try agin!  HTTP status: 500, response body: busy, retry count: 2",
        "WARN LogReport zip send try agin!  HTTP status: 500, response body: busy, retry count: 3"};
    EXPECT_EQ(messagesOf(kSenderPostZip), retries) << "no final warning on the first call";

    const struct {
        std::uint64_t advanceMs;
        bool warns;
    } steps[] = {{14'999, false}, {15'000, true}, {14'999, false}, {15'000, true}};
    const std::uint64_t start = m_nowMs;
    std::uint64_t lastWarning = start;
    for (const auto& step : steps) {
        m_log->clear();
        m_nowMs = lastWarning + step.advanceMs;
        EXPECT_FALSE(m_sender.post_zip("[]"));
        const auto messages = messagesOf(kSenderPostZip);
        const bool warned =
            messages.size() == 4 && messages.back() == "WARN LogReport zip send failed!-------";
        EXPECT_EQ(warned, step.warns) << "after " << step.advanceMs << " ms";
        if (warned) {
            lastWarning = m_nowMs;
            // The retry and the final warning are statements of their own, each with its line.
            const auto lines = m_log->linesOf(kSenderPostZip);
            EXPECT_NE(lines.front().sourceLine, lines.back().sourceLine);
        }
    }
}

TEST_F(LogSenderTest, AnEmptyCollectorAddressGoesToTheBuiltInCollector) {
    LoopbackServer builtIn{corvane::test::Tls::On};
    LogSender::setBuiltInCollectorForTesting(builtIn.url("/stream.gif"));
    EXPECT_TRUE(m_sender.post_zip("[]"));
    EXPECT_EQ(builtIn.requests().size(), 1U);
    EXPECT_EQ(messagesOf(kSenderPostZip),
              (std::vector<std::string>{"WARN server_url is empty!-------",
                                        "INFO LogReport zip send success!-------"}));
}

TEST_F(LogSenderTest, TheRealBuiltInCollectorIsTlsOnPort443AndAnEmptyHostFailsAtOnce) {
    EXPECT_EQ(rtc::logReport::builtInCollectorUrl(), "https://:443/stream.gif");
    EXPECT_FALSE(m_sender.post_zip("[]"));
    EXPECT_EQ(messagesOf(kSenderPostZip).at(5),
              "WARN LogReport zip send try agin! Request failed (res is null), server: built-in collector, "
              "retry count: 3");
}

TEST_F(LogSenderTest, FailureLinesNeverShowABuiltInServiceHost) {
    using corvane::settings::Setting;
    m_collector.respond(500, "no");
    const std::string authority = "127.0.0.1:" + std::to_string(m_collector.port());
    for (const Setting service : {Setting::TelemetryHost, Setting::AuthServiceHost}) {
        m_log->clear();
        corvane::settings::setForTesting(service, authority);
        EXPECT_FALSE(
            m_sender.fullPost("", "http://" + authority + "/live-auth/api/logauth", 1, 0, {}, nullptr));
        EXPECT_FALSE(m_sender.fullGet("http://" + authority + "/t", 1, 0, nullptr));
        corvane::settings::setForTesting(service, "");
        const std::vector<std::string> lines = {
            "ERROR fullPost Post error, url:built-in address res:500 res body:no, request_content:null",
            "ERROR fullGet Get error, url:built-in address res:500 res body:no"};
        std::vector<std::string> shown = messagesOf("rtc::logReport::LogSender::fullPost");
        const std::vector<std::string> gets = messagesOf("rtc::logReport::LogSender::fullGet");
        shown.insert(shown.end(), gets.begin(), gets.end());
        EXPECT_EQ(shown, lines);
    }
    // Another host on the same machine is shown as it is.
    m_log->clear();
    corvane::settings::setForTesting(Setting::AuthServiceHost, "127.0.0.10");
    EXPECT_FALSE(m_sender.fullGet(m_collector.url("/t"), 1, 0, nullptr));
    corvane::settings::setForTesting(Setting::AuthServiceHost, "");
    EXPECT_EQ(messagesOf("rtc::logReport::LogSender::fullGet"),
              std::vector<std::string>{"ERROR fullGet Get error, url:" + m_collector.url("/t") +
                                       " res:500 res body:no"});
}

TEST_F(LogSenderTest, FullPostSendsJsonWithAuthorizationOnlyWhenGiven) {
    m_collector.respond(200, "reply");
    for (const std::string authorization : {"Bearer abc", ""}) {
        std::vector<Call> calls;
        EXPECT_TRUE(m_sender.fullPost(authorization, m_collector.url("/auth?q=1"), 3, 3000, {{"k", "v"}},
                                      [&](int status, const std::string& body) {
                                          calls.push_back({status, body});
                                      }));
        const auto request = m_collector.requests().back();
        EXPECT_EQ(request.requestLine, "POST /auth HTTP/1.1");
        EXPECT_EQ(request.header("Content-Type"), "application/json; charset=utf-8");
        EXPECT_EQ(request.body, R"({"k":"v"})");
        EXPECT_EQ(request.headerCount("Authorization"), authorization.empty() ? 0U : 1U);
        EXPECT_EQ(request.header("Authorization"), authorization);
        ASSERT_EQ(calls.size(), 1U);
        EXPECT_EQ(calls[0].status, 200);
        EXPECT_EQ(calls[0].body, "reply");
    }
}

TEST_F(LogSenderTest, FullPostReportsTheLastFailureToTheCallbackBeforeItsLastLine) {
    m_collector.respond(503, "down");
    const std::string url = m_collector.url("/auth");
    std::size_t linesAtCallback = 0;
    std::vector<Call> calls;
    EXPECT_FALSE(m_sender.fullPost("", url, 3, 3000, {{"a", 1}}, [&](int status, const std::string& body) {
        calls.push_back({status, body});
        linesAtCallback = messagesOf("rtc::logReport::LogSender::fullPost").size();
    }));
    ASSERT_EQ(calls.size(), 1U);
    EXPECT_EQ(calls[0].status, -1);
    EXPECT_EQ(calls[0].body, "");
    EXPECT_EQ(linesAtCallback, 2U);
    const std::string line =
        "ERROR fullPost Post error, url:" + url + " res:503 res body:down, request_content:{\"a\":1}";
    EXPECT_EQ(messagesOf("rtc::logReport::LogSender::fullPost"), std::vector<std::string>(3, line));
}

TEST_F(LogSenderTest, FullGetUsesTheUrlsPortAndAlwaysSendsTheQueryMark) {
    m_collector.respond(200, "got");
    const struct {
        std::string pathAndQuery;
        std::string target;
    } cases[] = {{"/time", "/time?"}, {"/time?x=1", "/time?x=1"}};
    for (const auto& c : cases) {
        std::vector<Call> calls;
        EXPECT_TRUE(
            m_sender.fullGet(m_collector.url(c.pathAndQuery), 1, 0, [&](int status, const std::string& body) {
                calls.push_back({status, body});
            }));
        EXPECT_EQ(m_collector.requests().back().target, c.target);
        ASSERT_EQ(calls.size(), 1U);
        EXPECT_EQ(calls[0].body, "got");
    }
}

TEST_F(LogSenderTest, FullGetWithoutAReplyFailsAfterItsTries) {
    m_collector.respond(404, "none");
    std::vector<Call> calls;
    EXPECT_FALSE(m_sender.fullGet(m_collector.url("/x"), 2, 0, [&](int status, const std::string& body) {
        calls.push_back({status, body});
    }));
    EXPECT_EQ(m_collector.requests().size(), 2U);
    ASSERT_EQ(calls.size(), 1U);
    EXPECT_EQ(calls[0].status, -1);
    EXPECT_EQ(messagesOf("rtc::logReport::LogSender::fullGet").size(), 2U);
}

TEST_F(LogSenderTest, ACountOfTriesBelowOneMakesOneTryAndNeverCallsBack) {
    m_collector.respond(500, "no");
    for (const int tries : {0, -2}) {
        const std::size_t before = m_collector.requests().size();
        int callbacks = 0;
        const auto count = [&](int, const std::string&) { ++callbacks; };
        EXPECT_FALSE(m_sender.fullPost("", m_collector.url("/p"), tries, 0, {{"a", 1}}, count)) << tries;
        EXPECT_FALSE(m_sender.fullGet(m_collector.url("/g"), tries, 0, count)) << tries;
        EXPECT_EQ(m_collector.requests().size(), before + 2) << tries;
        EXPECT_EQ(callbacks, 0) << tries;
    }
}

}  // namespace
