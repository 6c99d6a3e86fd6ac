/*
 * Serves scripted HTTP/1.1 replies on loopback and records the requests. One thread accepts and
 * gives each connection a thread of its own, which does any TLS handshake, reads one request,
 * takes a reply, records the request, answers and closes. Replies, records and open sockets are
 * shared under m_mutex; the one condition variable, m_changed, signals connections, requests, the
 * release and the stop, so each wait checks its own predicate. Stopping sets m_stopping, shuts the
 * open sockets down to end blocked reads, and wakes the waits before it joins the threads.
 */
#include "support/loopback_server.h"

#include <openssl/err.h>
#include <openssl/ssl.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <stdexcept>

#include "platform/signals.h"
#include "support/test_sockets.h"

namespace corvane::test {
namespace {

// Checked before each read, so a request head can overshoot it by one read: at exactly 65536 bytes
// another 16384 may still arrive, and the search then gives up if the end is still missing.
constexpr std::size_t kMaxHeadBytes = 64 * 1024;

bool sameName(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               // tolower is undefined for negative values other than EOF, which a plain char above
               // 127 can be, hence the casts.
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

std::string_view trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) {
        text.remove_prefix(1);
    }
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) {
        text.remove_suffix(1);
    }
    return text;
}

const char* reasonOf(int status) {
    switch (status) {
        case 200:
            return "OK";
        case 201:
            return "Created";
        case 204:
            return "No Content";
        case 302:
            return "Found";
        case 400:
            return "Bad Request";
        case 404:
            return "Not Found";
        case 500:
            return "Internal Server Error";
        default:
            return "Status";
    }
}

// Splits a request head into its request line and headers.
RecordedRequest parseHead(std::string head) {
    // The caller passes the head without its closing empty line, so the last line has no CRLF and
    // runs to the end of the text. "GET /a?x=1 HTTP/1.1" gives the method "GET" and the target
    // "/a?x=1"; a header line without a colon is kept as a name with an empty value.
    RecordedRequest request;
    std::string_view rest(head);
    bool first = true;
    while (!rest.empty()) {
        const std::size_t end = rest.find("\r\n");
        const std::string_view line = rest.substr(0, end);
        rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 2);
        if (first) {
            request.requestLine = std::string(line);
            const std::size_t space = line.find(' ');
            request.method = std::string(line.substr(0, space));
            if (space != std::string_view::npos) {
                const std::string_view afterMethod = line.substr(space + 1);
                request.target = std::string(afterMethod.substr(0, afterMethod.find(' ')));
            }
            first = false;
        } else if (!line.empty()) {
            const std::size_t colon = line.find(':');
            request.headers.emplace_back(
                std::string(line.substr(0, colon)),
                colon == std::string_view::npos ? std::string() : std::string(trim(line.substr(colon + 1))));
        }
    }
    request.head = std::move(head);
    return request;
}

}  // namespace

// ---- recorded requests and replies ----

std::string RecordedRequest::header(std::string_view name) const {
    for (const auto& [key, value] : headers) {
        if (sameName(key, name)) {
            return value;
        }
    }
    return {};
}

std::size_t RecordedRequest::headerCount(std::string_view name) const {
    return static_cast<std::size_t>(std::count_if(
        headers.begin(), headers.end(), [name](const auto& header) { return sameName(header.first, name); }));
}

std::vector<std::string> RecordedRequest::headerNames() const {
    std::vector<std::string> names;
    for (const auto& header : headers) {
        names.push_back(header.first);
    }
    return names;
}

Reply Reply::with(int status, std::string body, HeaderList headers) {
    return {.kind = Kind::Respond, .status = status, .body = std::move(body), .headers = std::move(headers)};
}

Reply Reply::close() { return {.kind = Kind::Close}; }

Reply Reply::hang() { return {.kind = Kind::Hang}; }

Reply Reply::held(int status, std::string body) {
    return {.kind = Kind::Held, .status = status, .body = std::move(body)};
}

// ---- TLS ----

struct LoopbackServer::TlsContext {
    explicit TlsContext(Certificate certificate) : context(SSL_CTX_new(TLS_server_method())) {
        // The SSL_CTX_use calls take references of their own, so the identity is not given away
        // here.
        const TlsIdentity& identity = serverIdentity(certificate);
        if (context == nullptr || SSL_CTX_use_certificate(context, identity.certificate) != 1 ||
            SSL_CTX_use_PrivateKey(context, identity.key) != 1) {
            throw std::runtime_error("loopback server: TLS context");
        }
    }
    ~TlsContext() { SSL_CTX_free(context); }
    TlsContext(const TlsContext&) = delete;
    TlsContext& operator=(const TlsContext&) = delete;

    SSL_CTX* const context;
};

// One accepted connection: reads and writes through TLS when the server has it.
class LoopbackServer::Connection {
  public:
    // Does the TLS handshake on the connection's own thread, so a client that never starts it does
    // not hold up the accepting thread. A failure is only noted; callers must check failed()
    // before they read or write. The socket is not owned: SSL_set_fd leaves closing it to serve().
    Connection(sockets::Socket socket, TlsContext* tls) : m_socket(socket) {
        if (tls != nullptr) {
            m_ssl = SSL_new(tls->context);
            // OpenSSL takes a Windows SOCKET as an int as well.
            if (m_ssl == nullptr || SSL_set_fd(m_ssl, static_cast<int>(socket)) != 1 ||
                SSL_accept(m_ssl) != 1) {
                m_failed = true;
            }
            ERR_clear_error();
        }
    }
    ~Connection() { SSL_free(m_ssl); }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    bool failed() const { return m_failed; }

    // Appends what arrives to `buffer`; false when the peer closed or the connection failed.
    bool readMore(std::string& buffer) {
        char chunk[16384];
        long count = 0;
        if (m_ssl != nullptr) {
            count = SSL_read(m_ssl, chunk, static_cast<int>(sizeof chunk));
            ERR_clear_error();
        } else {
            count = sockets::receiveSome(m_socket, chunk, sizeof chunk);
        }
        if (count <= 0) {
            return false;
        }
        buffer.append(chunk, static_cast<std::size_t>(count));
        return true;
    }

    // Loops because a send may take only part of the data. A failure is dropped silently, since
    // the client may have hung up before its reply.
    void writeAll(std::string_view data) {
        while (!data.empty()) {
            long count = 0;
            if (m_ssl != nullptr) {
                count = SSL_write(m_ssl, data.data(), static_cast<int>(data.size()));
                ERR_clear_error();
            } else {
                count = sockets::sendSome(m_socket, data.data(), data.size());
            }
            if (count <= 0) {
                return;
            }
            data.remove_prefix(static_cast<std::size_t>(count));
        }
    }

    // Sends the TLS close_notify, so that the client can tell a complete reply from a cut
    // connection. After a failed handshake there is no session to close.
    void finish() {
        if (m_ssl != nullptr && !m_failed) {
            SSL_shutdown(m_ssl);
            ERR_clear_error();
        }
    }

  private:
    sockets::Socket m_socket;
    SSL* m_ssl = nullptr;
    bool m_failed = false;
};

namespace {

// Reads from `buffer` (refilled from `connection`) until `count` bytes are there.
bool readAtLeast(LoopbackServer::Connection& connection, std::string& buffer, std::size_t count) {
    while (buffer.size() < count) {
        if (!connection.readMore(buffer)) {
            return false;
        }
    }
    return true;
}

// Reads up to the next CRLF; returns the line without it.
bool readLine(LoopbackServer::Connection& connection, std::string& buffer, std::string& line) {
    std::size_t end = 0;
    while ((end = buffer.find("\r\n")) == std::string::npos) {
        if (buffer.size() > kMaxHeadBytes || !connection.readMore(buffer)) {
            return false;
        }
    }
    line = buffer.substr(0, end);
    buffer.erase(0, end + 2);
    return true;
}

bool readChunkedBody(LoopbackServer::Connection& connection, std::string& buffer, std::string& body) {
    for (;;) {
        std::string sizeLine;
        if (!readLine(connection, buffer, sizeLine)) {
            return false;
        }
        // Parsing stops at the first character that is no hex digit, so a chunk extension is
        // ignored: "1a;x=1" gives 26.
        const std::size_t size = std::strtoul(sizeLine.c_str(), nullptr, 16);
        if (size == 0) {
            std::string trailer;
            do {
                if (!readLine(connection, buffer, trailer)) {
                    return false;
                }
            } while (!trailer.empty());
            return true;
        }
        // The 2 is the CRLF that closes each chunk's data: for a chunk "abc" of size 3, 5 bytes
        // are awaited, 3 go to the body and all 5 are erased.
        if (!readAtLeast(connection, buffer, size + 2)) {
            return false;
        }
        body.append(buffer, 0, size);
        buffer.erase(0, size + 2);
    }
}

bool readBody(LoopbackServer::Connection& connection, std::string& buffer, RecordedRequest& request) {
    if (sameName(request.header("Transfer-Encoding"), "chunked")) {
        return readChunkedBody(connection, buffer, request.body);
    }
    // Chunked coding wins over a length. A missing Content-Length reads as 0, so a request with
    // neither header has an empty body and needs no further read.
    const std::size_t length = std::strtoul(request.header("Content-Length").c_str(), nullptr, 10);
    if (!readAtLeast(connection, buffer, length)) {
        return false;
    }
    request.body = buffer.substr(0, length);
    buffer.erase(0, length);
    return true;
}

std::string replyText(const Reply& reply) {
    std::string text = "HTTP/1.1 " + std::to_string(reply.status) + " " + reasonOf(reply.status) + "\r\n";
    for (const auto& [name, value] : reply.headers) {
        text += name + ": " + value + "\r\n";
    }
    text += "Content-Length: " + std::to_string(reply.body.size()) + "\r\nConnection: close\r\n\r\n";
    text += reply.body;
    return text;
}

}  // namespace

// ---- the server ----

LoopbackServer::LoopbackServer(test::Tls tls, Certificate certificate) : m_tls(tls == test::Tls::On) {
    if (m_tls) {
        m_tlsContext = std::make_shared<TlsContext>(certificate);
    }
    m_listener = sockets::listenOnLoopback(m_port);
    if (m_listener == sockets::kNoSocket) {
        throw std::runtime_error("loopback server: cannot listen");
    }
    // Started last: the thread reads m_listener and m_tlsContext without the lock, so they must be
    // set before it runs. A constructor that throws earlier leaves no thread to join.
    m_acceptThread = std::thread([this] { acceptLoop(); });
}

LoopbackServer::~LoopbackServer() {
    stop();
    // Closed only after stop() has joined the accepting thread, which uses it until then.
    sockets::closeSocket(m_listener);
}

void LoopbackServer::respond(int status, std::string body, HeaderList headers) {
    respondWith(Reply::with(status, std::move(body), std::move(headers)));
}

void LoopbackServer::respondWith(Reply reply) {
    const std::lock_guard lock(m_mutex);
    m_defaultReply = std::move(reply);
}

void LoopbackServer::script(Reply reply) {
    const std::lock_guard lock(m_mutex);
    m_scripted.push_back(std::move(reply));
}

std::string LoopbackServer::url(std::string_view pathAndQuery) const {
    return url("127.0.0.1", pathAndQuery);
}

std::string LoopbackServer::url(std::string_view host, std::string_view pathAndQuery) const {
    return std::string(m_tls ? "https://" : "http://") + std::string(host) + ":" + std::to_string(m_port) +
           std::string(pathAndQuery);
}

void LoopbackServer::forgetRequests() {
    std::lock_guard lock(m_mutex);
    m_requests.clear();
    m_requests.shrink_to_fit();
}

std::vector<RecordedRequest> LoopbackServer::requests() const {
    const std::lock_guard lock(m_mutex);
    return m_requests;
}

bool LoopbackServer::waitForRequests(std::size_t count, std::chrono::milliseconds timeout) const {
    std::unique_lock lock(m_mutex);
    return m_changed.wait_for(lock, timeout, [&] { return m_requests.size() >= count; });
}

std::size_t LoopbackServer::connections() const {
    const std::lock_guard lock(m_mutex);
    return m_connections;
}

bool LoopbackServer::waitForConnections(std::size_t count, std::chrono::milliseconds timeout) const {
    std::unique_lock lock(m_mutex);
    return m_changed.wait_for(lock, timeout, [&] { return m_connections >= count; });
}

void LoopbackServer::stop() {
    std::vector<std::thread> threads;
    bool first = false;
    {
        // Setting the flag and shutting down the sockets in one locked step leaves no gap:
        // acceptLoop() checks the flag and registers a socket under the same mutex, so a
        // connection is either shut down here or refused there.
        const std::lock_guard lock(m_mutex);
        if (!m_stopping) {
            m_stopping = first = true;
            for (const sockets::Socket socket : m_openSockets) {
                sockets::shutdownBoth(socket);
            }
        }
    }
    m_changed.notify_all();
    if (first) {
        // A connection of our own wakes the accepting thread, which then sees that we stop.
        sockets::closeSocket(sockets::connectToLoopback(m_port));
    }
    if (m_acceptThread.joinable()) {
        m_acceptThread.join();
    }
    {
        // The accepting thread has ended, so m_threads can gain no more entries. The joins below
        // happen without the mutex, because each connection thread needs it in closeSocket() to
        // finish.
        const std::lock_guard lock(m_mutex);
        threads.swap(m_threads);
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
}

void LoopbackServer::acceptLoop() {
    const platform::BrokenPipeGuard noBrokenPipeSignal;
    for (;;) {
        const sockets::Socket socket = sockets::acceptConnection(m_listener);
        // Taken after the accept, which blocks and would otherwise keep every other user of the
        // mutex waiting.
        const std::lock_guard lock(m_mutex);
        if (m_stopping) {
            sockets::closeSocket(socket);
            return;
        }
        if (socket == sockets::kNoSocket) {
            continue;
        }
        ++m_connections;
        m_openSockets.push_back(socket);
        m_threads.emplace_back([this, socket] { serve(socket); });
        m_changed.notify_all();
    }
}

void LoopbackServer::serve(sockets::Socket socket) {
    // A client may leave before its reply is written. On POSIX sendSome() suppresses the signal by
    // itself, but OpenSSL's socket writes do not.
    const platform::BrokenPipeGuard noBrokenPipeSignal;
    {
        // The inner block frees the TLS session before the descriptor is closed and its number can
        // go to another connection.
        Connection connection(socket, m_tlsContext.get());
        if (!connection.failed()) {
            converse(connection);
        }
    }
    closeSocket(socket);
}

void LoopbackServer::converse(Connection& connection) {
    {
        std::unique_lock lock(m_mutex);
        if (m_readDelay > std::chrono::milliseconds::zero()) {
            // A fixed deadline, since m_changed also fires for other connections' events: with a
            // delay of 200 ms, a wake-up after 50 ms leaves 150 ms to wait, not another 200.
            const auto readAt = std::chrono::steady_clock::now() + m_readDelay;
            if (m_changed.wait_until(lock, readAt, [this] { return m_stopping; })) {
                return;  // stopped while waiting
            }
        }
    }
    std::string buffer;
    std::size_t headEnd = std::string::npos;
    while ((headEnd = buffer.find("\r\n\r\n")) == std::string::npos) {
        if (buffer.size() > kMaxHeadBytes || !connection.readMore(buffer)) {
            return;
        }
    }
    RecordedRequest request = parseHead(buffer.substr(0, headEnd));
    // The 4 is the length of "\r\n\r\n"; body bytes that came along with the head stay in the
    // buffer for readBody().
    buffer.erase(0, headEnd + 4);
    // Taken once the head is complete, so scripted replies follow the order in which the
    // connections get this far, and a connection that sends no full head uses none up. A request
    // whose body then breaks off has used its reply but is not recorded.
    const Reply reply = nextReply();
    if (reply.kind == Reply::Kind::Close) {
        record(std::move(request));
        return;
    }
    // Such a client may hold its body back until it gets this interim answer; without it,
    // readBody() and the client could wait for each other.
    if (sameName(request.header("Expect"), "100-continue")) {
        connection.writeAll("HTTP/1.1 100 Continue\r\n\r\n");
    }
    if (!readBody(connection, buffer, request)) {
        return;
    }
    // Recorded before answering, so a test that has received the reply finds the request in
    // requests() without waiting.
    record(std::move(request));
    if (reply.kind == Reply::Kind::Hang) {
        waitUntilStopped();
        return;
    }
    if (reply.kind == Reply::Kind::Held) {
        std::unique_lock lock(m_mutex);
        // Stopping also ends the wait, and it wins: no reply is sent then, even if the release
        // came too.
        m_changed.wait(lock, [this] { return m_heldReleased || m_stopping; });
        if (m_stopping) {
            return;
        }
    }
    connection.writeAll(replyText(reply));
    connection.finish();
}

void LoopbackServer::closeSocket(sockets::Socket socket) {
    const std::lock_guard lock(m_mutex);
    // Unregistering and closing are one locked step; otherwise stop() could shut down a number
    // that the system has already reused for another socket.
    m_openSockets.erase(std::remove(m_openSockets.begin(), m_openSockets.end(), socket), m_openSockets.end());
    sockets::closeSocket(socket);
}

Reply LoopbackServer::nextReply() {
    const std::lock_guard lock(m_mutex);
    if (m_scripted.empty()) {
        return m_defaultReply;
    }
    Reply reply = std::move(m_scripted.front());
    m_scripted.pop_front();
    return reply;
}

void LoopbackServer::record(RecordedRequest request) {
    {
        const std::lock_guard lock(m_mutex);
        m_requests.push_back(std::move(request));
    }
    m_changed.notify_all();
}

void LoopbackServer::releaseHeld() {
    {
        const std::lock_guard lock(m_mutex);
        m_heldReleased = true;
    }
    m_changed.notify_all();
}

void LoopbackServer::delayReading(std::chrono::milliseconds delay) {
    const std::lock_guard lock(m_mutex);
    m_readDelay = delay;
}

void LoopbackServer::waitUntilStopped() {
    std::unique_lock lock(m_mutex);
    m_changed.wait(lock, [this] { return m_stopping; });
}

}  // namespace corvane::test
