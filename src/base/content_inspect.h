#pragma once
// Content inspection's exchanges with its services, apart from the engine that runs them: the
// authorisation request that grants upload slots, the reading of its reply, and the multipart upload
// of one snapshot. The engine supplies what it knows and keeps the queues (base_rtc_engine.h).

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/http_client.h"
#include "common/log_site.h"

namespace rtc {

// One JPEG image, shared between a snapshot producer and the report thread.
struct ByteArrayParam {
    // `length` uninitialised bytes; none for a length of 0 or less.
    explicit ByteArrayParam(int length);
    // A copy of `length` bytes at `bytes`; none for null bytes or a length of 0 or less.
    ByteArrayParam(const void* bytes, int length);

    int size = 0;
    std::unique_ptr<std::uint8_t[]> data;
};

// The upload policy of the last authorisation; a field changes only when a reply names it.
struct ReportParam {
    std::string method{};
    std::string host{};
    std::string fileurl{};
    std::string ossAccessKeyId{};
    std::string policy{};
    std::string success_action_status{};
    std::string signature{};
};

namespace inspect {

constexpr int kMaxModules = 64;
constexpr int kMaxQueuedImages = 5;
constexpr int kMinIntervalMs = 1000;
constexpr int kDefaultIntervalMs = 5000;
constexpr int kAuthTimeoutSeconds = 30;
constexpr int kUploadTimeoutSeconds = 30;
constexpr const char* kAuthPath = "/live-auth/api/authV2";

// What the application asked for.
struct Settings {
    std::string extInfo;  // JSON text; empty counts as JSON null
    std::vector<int> modules;
    int captureIntervalMs = kDefaultIntervalMs;
};

// Milliseconds between two snapshots for `seconds`: at least kMinIntervalMs, at most INT_MAX.
int captureIntervalMs(int seconds) noexcept;

struct UploadKey {
    std::string key;
    std::string callback;
};

// Everything one authorisation request is made of.
struct Request {
    std::string url;  // the authorisation service; empty for the built-in one
    std::string appId;
    std::uint32_t userId = 0;
    std::string roomId;
    Settings settings;
    std::map<std::string, std::map<std::string, std::uint64_t>> relays;
    std::int64_t nowSeconds = 0;
};

struct Grant {
    ReportParam param;
    std::vector<UploadKey> keys;
};

// The built-in authorisation URL, on the authorisation service's host setting.
std::string defaultAuthUrl();
// `url` as log lines show it: the built-in one by name, since its host is a build setting that no
// line shows.
std::string shownUrl(const std::string& url);

// The request's compact JSON body, keys sorted; nothing (after one line) when the extra
// information is neither a JSON object nor null.
std::optional<std::string> requestBody(const Request& request, corvane::log::Site site);

// Reads a reply body over the policy `param`. The policy takes every field that the reply names
// before it stops, since the service may name the policy in one reply and the slots in a later one;
// a reply that grants no slot gives no keys, after its line.
Grant readGrant(const std::string& body, ReportParam param, corvane::log::Site site);

// Host without port, and path from the first '/' after "//"; nothing when either is missing.
std::optional<std::pair<std::string, std::string>> splitHostPath(const std::string& url);

// The upload of one image to the policy's host, on the authorisation URL's scheme and port.
corvane::http::Request uploadRequest(const std::string& authUrl, const ReportParam& param,
                                     const UploadKey& key, const ByteArrayParam& image);

}  // namespace inspect
}  // namespace rtc
