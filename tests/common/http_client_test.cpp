/*
 * Sends requests through the HTTP client to a loopback server and compares both ends: what the
 * server recorded and what the Response reports. The HttpClient tests run twice, over plain HTTP
 * and over TLS. A test sets the server's reply first, then sends, then reads the recorded requests
 * or the connection count. A request that was refused, timed out, cancelled or cut off shows as
 * status -1, so tests that must prove nothing was sent also count connections.
 */
#include "common/http_client.h"

#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "support/loopback_server.h"

namespace {

using namespace std::chrono_literals;
using corvane::http::FormItem;
using corvane::http::HttpCancel;
using corvane::http::Request;
using corvane::http::Response;
using corvane::http::send;
using corvane::test::Certificate;
using corvane::test::LoopbackServer;
using corvane::test::Reply;
using corvane::test::Tls;
using corvane::test::sockets::resolvesToLoopback;

// Leaves the method at its default, which the request line checked below shows to be GET.
Request get(std::string url) {
    Request request;
    request.url = std::move(url);
    return request;
}

Request post(std::string url, std::string body, std::string contentType) {
    Request request;
    request.method = "POST";
    request.url = std::move(url);
    request.body = std::move(body);
    request.contentType = std::move(contentType);
    return request;
}

// Takes a copy so that header lists compare without regard to order. The sort is by byte value, so
// lower-case names such as "fn" come after the capitalised ones in the expected lists.
std::vector<std::string> sorted(std::vector<std::string> names) {
    std::sort(names.begin(), names.end());
    return names;
}

// Returns the first match, comparing case exactly. A missing header and one with an empty value
// both give an empty string.
std::string headerOf(const Response& response, const std::string& name) {
    for (const auto& [key, value] : response.headers) {
        if (key == name) {
            return value;
        }
    }
    return {};
}

class HttpClient : public testing::TestWithParam<Tls> {
  protected:
    // GoogleTest builds a new fixture for each test, so the recorded requests and the connection
    // count start from nothing each time.
    LoopbackServer server{GetParam()};
};

std::string schemeName(const testing::TestParamInfo<Tls>& param) {
    return param.param == Tls::On ? "https" : "http";
}

INSTANTIATE_TEST_SUITE_P(Schemes, HttpClient, testing::Values(Tls::Off, Tls::On), schemeName);

TEST_P(HttpClient, GetSendsOnlyTheExpectedHeaders) {
    server.respond(200, "{\"ok\":1}", {{"X-Reply", "yes"}});
    const Response response = send(get(server.url("/time")));
    EXPECT_EQ(response.status, 200);
    EXPECT_TRUE(response.ok());
    EXPECT_EQ(response.body, "{\"ok\":1}");
    EXPECT_EQ(headerOf(response, "X-Reply"), "yes");
    // The fatal check guards the at(0) below, which would throw if nothing had been recorded.
    ASSERT_EQ(server.requests().size(), 1U);
    const auto request = server.requests().at(0);
    EXPECT_EQ(request.requestLine, "GET /time HTTP/1.1");
    // Comparing the whole list, not single names, makes the test fail as soon as the client adds a
    // header of its own.
    EXPECT_EQ(sorted(request.headerNames()),
              (std::vector<std::string>{"Accept", "Connection", "Host", "User-Agent"}));
    EXPECT_EQ(request.header("Host"), "127.0.0.1:" + std::to_string(server.port()));
    EXPECT_EQ(request.header("Connection"), "close");
}

TEST_P(HttpClient, PostSendsBodyContentTypeAndHeadersAsGiven) {
    // The body has a zero byte in the middle, so its length is given: 3 bytes plus the 7 of "
    // binary" make the 10 that Content-Length must show.
    Request request =
        post(server.url("/stream.gif"), std::string("\x78\x9c\x00 binary", 10), "application/octet-stream");
    request.headers = {
        {"fn", "2024_03_05_1_app_rtc.txt"}, {"tk", "0123456789abcdef"}, {"Content-Encoding", "gzip"}};
    EXPECT_EQ(send(request).status, 200);
    ASSERT_EQ(server.requests().size(), 1U);
    const auto recorded = server.requests().at(0);
    EXPECT_EQ(recorded.requestLine, "POST /stream.gif HTTP/1.1");
    // The body must arrive unchanged although Content-Encoding says gzip: the client passes that
    // header on and does not compress by itself.
    EXPECT_EQ(recorded.body, request.body);
    EXPECT_EQ(sorted(recorded.headerNames()),
              (std::vector<std::string>{"Accept", "Connection", "Content-Encoding", "Content-Length",
                                        "Content-Type", "Host", "User-Agent", "fn", "tk"}));
    EXPECT_EQ(recorded.header("Content-Type"), "application/octet-stream");
    EXPECT_EQ(recorded.header("Content-Length"), "10");
    EXPECT_EQ(recorded.header("fn"), "2024_03_05_1_app_rtc.txt");
    EXPECT_EQ(recorded.header("tk"), "0123456789abcdef");
    EXPECT_EQ(recorded.header("Content-Encoding"), "gzip");
}

TEST_P(HttpClient, BuildsTheTargetFromPathAndQuery) {
    struct Case {
        const char* pathAndQuery;
        const char* target;
    };
    // An empty path becomes "/", also when a query follows directly, so "?q=1" is requested as
    // "/?q=1".
    const Case cases[] = {{"", "/"}, {"/a/b", "/a/b"}, {"/a?x=1&y=2", "/a?x=1&y=2"}, {"?q=1", "/?q=1"}};
    for (const Case& c : cases) {
        EXPECT_EQ(send(get(server.url(c.pathAndQuery))).status, 200) << c.pathAndQuery;
    }
    // Each send returns before the next begins, so the requests are recorded in the order of the
    // cases and can be matched by index.
    const auto requests = server.requests();
    ASSERT_EQ(requests.size(), std::size(cases));
    for (std::size_t i = 0; i < requests.size(); ++i) {
        EXPECT_EQ(requests[i].target, cases[i].target);
    }
}

TEST_P(HttpClient, CanSendTheHostWithoutItsPort) {
    Request request = get(server.url("/"));
    request.hostHeaderWithoutPort = true;
    EXPECT_EQ(send(request).status, 200);
    ASSERT_EQ(server.requests().size(), 1U);
    // The shortened Host has to replace the usual one. Looking up the value alone would not reveal
    // a second Host header.
    EXPECT_EQ(server.requests()[0].headerCount("Host"), 1U);
    EXPECT_EQ(server.requests()[0].header("Host"), "127.0.0.1");
}

TEST_P(HttpClient, ReportsOtherStatusesAndFollowsNoRedirect) {
    // Scripted replies are used up in order: the first request gets the 404, the second the 302.
    server.script(Reply::with(404, "missing"));
    server.script(Reply::with(302, "", {{"Location", server.url("/elsewhere")}}));
    const Response missing = send(get(server.url("/a")));
    EXPECT_EQ(missing.status, 404);
    EXPECT_FALSE(missing.ok());
    EXPECT_EQ(missing.body, "missing");
    EXPECT_EQ(send(get(server.url("/b"))).status, 302);
    // A followed redirect would have added a third request, for /elsewhere.
    EXPECT_EQ(server.requests().size(), 2U);
}

TEST_P(HttpClient, LeavesCompressedRepliesAsTheyCame) {
    const std::string zlibStream("\x78\x9c\x4b\x04\x00\x00\x62\x00\x62", 9);  // "a"
    server.respond(200, zlibStream, {{"Content-Encoding", "deflate"}});
    // The reply is labelled as deflate, so a client that decoded it would hand back "a" instead of
    // these nine bytes.
    EXPECT_EQ(send(get(server.url("/"))).body, zlibStream);
}

TEST_P(HttpClient, PostsMultipartFormItems) {
    Request request;
    request.method = "POST";
    request.url = server.url("/");
    // The first item has no filename and no content type, and its part must then carry neither a
    // filename attribute nor a Content-Type line. The second has both.
    request.formItems = {FormItem{.name = "policy", .content = "p0", .filename = "", .contentType = ""},
                         FormItem{.name = "file",
                                  .content = std::string("\xff\xd8jpeg", 6),
                                  .filename = "rtc.jpg",
                                  .contentType = "image/jpeg"}};
    EXPECT_EQ(send(request).status, 200);
    ASSERT_EQ(server.requests().size(), 1U);
    const auto recorded = server.requests().at(0);
    EXPECT_EQ(sorted(recorded.headerNames()),
              (std::vector<std::string>{"Accept", "Connection", "Content-Length", "Content-Type", "Host",
                                        "User-Agent"}));
    const std::string contentType = recorded.header("Content-Type");
    // rfind with position 0 matches at the very start or not at all, which makes it a prefix test.
    ASSERT_EQ(contentType.rfind("multipart/form-data; boundary=", 0), 0U) << contentType;
    // The client picks the boundary, so the expected body is built around the one it announced.
    const std::string boundary = contentType.substr(contentType.find('=') + 1);
    // Each part opens with two dashes and the boundary, a blank line separates its headers from
    // its content, and the last boundary has two more dashes after it. Line ends are CRLF
    // throughout.
    const std::string expected =
        "--" + boundary + "\r\nContent-Disposition: form-data; name=\"policy\"\r\n\r\np0\r\n--" + boundary +
        "\r\nContent-Disposition: form-data; name=\"file\"; filename=\"rtc.jpg\"\r\n"
        "Content-Type: image/jpeg\r\n\r\n" +
        std::string("\xff\xd8jpeg", 6) + "\r\n--" + boundary + "--\r\n";
    EXPECT_EQ(recorded.body, expected);
}

// A line break let through in a target, header, content type or form name would let the caller's
// text add header lines of its own. The other entries have a URL without a host, with a foreign
// scheme or none, or with an invalid port, or ask for the method DELETE.
TEST_P(HttpClient, RefusesUnsafeRequestsWithoutConnecting) {
    const std::string base = server.url("");
    auto withHeader = [&](std::string name, std::string value) {
        Request request = get(base + "/");
        request.headers = {{std::move(name), std::move(value)}};
        return request;
    };
    auto withContentType = [&](std::string type) { return post(base + "/", "x", std::move(type)); };
    // Body and content type stay empty, so that the form item's name is the one thing left to
    // refuse.
    auto withFormName = [&](std::string name) {
        Request request = post(base + "/", "", "");
        request.formItems = {
            FormItem{.name = std::move(name), .content = "c", .filename = "", .contentType = ""}};
        return request;
    };
    const std::string port = std::to_string(server.port());
    const std::string scheme = GetParam() == Tls::On ? "https" : "http";
    // Each entry departs from an acceptable request in one respect, so a refusal points to one
    // rule. For the ports, "0x" is not a decimal number and 70000 lies above the limit of 65535.
    const Request refused[] = {
        get(base + "/a\r\nX-Injected: 1"),
        get(base + "/a?x=1\n"),
        get(base + "/a\x7f"),
        get(base + "/\t"),
        withHeader("tk", "abc\r\nX-Injected: 1"),
        withHeader("t\nk", "abc"),
        withHeader("", "abc"),
        withHeader("a:b", "abc"),
        withContentType("text/plain\r\nX-Injected: 1"),
        withFormName("name\"\r\nX: 1"),
        get(scheme + "://:" + port + "/"),
        get(scheme + ":///path"),
        get("ftp://127.0.0.1:" + port + "/"),
        get("127.0.0.1:" + port + "/"),
        get(scheme + "://127.0.0.1:0x/"),
        get(scheme + "://127.0.0.1:70000/"),
        [&] {
            Request request = get(base + "/");
            request.method = "DELETE";
            return request;
        }(),
    };
    for (const Request& request : refused) {
        // A failed connection gives -1 as well, so this alone does not prove a refusal. The
        // connection count at the end does.
        EXPECT_EQ(send(request).status, -1) << request.url;
    }
    // One acceptable request, so that any connection made before it has surely been counted.
    ASSERT_EQ(send(get(base + "/")).status, 200);
    // The one connection belongs to the acceptable request just sent. A refused request that had
    // still connected would raise the count.
    EXPECT_EQ(server.connections(), 1U);
}

TEST_P(HttpClient, GivesUpWhenTheReplyDoesNotComeInTime) {
    server.respondWith(Reply::hang());
    Request request = get(server.url("/"));
    // The time limit under test is 1 s. The bound of 10 s below leaves room for a slow machine and
    // still fails if the limit is ignored.
    request.readTimeoutSeconds = 1;
    const auto before = std::chrono::steady_clock::now();
    EXPECT_EQ(send(request).status, -1);
    EXPECT_LT(std::chrono::steady_clock::now() - before, 10s);
}

// The request itself ends, not only the wait for it: one left running is abandoned only after a
// grace of 2 s.
TEST_P(HttpClient, CancelFromAnotherThreadEndsAHangingRequestPromptly) {
    server.respondWith(Reply::hang());
    HttpCancel cancel;
    // Atomic because the canceller thread writes it and the test thread reads it.
    std::atomic<std::chrono::steady_clock::time_point> cancelledAt{};
    std::thread canceller([&] {
        // Waiting until the server has the request makes the cancel hit a request in flight, not
        // one that has yet to start.
        if (server.waitForRequests(1)) {
            cancelledAt = std::chrono::steady_clock::now();
            cancel.cancel();
        }
    });
    Request request = post(server.url("/"), "data", "text/plain");
    // Far above the bound checked below, so a timeout cannot be mistaken for a working cancel.
    request.readTimeoutSeconds = 60;
    EXPECT_EQ(send(request, &cancel).status, -1);
    // Taken before the join, so that the time spent waiting for the canceller is not counted.
    const auto returnedAt = std::chrono::steady_clock::now();
    canceller.join();
    // If the server never saw the request, cancelledAt still holds its initial value and the
    // comparison below would mean nothing, so the test stops here.
    ASSERT_TRUE(cancel.cancelled());
    // The bound stays under the 2 s grace, so a request that was merely abandoned fails it.
    EXPECT_LT(returnedAt - cancelledAt.load(), 1500ms);
}

TEST_P(HttpClient, ACancelledRequestIsNeverSent) {
    HttpCancel cancel;
    cancel.cancel();
    EXPECT_EQ(send(get(server.url("/")), &cancel).status, -1);
    ASSERT_EQ(send(get(server.url("/"))).status, 200);
    // The second request, sent without the cancelled token, accounts for the one connection. The
    // first must not even have connected.
    EXPECT_EQ(server.connections(), 1U);
}

// Only where the system raises SIGPIPE.
#ifdef SIGPIPE

std::atomic<int> g_brokenPipeSignals{0};

// Counts the SIGPIPEs that reach the process while it lives, instead of letting one end it.
class SigpipeCounter {
  public:
    SigpipeCounter() {
        struct sigaction counting {};
        // A signal handler gets no pointer to an object, so the count lives in a global atomic.
        // Counters alive at the same time would share it, and each new one sets it to zero.
        counting.sa_handler = [](int) { ++g_brokenPipeSignals; };
        sigemptyset(&counting.sa_mask);
        sigaction(SIGPIPE, &counting, &m_previous);
        g_brokenPipeSignals = 0;
    }
    // Puts the earlier handling back, so tests that run later in the process are not affected.
    ~SigpipeCounter() { sigaction(SIGPIPE, &m_previous, nullptr); }
    // A copy would restore the earlier handling a second time, possibly while another counter is
    // still at work.
    SigpipeCounter(const SigpipeCounter&) = delete;
    SigpipeCounter& operator=(const SigpipeCounter&) = delete;

    int count() const { return g_brokenPipeSignals; }

  private:
    struct sigaction m_previous {};
};

TEST_P(HttpClient, APeerClosingMidUploadRaisesNoSigpipe) {
    const SigpipeCounter signals;
    server.respondWith(Reply::close());
    // At 16 MiB the body is far larger than usual socket buffers, so the client should still be
    // writing when the server closes.
    const Request request =
        post(server.url("/upload"), std::string(16 * 1024 * 1024, 'x'), "application/octet-stream");
    EXPECT_EQ(send(request).status, -1);
    EXPECT_EQ(signals.count(), 0);
}

TEST_P(HttpClient, WritingToACancelledConnectionRaisesNoSigpipe) {
    const SigpipeCounter signals;
    server.respondWith(Reply::hang());
    HttpCancel cancel;
    std::thread canceller([&] {
        if (server.waitForRequests(1)) {
            cancel.cancel();  // the TLS client then writes its closing alert to a shut socket
        }
    });
    EXPECT_EQ(send(get(server.url("/")), &cancel).status, -1);
    // The thread uses server and cancel by reference, and destroying a std::thread that is still
    // joinable ends the process, so it is joined before the test returns.
    canceller.join();
    EXPECT_EQ(signals.count(), 0);
}

#endif  // SIGPIPE

// The test certificates name "localhost" and 127.0.0.1. Where the system does not resolve
// "localhost", a request to it would fail before any certificate is seen, and prove nothing.
constexpr const char* kLocalhostUnresolved =
    "this system does not resolve \"localhost\" to 127.0.0.1 (it has no hosts file, or one without "
    "that line): the certificate was tried under 127.0.0.1 only";

class HttpsCertificates : public testing::TestWithParam<Certificate> {};

// GoogleTest accepts only letters, digits and underscores in these names.
std::string certificateName(const testing::TestParamInfo<Certificate>& param) {
    return param.param == Certificate::WrongName ? "WrongName" : "UnknownAuthority";
}

INSTANTIATE_TEST_SUITE_P(Refused, HttpsCertificates,
                         testing::Values(Certificate::WrongName, Certificate::UnknownAuthority),
                         certificateName);

TEST_P(HttpsCertificates, AreRefusedUnderEitherHostName) {
    LoopbackServer server{Tls::On, GetParam()};
    // The address comes first because it needs no name resolution: this half is checked even where
    // the rest is skipped.
    EXPECT_EQ(send(get(server.url("127.0.0.1", "/"))).status, -1);
    if (!resolvesToLoopback("localhost")) {
        GTEST_SKIP() << kLocalhostUnresolved;
    }
    EXPECT_EQ(send(get(server.url("localhost", "/"))).status, -1);
    // Two connections but no request: the client reached the server both times and gave up before
    // sending anything over the connection.
    EXPECT_EQ(server.connections(), 2U);
    EXPECT_TRUE(server.requests().empty());
}

// The counterpart to the refusals above: with a valid certificate the same two URLs succeed, so
// those failures come from the certificate and not from the set-up.
TEST(Https, AcceptsTheValidCertificateUnderEitherHostName) {
    LoopbackServer server{Tls::On};
    EXPECT_EQ(send(get(server.url("127.0.0.1", "/"))).status, 200);
    if (!resolvesToLoopback("localhost")) {
        GTEST_SKIP() << kLocalhostUnresolved;
    }
    EXPECT_EQ(send(get(server.url("localhost", "/"))).status, 200);
}

TEST(IsPrintable, RefusesControlCharactersOnly) {
    EXPECT_TRUE(corvane::http::isPrintable(""));
    // Bytes from 0x80 up are negative where char is signed, so a plain comparison with the space
    // character would wrongly refuse them.
    EXPECT_TRUE(corvane::http::isPrintable("a b~\x80\xff"));
    for (const char c : {'\0', '\t', '\n', '\r', '\x1f', '\x7f'}) {
        // Appending the char keeps '\0' as a real second character. It is printed as a number
        // because the character itself would not show.
        EXPECT_FALSE(corvane::http::isPrintable(std::string("a") + c)) << static_cast<int>(c);
    }
}

}  // namespace
