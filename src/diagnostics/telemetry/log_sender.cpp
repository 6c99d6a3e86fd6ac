/*
 * Sends telemetry batches and generic JSON requests over HTTP and retries them on the calling
 * thread with no pause between tries. A batch is compressed once in post_zip, which picks an
 * address for each try, hands it to tryZip and calls warnFinalFailure after the last one. fullPost
 * and fullGet run their own loops and report through the callback as well as the return value. The
 * collector address and the test override each have a mutex, while the clock and the time of the
 * last warning have none and rely on a single posting thread.
 */
#include "diagnostics/telemetry/log_sender.h"

#include <exception>
#include <string_view>
#include <utility>

#include "common/compress.h"
#include "common/http_client.h"
#include "common/log.h"
#include "common/settings.h"
#include "common/url.h"
#include "diagnostics/system/system_info.h"
#include "diagnostics/telemetry/report_ids.h"

namespace rtc::logReport {
namespace {

constexpr const char* kBuiltInPath = "/stream.gif";
constexpr int kBuiltInPort = 443;
constexpr std::uint64_t kFailureWarningSpacingSeconds = 14;  // a warning once more than this has passed
constexpr std::uint64_t kMsPerSecond = 1000;

// The mutex and the address it guards live together, separate from any LogSender, because the
// override applies to the whole process.
struct BuiltInOverride {
    std::mutex mutex;
    std::string url;
};

BuiltInOverride& builtInOverride() {
    // Created on first use, which the language makes thread-safe, and never deleted, so a thread
    // still sending while the process exits does not lock a destroyed mutex.
    static auto* const instance = new BuiltInOverride;
    return *instance;
}

constexpr const char* kBuiltInCollectorText = "built-in collector";
constexpr const char* kBuiltInAddressText = "built-in address";

corvane::http::Request baseRequest(std::string url) {
    corvane::http::Request request;
    request.url = std::move(url);
    request.connectTimeoutSeconds = LogSender::kConnectTimeoutSeconds;
    request.readTimeoutSeconds = LogSender::kReadTimeoutSeconds;
    return request;
}

std::string renderCompact(const nlohmann::json& body, corvane::log::Site site) {
    try {
        // The error handler drops bytes that are not valid UTF-8; the default one would throw on
        // them. Should dump throw for another reason, the result is an empty string, and fullPost
        // then sends an empty body.
        return body.dump(-1, ' ', false, nlohmann::json::error_handler_t::ignore);
    } catch (const std::exception& e) {
        LOG_AT(site, corvane::log::Level::Warn) << e.what();
        return {};
    }
}

}  // namespace

std::string builtInCollectorUrl() {
    BuiltInOverride& override = builtInOverride();
    {
        // The lock covers just the check and the copy of the override; it is released before the
        // settings are read.
        const std::lock_guard lock(override.mutex);
        if (!override.url.empty()) {
            return override.url;
        }
    }
    const std::string host = corvane::settings::get(corvane::settings::Setting::TelemetryHost);
    return "https://" + host + ":" + std::to_string(kBuiltInPort) + kBuiltInPath;
}

// Compares the text after "://" with each built-in host. A URL without a scheme leaves that text
// empty, matches nothing and is returned unchanged.
std::string shownUrl(const std::string& url) {
    using corvane::settings::Setting;
    constexpr std::string_view kSchemeEnd = "://";
    const std::size_t schemeEnd = url.find(kSchemeEnd);
    const std::string_view authority = schemeEnd == std::string::npos
                                           ? std::string_view()
                                           : std::string_view(url).substr(schemeEnd + kSchemeEnd.size());
    for (const Setting service : {Setting::TelemetryHost, Setting::AuthServiceHost}) {
        // A setting may carry a port of its own.
        const std::string host = corvane::settings::get(service);
        // The host must end where the match ends. For a host "abc", the rest "abc:443/x" matches
        // because ':' follows, but "abcd/x" does not, as 'd' is no delimiter. An empty setting is
        // skipped, since it would be a prefix of every URL.
        if (!host.empty() && authority.substr(0, host.size()) == host &&
            (authority.size() == host.size() ||
             std::string_view("/:?#").find(authority[host.size()]) != std::string_view::npos)) {
            return kBuiltInAddressText;
        }
    }
    return url;
}

void LogSender::setBuiltInCollectorForTesting(std::string url) {
    BuiltInOverride& override = builtInOverride();
    const std::lock_guard lock(override.mutex);
    override.url = std::move(url);
}

LogSender::LogSender(LogReporter* owner) : m_owner(owner), m_clock(getCurrentTimeMs) {}

void LogSender::setCollectorUrl(std::string url) {
    const std::lock_guard lock(m_mutex);
    m_collectorUrl = std::move(url);
}

std::string LogSender::collectorUrl() const {
    const std::lock_guard lock(m_mutex);
    return m_collectorUrl;
}

// Takes no lock, and post_zip reads the clock without one, so it must be set before batches are
// being sent. An empty function would make post_zip throw.
void LogSender::setClockForTesting(Clock clock) { m_clock = std::move(clock); }

bool LogSender::post_zip(const char* batch) {
    std::string body;
    CompressHelper::getInstance()->compress(body, batch != nullptr ? std::string(batch) : std::string());
    const std::uint64_t startMs = m_clock();
    // The first call sets the starting point for the warnings. A failure of that same call is
    // therefore not warned about, as no time has passed since it.
    if (!m_lastFailureWarningMs) {
        m_lastFailureWarningMs = startMs;
    }
    // Made once, before the loop: every try of a batch carries the time when the call began, not
    // the time of the try.
    const std::string timestamp = std::to_string(startMs);
    for (int attempt = 1; attempt <= kZipTries; ++attempt) {
        // Read again for each try, so an address set during a failing try is used by the next one.
        // collectorUrl returns a copy, and no lock is held during the request.
        std::string address = collectorUrl();
        std::string shown = address;
        if (address.empty()) {
            LOG_WARN << "server_url is empty!-------";
            address = builtInCollectorUrl();
            // The log gets this fixed text in place of the built-in address.
            shown = kBuiltInCollectorText;
        }
        if (tryZip(address, shown, body, timestamp, attempt, LOG_SITE())) {
            return true;
        }
    }
    warnFinalFailure(startMs, LOG_SITE());
    return false;
}

bool LogSender::tryZip(const std::string& address, const std::string& shownAddress, const std::string& body,
                       const std::string& timestamp, int attempt, corvane::log::Site site) {
    corvane::http::Request request = baseRequest(urlWithoutQuery(address));
    request.method = "POST";
    request.headers = {{"Content-Encoding", "gzip"},
                       {"localtimestamp", timestamp},
                       {"projectid", "7"},
                       {"app", reportAppId()},
                       {"plan", std::to_string(reportPlanId())},
                       {"logversion", "1.7.8"}};
    request.contentType = "application/octet-stream";
    request.body = body;
    const corvane::http::Response response = corvane::http::send(request);
    if (response.ok()) {
        LOG_AT(site, corvane::log::Level::Info) << "LogReport zip send success!-------";
        return true;
    }
    // A status of -1 means that no reply came, so the address is logged; otherwise the reply's own
    // status and body say more.
    if (response.status == -1) {
        LOG_AT(site, corvane::log::Level::Warn)
            << "LogReport zip send try agin! Request failed (res is null), server: " << shownAddress
            << ", retry count: " << attempt;
    } else {
        LOG_AT(site, corvane::log::Level::Warn)
            << "LogReport zip send try agin!  HTTP status: " << response.status
            << ", response body: " << response.body << ", retry count: " << attempt;
    }
    return false;
}

void LogSender::warnFinalFailure(std::uint64_t callStartMs, corvane::log::Site site) {
    const std::uint64_t last = m_lastFailureWarningMs.value_or(callStartMs);
    // The first test keeps the unsigned subtraction from wrapping when the clock has gone back.
    // The division drops the fraction: 14999 ms gives 14 and stays silent, 15000 ms gives 15 and
    // warns. Calls that stay silent leave the stored time alone, so the spacing runs from the last
    // warning.
    if (callStartMs >= last && (callStartMs - last) / kMsPerSecond > kFailureWarningSpacingSeconds) {
        LOG_AT(site, corvane::log::Level::Warn) << "LogReport zip send failed!-------";
        m_lastFailureWarningMs = callStartMs;
    }
}

bool LogSender::fullPost(const std::string& authorization, const std::string& url, int tries,
                         int /*reserved*/, const nlohmann::json& body, const Callback& callback) {
    // Rendered once, so every try sends the same text.
    const std::string text = renderCompact(body, LOG_SITE());
    // The loop has no end condition because one try is always made; it ends through the returns.
    // With tries 3, the third failure calls back with -1 and returns false. With tries 0, the
    // first failure returns false and the callback is not run.
    for (int attempt = 1;; ++attempt) {
        corvane::http::Request request = baseRequest(urlWithoutQuery(url));
        request.method = "POST";
        if (!authorization.empty()) {
            request.headers.emplace_back("Authorization", authorization);
        }
        request.contentType = "application/json; charset=utf-8";
        request.body = text;
        const corvane::http::Response response = corvane::http::send(request);
        if (response.ok()) {
            if (callback) {
                callback(response.status, response.body);
            }
            return true;
        }
        // A count below 1 still makes one try, but has no try of that number to report to the callback.
        if (attempt == tries && callback) {
            callback(-1, "");
        }
        LOG_ERROR << "fullPost Post error, url:" << shownUrl(url) << " res:" << response.status
                  << " res body:" << response.body << ", request_content:" << text;
        // Uses >= where the callback test uses ==, so a count below 1 also ends the loop after its
        // single try.
        if (attempt >= tries) {
            return false;
        }
    }
}

bool LogSender::fullGet(const std::string& url, int tries, int /*reserved*/, const Callback& callback) {
    const UrlParts parts = parseUrl(url);
    for (int attempt = 1;; ++attempt) {
        // The query is put back behind a "?" even when it is empty, and markEmptyQuery is set for
        // that case. The batch and POST requests drop the query instead.
        corvane::http::Request request = baseRequest(urlWithoutQuery(parts) + "?" + parts.query);
        request.markEmptyQuery = true;
        const corvane::http::Response response = corvane::http::send(request);
        if (response.ok()) {
            if (callback) {
                callback(response.status, response.body);
            }
            return true;
        }
        LOG_ERROR << "fullGet Get error, url:" << shownUrl(url) << " res:" << response.status
                  << " res body:" << response.body;
        if (attempt >= tries) {
            // Same rule as in fullPost: -1 is reported only when the failed try is the last of a
            // count of at least 1.
            if (attempt == tries && callback) {
                callback(-1, "");
            }
            return false;
        }
    }
}

}  // namespace rtc::logReport
