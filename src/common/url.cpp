#include "common/url.h"

#include <string>
#include <string_view>
#include <utility>

#include "common/leading_number.h"

namespace {

// Cuts `rest` at the first `separator`: returns the text before it and leaves the text after it in
// `rest`. Returns false, changing nothing, when `rest` has no separator.
bool cutBefore(std::string& rest, std::string_view separator, std::string& before) {
    const std::size_t at = rest.find(separator);
    if (at == std::string::npos) {
        return false;
    }
    before = rest.substr(0, at);
    rest.erase(0, at + separator.size());
    return true;
}

// Like cutBefore, but keeps the text before the separator in `rest` and returns what follows.
bool cutAfter(std::string& rest, std::string_view separator, std::string& after, bool keepSeparator) {
    const std::size_t at = rest.find(separator);
    if (at == std::string::npos) {
        return false;
    }
    after = rest.substr(keepSeparator ? at : at + separator.size());
    rest.erase(at);
    return true;
}

int defaultPort(const std::string& scheme) {
    constexpr int kSecurePort = 443;
    constexpr int kPlainPort = 80;
    return scheme == "https" || scheme == "wss" ? kSecurePort : kPlainPort;
}

}  // namespace

UrlParts parseUrl(std::string url) {
    UrlParts parts;
    std::string& rest = url;
    cutBefore(rest, "://", parts.scheme);
    cutAfter(rest, "?", parts.query, false);
    cutAfter(rest, "/", parts.path, true);
    std::string userInfo;
    if (cutBefore(rest, "@", userInfo)) {
        if (!cutAfter(userInfo, ":", parts.password, false)) {
            parts.password.clear();
        }
        parts.user = std::move(userInfo);
    }
    std::string portText;
    if (cutAfter(rest, ":", portText, false)) {
        parts.port = corvane::leadingNumber(portText.c_str());
    }
    parts.host = std::move(rest);
    if (parts.port == 0 || parts.port == -1) {
        parts.port = defaultPort(parts.scheme);
    }
    return parts;
}

std::string urlWithoutQuery(const UrlParts& parts) {
    return parts.scheme + "://" + parts.host + ":" + std::to_string(parts.port) + parts.path;
}

std::string urlWithoutQuery(const std::string& url) { return urlWithoutQuery(parseUrl(url)); }
