#pragma once
// A loopback HTTP and HTTPS server for tests. It listens on 127.0.0.1 at a port of its own, records
// every request as it came (request line, headers in order, body) and answers as scripted:
//
//     LoopbackServer server{Tls::On};
//     server.respond(200, "{}");                     // the default reply
//     server.script(Reply::hang());                  // the next request never gets one
//     send({.url = server.url("/path?x=1")});
//     ASSERT_TRUE(server.waitForRequests(1));
//     EXPECT_EQ(server.requests()[0].header("Host"), ...);
//
// Each connection is served on a thread of its own, so a hanging one blocks nobody. Destruction
// (or stop) ends every connection at once, hanging ones included.

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "support/test_authority.h"
#include "support/test_sockets.h"

namespace corvane::test {

enum class Tls { Off, On };

using HeaderList = std::vector<std::pair<std::string, std::string>>;

struct RecordedRequest {
    std::string head;         // the request line and headers, as received, up to the empty line
    std::string requestLine;  // "GET /path HTTP/1.1"
    std::string method;
    std::string target;
    HeaderList headers;  // in the order received
    std::string body;    // by Content-Length, or joined from chunks

    // The first value of the header `name` (case-insensitive); empty when absent.
    std::string header(std::string_view name) const;
    // How many times the header `name` came.
    std::size_t headerCount(std::string_view name) const;
    // The header names in the order received.
    std::vector<std::string> headerNames() const;
};

struct Reply {
    enum class Kind {
        Respond,  // the status, headers and body below
        Close,    // close the connection once the request head has arrived, without a reply
        Hang,     // read the request and never answer, until the server stops
        Held,     // the status, headers and body below, once releaseHeld is called
    };
    Kind kind = Kind::Respond;
    int status = 200;
    std::string body{};
    HeaderList headers{};  // besides Content-Length and Connection, which the server adds

    static Reply with(int status, std::string body = {}, HeaderList headers = {});
    static Reply close();
    static Reply hang();
    static Reply held(int status, std::string body = {});
};

class LoopbackServer {
  public:
    explicit LoopbackServer(Tls tls = Tls::Off, Certificate certificate = Certificate::Valid);
    ~LoopbackServer();
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    // The reply for every request that has no scripted one; 200 with an empty body at first.
    void respond(int status, std::string body = {}, HeaderList headers = {});
    void respondWith(Reply reply);
    // Queues a reply for the next request without one; scripted replies go out in order.
    void script(Reply reply);

    int port() const noexcept { return m_port; }
    // "http://127.0.0.1:<port>" or "https://...", followed by `pathAndQuery`.
    std::string url(std::string_view pathAndQuery = "/") const;
    // The same with another host name for 127.0.0.1, such as "localhost".
    std::string url(std::string_view host, std::string_view pathAndQuery) const;

    std::vector<RecordedRequest> requests() const;
    // Forgets the requests recorded so far; counts and waits start again from none.
    void forgetRequests();
    // Waits until at least `count` requests were recorded; false on time-out.
    bool waitForRequests(std::size_t count,
                         std::chrono::milliseconds timeout = std::chrono::seconds(10)) const;
    // Connections accepted so far, whether or not a request came on them.
    std::size_t connections() const;
    bool waitForConnections(std::size_t count,
                            std::chrono::milliseconds timeout = std::chrono::seconds(10)) const;

    // Sends the held replies, and any held reply from now on at once.
    void releaseHeld();
    // Each connection accepted from now on waits this long before it reads its request, as a
    // distant service would.
    void delayReading(std::chrono::milliseconds delay);

    // Ends every connection and joins the server's threads. Idempotent.
    void stop();

    struct TlsContext;
    class Connection;

  private:
    void acceptLoop();
    void serve(sockets::Socket socket);
    void converse(Connection& connection);
    void closeSocket(sockets::Socket socket);
    Reply nextReply();
    void record(RecordedRequest request);
    void waitUntilStopped();

    const bool m_tls;
    std::shared_ptr<TlsContext> m_tlsContext;
    sockets::Socket m_listener = sockets::kNoSocket;
    int m_port = 0;

    mutable std::mutex m_mutex;  // guards everything below
    mutable std::condition_variable m_changed;
    bool m_stopping = false;
    bool m_heldReleased = false;
    std::chrono::milliseconds m_readDelay{0};
    Reply m_defaultReply;
    std::deque<Reply> m_scripted;
    std::vector<RecordedRequest> m_requests;
    std::size_t m_connections = 0;
    std::vector<sockets::Socket> m_openSockets;  // shut down by stop
    std::vector<std::thread> m_threads;          // connection threads
    std::thread m_acceptThread;
};

}  // namespace corvane::test
