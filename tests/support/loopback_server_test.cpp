/*
 * Talks to the server over plain sockets, so that each test controls the exact bytes sent and sees
 * the exact bytes received. The tests cover a chunked body with Expect, stopping while clients are
 * still connected, and closing without a reply. Reading to the end of the connection doubles as
 * the wait for the server to finish with it.
 */
#include "support/loopback_server.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using corvane::test::LoopbackServer;
using corvane::test::Reply;
namespace sockets = corvane::test::sockets;

// A bare client socket connected to the server, for requests that the HTTP client would not make.
class RawClient {
  public:
    explicit RawClient(const LoopbackServer& server) : m_socket(sockets::connectToLoopback(server.port())) {}
    ~RawClient() { sockets::closeSocket(m_socket); }
    RawClient(const RawClient&) = delete;
    RawClient& operator=(const RawClient&) = delete;

    bool connected() const { return m_socket != sockets::kNoSocket; }
    void write(const std::string& data) {
        // ASSERT_EQ leaves only this function, so a short send is reported while the test itself
        // runs on.
        ASSERT_EQ(sockets::sendSome(m_socket, data.data(), data.size()), static_cast<long>(data.size()));
    }
    // Everything the server sends until it closes.
    std::string readAll() {
        std::string text;
        char chunk[4096];
        long count = 0;
        while ((count = sockets::receiveSome(m_socket, chunk, sizeof chunk)) > 0) {
            text.append(chunk, static_cast<std::size_t>(count));
        }
        return text;
    }

  private:
    sockets::Socket m_socket;
};

TEST(LoopbackServer, JoinsChunkedBodiesAndAnswersExpectContinue) {
    LoopbackServer server;
    server.respond(201, "made", {{"X-Id", "7"}});
    RawClient client(server);
    ASSERT_TRUE(client.connected());
    client.write(
        "POST /c?x=1 HTTP/1.1\r\nHost: h\r\nExpect: 100-continue\r\nTransfer-Encoding: chunked\r\n\r\n");
    // Two chunks of 3 and 2 bytes join to "abcde"; the extension after the 2 and the trailer must
    // leave no trace in the body or the header names.
    client.write("3\r\nabc\r\n2;ext=1\r\nde\r\n0\r\nTrailer: t\r\n\r\n");
    EXPECT_EQ(client.readAll(),
              "HTTP/1.1 100 Continue\r\n\r\n"
              "HTTP/1.1 201 Created\r\nX-Id: 7\r\nContent-Length: 4\r\nConnection: close\r\n\r\nmade");
    const auto requests = server.requests();
    ASSERT_EQ(requests.size(), 1U);
    EXPECT_EQ(requests[0].method, "POST");
    EXPECT_EQ(requests[0].target, "/c?x=1");
    EXPECT_EQ(requests[0].headerNames(), (std::vector<std::string>{"Host", "Expect", "Transfer-Encoding"}));
    EXPECT_EQ(requests[0].body, "abcde");
}

TEST(LoopbackServer, StopsWithoutWaitingForHangingOrSilentClients) {
    LoopbackServer server;
    server.respondWith(Reply::hang());
    RawClient hanging(server);
    RawClient silent(server);
    ASSERT_TRUE(hanging.connected() && silent.connected());
    hanging.write("GET / HTTP/1.1\r\nHost: h\r\n\r\n");
    ASSERT_TRUE(server.waitForRequests(1));
    // The silent client never has a request recorded, so only the connection count shows that it
    // was accepted before the stop.
    ASSERT_TRUE(server.waitForConnections(2));
    server.stop();
    EXPECT_EQ(hanging.readAll(), "");
}

TEST(LoopbackServer, ClosesWithoutAReplyWhenScriptedTo) {
    LoopbackServer server;
    server.script(Reply::close());
    RawClient client(server);
    ASSERT_TRUE(client.connected());
    // Sends 7 of the 100 announced bytes: the server must not wait for the rest, and records the
    // request with an empty body.
    client.write("POST / HTTP/1.1\r\nContent-Length: 100\r\n\r\npartial");
    EXPECT_EQ(client.readAll(), "");
    ASSERT_EQ(server.requests().size(), 1U);
    EXPECT_EQ(server.requests()[0].body, "");
}

}  // namespace
