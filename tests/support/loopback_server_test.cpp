#include "support/loopback_server.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>

namespace {

using corvane::test::LoopbackServer;
using corvane::test::Reply;

// A bare client socket connected to the server, for requests that the HTTP client would not make.
class RawClient {
public:
    explicit RawClient(const LoopbackServer& server) : m_socket(::socket(AF_INET, SOCK_STREAM, 0)) {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = htons(static_cast<std::uint16_t>(server.port()));
        m_connected = ::connect(m_socket, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    }
    ~RawClient() { ::close(m_socket); }
    RawClient(const RawClient&) = delete;
    RawClient& operator=(const RawClient&) = delete;

    bool connected() const { return m_connected; }
    void write(const std::string& data) {
        ASSERT_EQ(::send(m_socket, data.data(), data.size(), MSG_NOSIGNAL),
                  static_cast<ssize_t>(data.size()));
    }
    // Everything the server sends until it closes.
    std::string readAll() {
        std::string text;
        char chunk[4096];
        ssize_t count = 0;
        while ((count = ::recv(m_socket, chunk, sizeof chunk, 0)) > 0) {
            text.append(chunk, static_cast<std::size_t>(count));
        }
        return text;
    }

private:
    int m_socket;
    bool m_connected = false;
};

TEST(LoopbackServer, JoinsChunkedBodiesAndAnswersExpectContinue) {
    LoopbackServer server;
    server.respond(201, "made", {{"X-Id", "7"}});
    RawClient client(server);
    ASSERT_TRUE(client.connected());
    client.write(
        "POST /c?x=1 HTTP/1.1\r\nHost: h\r\nExpect: 100-continue\r\nTransfer-Encoding: chunked\r\n\r\n");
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
    ASSERT_TRUE(server.waitForConnections(2));
    server.stop();
    EXPECT_EQ(hanging.readAll(), "");
}

TEST(LoopbackServer, ClosesWithoutAReplyWhenScriptedTo) {
    LoopbackServer server;
    server.script(Reply::close());
    RawClient client(server);
    ASSERT_TRUE(client.connected());
    client.write("POST / HTTP/1.1\r\nContent-Length: 100\r\n\r\npartial");
    EXPECT_EQ(client.readAll(), "");
    ASSERT_EQ(server.requests().size(), 1U);
    EXPECT_EQ(server.requests()[0].body, "");
}

}  // namespace
