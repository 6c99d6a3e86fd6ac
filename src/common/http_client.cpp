#include "common/http_client.h"

#include <httplib.h>
#include <openssl/ssl.h>
#include <openssl/x509_vfy.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>

#include "common/detached_thread.h"
#include "common/url.h"
#include "platform/platform.h"
#include "platform/signals.h"
#include "platform/sockets.h"
#include "platform/trust_roots.h"

namespace corvane::http {

// One request at a time may use a HttpCancel.
struct HttpCancel::State {
    std::atomic<bool> cancelled{false};
    std::mutex mutex;                                     // guards socket and ended
    std::condition_variable changed;                      // cancelled, or the request ended
    platform::NativeSocket socket = platform::kNoSocket;  // retained socket of the request

    void cancel() noexcept {
        cancelled = true;
        {
            const std::lock_guard lock(mutex);
            platform::shutdownSocket(socket);
        }
        changed.notify_all();
    }

    // Called for every socket that the client creates, before it connects.
    void track(platform::NativeSocket created) noexcept {
        const std::lock_guard lock(mutex);
        platform::releaseSocket(std::exchange(socket, platform::retainSocket(created)));
        if (cancelled) {
            platform::shutdownSocket(socket);
        }
    }

    void untrack() noexcept {
        const std::lock_guard lock(mutex);
        platform::releaseSocket(std::exchange(socket, platform::kNoSocket));
    }
};

HttpCancel::HttpCancel() : m_state(std::make_shared<State>()) {}

HttpCancel::~HttpCancel() = default;

void HttpCancel::cancel() noexcept { m_state->cancel(); }

bool HttpCancel::cancelled() const noexcept { return m_state->cancelled; }

bool isPrintable(const std::string& text) noexcept {
    return std::none_of(text.begin(), text.end(), [](char c) {
        constexpr unsigned char kFirstPrintable = 0x20;  // the space
        constexpr unsigned char kDelete = 0x7f;
        const auto byte = static_cast<unsigned char>(c);
        return byte < kFirstPrintable || byte == kDelete;
    });
}

namespace {

constexpr int kMaxPort = 65535;

std::string targetOf(const UrlParts& url, bool markEmptyQuery) {
    std::string target = url.path.empty() ? std::string("/") : url.path;
    if (!url.query.empty() || markEmptyQuery) {
        target += '?';
        target += url.query;
    }
    return target;
}

bool headerAcceptable(const std::pair<std::string, std::string>& header) {
    const std::string& name = header.first;
    return !name.empty() && name.find(':') == std::string::npos && isPrintable(name) &&
           isPrintable(header.second);
}

bool formItemAcceptable(const FormItem& item) {
    return isPrintable(item.name) && isPrintable(item.filename) && isPrintable(item.contentType);
}

// Whether the request may go out at all. Tokens and replies end up in targets and headers, so a
// control character there could split the request; such a request is never sent.
bool acceptable(const Request& request, const UrlParts& url, const std::string& target) {
    return (request.method == "GET" || request.method == "POST") &&
           (url.scheme == "http" || url.scheme == "https") && !url.host.empty() && isPrintable(url.host) &&
           url.port > 0 && url.port <= kMaxPort && isPrintable(target) && isPrintable(request.contentType) &&
           std::all_of(request.headers.begin(), request.headers.end(), headerAcceptable) &&
           std::all_of(request.formItems.begin(), request.formItems.end(), formItemAcceptable);
}

// The name that OpenSSL requires of the certificate along with its chain: the address itself for an
// address, else the host name, matched against the alternative names.
bool requireHostName(httplib::SSLClient& client, const std::string& host) {
    X509_VERIFY_PARAM* param = SSL_CTX_get0_param(client.ssl_context());
    if (param == nullptr) {
        return false;
    }
    X509_VERIFY_PARAM_set_hostflags(param, X509_CHECK_FLAG_NO_PARTIAL_WILDCARDS);
    if (X509_VERIFY_PARAM_set1_ip_asc(param, host.c_str()) == 1) {
        return true;
    }
    return X509_VERIFY_PARAM_set1_host(param, host.c_str(), host.size()) == 1;
}

std::unique_ptr<httplib::ClientImpl> makeClient(const UrlParts& url) {
    if (url.scheme == "http") {
        return std::make_unique<httplib::ClientImpl>(url.host, url.port);
    }
    auto client = std::make_unique<httplib::SSLClient>(url.host, url.port);
    if (!client->is_valid() || !requireHostName(*client, url.host) ||
        !platform::addSystemTrustRoots(SSL_CTX_get_cert_store(client->ssl_context()))) {
        return nullptr;
    }
    // OpenSSL checks the chain and the name during the handshake. cpp-httplib's own checks after it
    // stay off: on Windows they take an address for a name and refuse every address certificate.
    SSL_CTX_set_verify(client->ssl_context(), SSL_VERIFY_PEER, nullptr);
    client->enable_server_certificate_verification(false);
    return client;
}

void configure(httplib::ClientImpl& client, const Request& request) {
    client.set_connection_timeout(std::max(request.connectTimeoutSeconds, 0));
    client.set_read_timeout(std::max(request.readTimeoutSeconds, 0));
    client.set_write_timeout(std::max(request.readTimeoutSeconds, 0));
    client.set_follow_location(false);
    client.set_keep_alive(false);
    // A collector reads the headers exactly as sent: no Accept-Encoding, and replies stay as they came.
    client.set_decompress(false);
    client.set_compress(false);
}

httplib::Headers headersOf(const Request& request, const UrlParts& url) {
    httplib::Headers headers;
    if (request.hostHeaderWithoutPort) {
        headers.emplace("Host", url.host);
    }
    for (const auto& [name, value] : request.headers) {
        headers.emplace(name, value);
    }
    return headers;
}

httplib::Result perform(httplib::ClientImpl& client, const Request& request, const UrlParts& url,
                        const std::string& target) {
    httplib::Headers headers = headersOf(request, url);
    if (!request.formItems.empty()) {
        httplib::MultipartFormDataItems items;
        items.reserve(request.formItems.size());
        for (const FormItem& item : request.formItems) {
            items.push_back({.name = item.name,
                             .content = item.content,
                             .filename = item.filename,
                             .content_type = item.contentType});
        }
        return client.Post(target, headers, items);
    }
    httplib::Request out;
    out.method = request.method;
    out.path = target;
    out.headers = std::move(headers);
    if (!request.contentType.empty()) {
        out.set_header("Content-Type", request.contentType);
    }
    out.body = request.body;
    return client.send(out);
}

Response responseOf(const httplib::Result& result) {
    Response response;
    if (result) {
        response.status = result->status;
        response.body = result->body;
        response.headers.assign(result->headers.begin(), result->headers.end());
    }
    return response;
}

}  // namespace

namespace {

Response sendNow(const Request& request, const std::shared_ptr<HttpCancel::State>& cancelState) {
    try {
        const UrlParts url = parseUrl(request.url);
        const std::string target = targetOf(url, request.markEmptyQuery);
        if (!acceptable(request, url, target)) {
            return {};
        }
        const std::unique_ptr<httplib::ClientImpl> client = makeClient(url);
        if (!client) {
            return {};
        }
        configure(*client, request);
        if (cancelState) {
            client->set_socket_options([cancelState](socket_t socket) {
                cancelState->track(static_cast<platform::NativeSocket>(socket));
            });
        }
        const platform::BrokenPipeGuard noBrokenPipeSignal;
        const httplib::Result result = perform(*client, request, url, target);
        if (cancelState) {
            cancelState->untrack();
        }
        return responseOf(result);
    } catch (const std::exception&) {
        if (cancelState) {
            cancelState->untrack();
        }
        return {};
    }
}

// How long a cancelled request may take to end before it is abandoned.
constexpr std::chrono::seconds kGraceAfterCancel{2};
// How often, within that grace, the socket of a cancelled request is woken again.
constexpr std::chrono::milliseconds kWakeAgainAfter{20};

// The reply of a request that runs on a thread of its own.
struct Outcome {
    bool ended = false;  // guarded by the cancel state's mutex
    Response response;   // set before ended
};

}  // namespace

// A cancellable request runs on a thread of its own that owns all that it touches. A cancel wakes
// its socket; should some system not end the request that way, the caller returns after a short
// grace and the abandoned request runs out by itself.
Response send(const Request& request, const HttpCancel* cancel) {
    const std::shared_ptr<HttpCancel::State> cancelState = cancel != nullptr ? cancel->state() : nullptr;
    if (!cancelState) {
        return sendNow(request, nullptr);
    }
    if (cancelState->cancelled) {
        return {};
    }
    const auto outcome = std::make_shared<Outcome>();
    try {
        platform::pinModule();  // the thread may outlive a release of the library
        startDetachedThread([request, cancelState, outcome] {
            Response response = sendNow(request, cancelState);
            {
                const std::lock_guard lock(cancelState->mutex);
                outcome->response = std::move(response);
                outcome->ended = true;
            }
            cancelState->changed.notify_all();
        });
    } catch (const std::exception&) {
        return sendNow(request, cancelState);  // no thread to be had: the request runs here
    }
    std::unique_lock lock(cancelState->mutex);
    cancelState->changed.wait(lock, [&] { return outcome->ended || cancelState->cancelled; });
    // The request should end, TLS state freed, before the caller goes on (and perhaps ends the
    // process). A wait that began after the shutdown may not notice it, so the socket is woken
    // again until the request ends; it is abandoned only when that does not help.
    const auto deadline = std::chrono::steady_clock::now() + kGraceAfterCancel;
    while (!cancelState->changed.wait_for(lock, kWakeAgainAfter, [&] { return outcome->ended; }) &&
           std::chrono::steady_clock::now() < deadline) {
        platform::shutdownSocket(cancelState->socket);
    }
    return outcome->ended ? std::move(outcome->response) : Response{};
}

}  // namespace corvane::http
