#include "common/network_helper.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/loopback_server.h"

namespace {

using corvane::test::LoopbackServer;
using corvane::test::Reply;

struct Call {
    int status;
    std::string body;
};

// Runs `action` and returns the log lines that it wrote (the interim sink writes to standard output).
template <typename Action>
std::vector<std::string> logLinesOf(Action action) {
    testing::internal::CaptureStdout();
    action();
    const std::string text = testing::internal::GetCapturedStdout();
    std::vector<std::string> lines;
    for (std::size_t start = 0, end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
        lines.push_back(text.substr(start, end - start));
    }
    return lines;
}

bool endsWith(const std::string& text, const std::string& tail) {
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

constexpr const char* kInfoLevel = "|INFO |line:";
constexpr const char* kRetryTail =
    "| network::NetworkHelper::fullGet;  NetworkHelper::fullGet send try agin!-------https";
constexpr const char* kSuccessTail = "| network::NetworkHelper::fullGet;  get succeed";

TEST(NetworkHelper, RetriesUntilTheLastTryThenReportsFailure) {
    LoopbackServer server;
    server.respond(404, "missing");
    std::vector<Call> calls;
    bool result = true;
    const auto lines = logLinesOf([&] {
        result = network::NetworkHelper::getInstance().fullGet(
            server.url("/time"), 3, 5,
            [&](int status, const std::string& body) {
                calls.push_back({status, body});
            },
            false);
    });
    EXPECT_FALSE(result);
    ASSERT_EQ(calls.size(), 1U);
    EXPECT_EQ(calls[0].status, -1);
    EXPECT_EQ(calls[0].body, "");
    ASSERT_EQ(lines.size(), 3U);
    for (const std::string& line : lines) {
        EXPECT_NE(line.find(kInfoLevel), std::string::npos) << line;
        EXPECT_TRUE(endsWith(line, kRetryTail)) << line;
    }
    EXPECT_EQ(server.requests().size(), 3U);
}

TEST(NetworkHelper, HandsTheFirstGoodReplyToTheCallback) {
    LoopbackServer server;
    server.script(Reply::with(500));
    server.respond(200, "{\"time\":1}");
    std::vector<Call> calls;
    bool result = false;
    const auto lines = logLinesOf([&] {
        result = network::NetworkHelper::getInstance().fullGet(
            server.url("/time"), 3, 5,
            [&](int status, const std::string& body) {
                calls.push_back({status, body});
            },
            false);
    });
    EXPECT_TRUE(result);
    ASSERT_EQ(calls.size(), 1U);
    EXPECT_EQ(calls[0].status, 200);
    EXPECT_EQ(calls[0].body, "{\"time\":1}");
    ASSERT_EQ(lines.size(), 2U);
    EXPECT_TRUE(endsWith(lines[0], kRetryTail)) << lines[0];
    EXPECT_TRUE(endsWith(lines[1], kSuccessTail)) << lines[1];
    // The URL's own port is used, and a URL without a query is asked for by its bare path.
    const auto requests = server.requests();
    ASSERT_EQ(requests.size(), 2U);
    EXPECT_EQ(requests[1].requestLine, "GET /time HTTP/1.1");
    EXPECT_EQ(requests[1].header("Host"), "127.0.0.1:" + std::to_string(server.port()));
}

TEST(NetworkHelper, CanSendTheHostHeaderWithoutThePort) {
    LoopbackServer server;
    EXPECT_TRUE(network::NetworkHelper::getInstance().fullGet(server.url("/t?a=1"), 1, 5, {}, true));
    const auto requests = server.requests();
    ASSERT_EQ(requests.size(), 1U);
    EXPECT_EQ(requests[0].target, "/t?a=1");
    EXPECT_EQ(requests[0].header("Host"), "127.0.0.1");
}

TEST(NetworkHelper, FetchesEverySchemeButHttpsOverPlainHttp) {
    LoopbackServer server;
    const std::string authority = "127.0.0.1:" + std::to_string(server.port());
    for (const std::string& url :
         {authority + "/t", "ws://" + authority + "/t", "ftp://" + authority + "/t"}) {
        EXPECT_TRUE(network::NetworkHelper::getInstance().fullGet(url, 1, 5, {}, false)) << url;
    }
    EXPECT_EQ(server.requests().size(), 3U);
}

TEST(NetworkHelper, WorksWithoutACallback) {
    EXPECT_FALSE(network::NetworkHelper::getInstance().fullGet("http://:1/", 2, 1, {}, false));
    EXPECT_FALSE(network::NetworkHelper::getInstance().fullGet("http://:1/", 0, 1, {}, false));
}

}  // namespace
