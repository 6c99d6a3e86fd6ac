#pragma once
// The HTTP work of the telemetry reporter: batches of records posted compressed to the collector,
// and generic JSON POST and GET requests with retries and a result callback. It holds no queue and
// no thread: every request runs to its end on the calling thread, the reporter's worker.
//
// A batch goes as a POST of the collector address's path (its query is not sent) with the headers
// "Content-Encoding: gzip", "localtimestamp" (ms when the call began), "projectid: 7", "app",
// "plan" and "logversion: 1.7.8", content type "application/octet-stream", and the text compressed
// as one zlib stream: the collector expects zlib framing under the "gzip" header. Up to 3 tries in
// a row; any 200 reply is success. Connecting may take 300 s, a read 30 s.

#include <cstdint>
#include <functional>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "common/log_site.h"

namespace rtc::logReport {

class LogReporter;

class LogSender {
  public:
    // Called with 200 and the reply body on success, with -1 and "" after the last failed try (none
    // when the count of tries was below 1: the one try made then is not the last of a count).
    using Callback = std::function<void(int status, const std::string& body)>;
    using Clock = std::function<std::uint64_t()>;

    static constexpr int kZipTries = 3;
    static constexpr int kConnectTimeoutSeconds = 300;
    static constexpr int kReadTimeoutSeconds = 30;

    explicit LogSender(LogReporter* owner);

    // The collector's full URL; empty means the built-in collector.
    void setCollectorUrl(std::string url);
    std::string collectorUrl() const;

    // Posts one batch (a JSON array as text); true when a try got status 200.
    bool post_zip(const char* batch);
    // POSTs `body` as JSON up to `tries` times (at least once); "Authorization" only when not empty.
    bool fullPost(const std::string& authorization, const std::string& url, int tries, int reserved,
                  const nlohmann::json& body, const Callback& callback);
    // GETs the URL's path and query (with "?" even when the query is empty) on the URL's own port.
    bool fullGet(const std::string& url, int tries, int reserved, const Callback& callback);

    // Test seams: the address used in place of the built-in collector (empty: the real one, TLS on
    // port 443), and the clock that spaces the final-failure warnings.
    static void setBuiltInCollectorForTesting(std::string url);
    void setClockForTesting(Clock clock);

  private:
    // One try of a batch post against `address`; logs its own failure, naming `shownAddress`.
    bool tryZip(const std::string& address, const std::string& shownAddress, const std::string& body,
                const std::string& timestamp, int attempt, corvane::log::Site site);
    void warnFinalFailure(std::uint64_t callStartMs, corvane::log::Site site);

    [[maybe_unused]] LogReporter* m_owner;  // the reporter that made it
    mutable std::mutex m_mutex;             // guards m_collectorUrl, read by tests beside the worker
    std::string m_collectorUrl;
    Clock m_clock;
    std::optional<std::uint64_t> m_lastFailureWarningMs;  // worker only
};

// The built-in collector's URL (or the one a test set).
std::string builtInCollectorUrl();

// `url` as a log line may show it: a URL on one of the built-in service hosts, which are never
// logged, is shown as "built-in address".
std::string shownUrl(const std::string& url);

}  // namespace rtc::logReport
