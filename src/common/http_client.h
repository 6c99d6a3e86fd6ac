#pragma once
// The one HTTP client of the library, over cpp-httplib. Every GET and POST except the multipart
// archive upload goes through it.
//
// - The client follows the URL's scheme: "http" plain, "https" TLS; any other scheme, an empty host,
//   or a target or header holding a control character makes no request and answers "no reply".
// - TLS verifies the certificate chain against the system's roots and the host name.
// - The URL's own port is used (80 and 443 by default); an empty path is sent as "/".
// - Connect and read time-outs are per request.
// - A request can be cancelled from another thread through its HttpCancel.
// - A peer that closes the connection never raises SIGPIPE in the host process.
// - No redirect is followed, and no reply is decompressed.

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace corvane::http {

// Header names as sent; lookups in replies are case-insensitive.
using Headers = std::vector<std::pair<std::string, std::string>>;

struct FormItem {
    std::string name;
    std::string content;
    std::string filename;     // empty for a plain field
    std::string contentType;  // empty for a plain field
};

struct Request {
    std::string method = "GET";  // "GET" or "POST"
    std::string url;             // scheme://host[:port][/path][?query]
    Headers headers;
    std::string body;
    std::string contentType;          // for a POST with a body
    std::vector<FormItem> formItems;  // a multipart/form-data POST when not empty
    int connectTimeoutSeconds = 5;    // NOLINT(readability-magic-numbers): a default, named by its field
    int readTimeoutSeconds = 30;      // NOLINT(readability-magic-numbers): a default, named by its field
    // Sends "Host" with the URL's host alone, without the port, in place of the client's own.
    bool hostHeaderWithoutPort = false;
    // Sends "?" after the path even when the query is empty.
    bool markEmptyQuery = false;
};

// The HTTP status of a request that succeeded.
constexpr int kStatusOk = 200;

struct Response {
    int status = -1;  // -1: no reply (refused, failed, timed out, cancelled or not sent)
    std::string body;
    Headers headers;
    bool ok() const noexcept { return status == kStatusOk; }
};

// Cancels a request in flight, or one that has not started yet, from any thread.
class HttpCancel {
  public:
    HttpCancel();
    ~HttpCancel();
    HttpCancel(const HttpCancel&) = delete;
    HttpCancel& operator=(const HttpCancel&) = delete;

    void cancel() noexcept;
    bool cancelled() const noexcept;

    struct State;
    const std::shared_ptr<State>& state() const noexcept { return m_state; }

  private:
    std::shared_ptr<State> m_state;
};

// Sends the request and waits for the reply. With `cancel`, the request runs on a thread of its own
// and a cancel ends the wait, as -1, once the request has ended or after a short grace; a request
// abandoned then runs out by itself.
Response send(const Request& request, const HttpCancel* cancel = nullptr);

// True when `text` holds no control character (below 0x20, or 0x7f).
bool isPrintable(const std::string& text) noexcept;

}  // namespace corvane::http
