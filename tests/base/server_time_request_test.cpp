#include "base/server_time_request.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "base/time_sync.h"
#include "common/log_site.h"
#include "common/settings.h"
#include "common/thread_pool.h"
#include "support/loopback_server.h"
#include "support/stdout_lines.h"

namespace {

using corvane::settings::Setting;
using corvane::test::LogLine;
using corvane::test::LoopbackServer;
using corvane::test::Reply;
using corvane::test::stdoutLinesOf;
using rtc::ServerTimeRequest;
using rtc::TimeSync;

// A local clock that reads the given times one after the other, then stays at the last.
ServerTimeRequest::Clock clockReading(std::vector<std::int64_t> times) {
    auto next = std::make_shared<std::atomic<std::size_t>>(0);
    return [times = std::move(times), next] { return times[std::min(next->fetch_add(1), times.size() - 1)]; };
}

// The lines that the request wrote itself, without those of NetworkHelper.
std::vector<LogLine> ownLines(const std::vector<LogLine>& lines) {
    std::vector<LogLine> own;
    std::copy_if(lines.begin(), lines.end(), std::back_inserter(own),
                 [](const LogLine& line) { return line.method.find("fullGet") == std::string::npos; });
    return own;
}

class ServerTimeRequestTest : public ::testing::Test {
  protected:
    void SetUp() override {
        corvane::settings::setForTesting(Setting::TimeServiceHost,
                                         "127.0.0.1:" + std::to_string(server.port()));
    }
    void TearDown() override { corvane::settings::setForTesting(Setting::TimeServiceHost, ""); }

    // Runs one request to its end and returns the lines that it wrote itself.
    std::vector<LogLine> runRequest(ServerTimeRequest::Clock clock, bool hostHeader = false) {
        return ownLines(stdoutLinesOf([&] {
            ServerTimeRequest request(sync, std::move(clock));
            rtc::ThreadPool pool(1);  // destroyed first, so it waits for the request
            request.getServerTimestamp(pool, hostHeader, LOG_SITE());
        }));
    }

    LoopbackServer server;
    std::shared_ptr<TimeSync> sync = std::make_shared<TimeSync>();
};

TEST_F(ServerTimeRequestTest, AlignsWithHalfTheRoundTrip) {
    server.respond(200, R"({"status":true,"data":{"timestamp":5000}})");
    const auto lines = runRequest(clockReading({1000, 1300}), true);
    const rtc::TimeSyncPoint point = sync->get();
    EXPECT_FALSE(point.isSet);
    EXPECT_EQ(point.referenceMs, 5150);
    EXPECT_EQ(point.localMs, 1300);
    EXPECT_EQ(sync->referenceAt(1400), 5250U);
    const auto requests = server.requests();
    ASSERT_EQ(requests.size(), 1U);
    EXPECT_EQ(requests[0].method, "GET");
    EXPECT_EQ(requests[0].target, "/api/timestamp");
    EXPECT_EQ(requests[0].header("Host"), "127.0.0.1");
    ASSERT_EQ(lines.size(), 1U);
    EXPECT_EQ(lines[0].level, "INFO");
    EXPECT_EQ(lines[0].message, "server sei time=5150, cur local time:1300");
}

TEST(ServerTimeAlignment, RoundsDownAndCountsAClockSteppingBackAsNoDelay) {
    EXPECT_EQ(rtc::alignedServerTime(5000, 1000, 1301), 5150);
    EXPECT_EQ(rtc::alignedServerTime(5000, 1300, 1000), 5000);
    EXPECT_EQ(rtc::alignedServerTime(5000, 1000, 1000), 5000);
}

TEST_F(ServerTimeRequestTest, BadRepliesLeaveThePointAndLogOneWarning) {
    const struct {
        int status;
        std::string body;
        std::string logged;  // the body as the warning shows it
    } cases[] = {
        {200, R"({"status":false,"data":{"timestamp":5}})", R"({"status":false,"data":{"timestamp":5}})"},
        {200, R"({"status":true})", R"({"status":true})"},
        {200, R"({"status":true,"data":{"timestamp":"5"}})", R"({"status":true,"data":{"timestamp":"5"}})"},
        {200, "not json", "not json"},
        {200, "", ""},
        {500, "busy", ""},
    };
    for (const auto& c : cases) {
        server.respond(c.status, c.body);
        const std::size_t requestsBefore = server.requests().size();
        const auto lines = runRequest(clockReading({1000, 1300}));
        ASSERT_EQ(lines.size(), 1U) << c.body;
        EXPECT_EQ(lines[0].level, "WARN") << c.body;
        EXPECT_EQ(lines[0].message, "get server timestamp failed, result=" + c.logged) << c.body;
        EXPECT_EQ(sync->get().referenceMs, 0) << c.body;
        EXPECT_EQ(server.requests().size() - requestsBefore, c.status == 200 ? 1U : 3U) << c.body;
    }
}

TEST_F(ServerTimeRequestTest, ATimeSetFromOutsideWinsOverALateReply) {
    server.respond(200, R"({"status":true,"data":{"timestamp":5000}})");
    sync->setExternal(9000, 77);
    EXPECT_TRUE(runRequest(clockReading({1000, 1300})).empty());
    EXPECT_EQ(server.requests().size(), 1U);
    const rtc::TimeSyncPoint point = sync->get();
    EXPECT_TRUE(point.isSet);
    EXPECT_EQ(point.referenceMs, 9000);
    EXPECT_EQ(point.localMs, 77);
}

TEST_F(ServerTimeRequestTest, CancellingEndsAHangingRequestWithoutRetryOrReply) {
    server.respondWith(Reply::hang());
    const auto started = std::chrono::steady_clock::now();
    const auto lines = stdoutLinesOf([&] {
        ServerTimeRequest request(sync, clockReading({1000}));
        rtc::ThreadPool pool(1);  // joins its worker first, when the lambda ends
        request.getServerTimestamp(pool, false, LOG_SITE());
        ASSERT_TRUE(server.waitForRequests(1));
        request.cancel();
    });
    // Well under three tries' time-outs. (Where a shut-down socket does not wake the read, the
    // request is abandoned after the HTTP client's grace of two seconds.)
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(4));
    EXPECT_EQ(server.requests().size(), 1U);
    EXPECT_EQ(sync->get().referenceMs, 0);
    EXPECT_TRUE(ownLines(lines).empty());
}

}  // namespace
