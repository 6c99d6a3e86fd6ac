#include "common/network_helper.h"

#include <string_view>

#include "common/http_client.h"
#include "common/log.h"
#include "platform/sockets.h"

namespace network {
namespace {

// Only "https" asks for TLS: every other scheme, and a URL without one, is fetched over plain HTTP.
std::string plainUnlessHttps(const std::string& url) {
    const std::size_t schemeEnd = url.find("://");
    if (schemeEnd == std::string::npos) {
        return "http://" + url;
    }
    const std::string_view scheme(url.data(), schemeEnd);
    return scheme == "https" || scheme == "http" ? url : "http" + url.substr(schemeEnd);
}

}  // namespace

NetworkHelper::NetworkHelper() : m_socketsStarted(corvane::platform::startSocketLibrary()) {}

NetworkHelper::~NetworkHelper() {
    if (m_socketsStarted) {
        corvane::platform::stopSocketLibrary();
    }
}

NetworkHelper& NetworkHelper::getInstance() {
    static NetworkHelper instance;
    return instance;
}

bool NetworkHelper::fullGet(const std::string& url, int tries, int timeoutSeconds, const Callback& callback,
                            bool hostHeader, const corvane::http::HttpCancel* cancel) {
    corvane::http::Request request;
    request.url = plainUnlessHttps(url);
    request.connectTimeoutSeconds = timeoutSeconds;
    request.readTimeoutSeconds = timeoutSeconds;
    request.hostHeaderWithoutPort = hostHeader;
    for (int attempt = 1;; ++attempt) {
        const corvane::http::Response response = corvane::http::send(request, cancel);
        if (response.ok()) {
            LOG_INFO << "get succeed";
            if (callback) {
                callback(corvane::http::kStatusOk, response.body);
            }
            return true;
        }
        LOG_INFO << "NetworkHelper::fullGet send try agin!-------https";
        if (attempt >= tries || (cancel != nullptr && cancel->cancelled())) {
            if (callback) {
                callback(-1, "");
            }
            return false;
        }
    }
}

}  // namespace network
