#include "base/server_time_request.h"

#include <atomic>
#include <exception>
#include <nlohmann/json.hpp>
#include <utility>

#include "base/time_sync.h"
#include "common/http_client.h"
#include "common/json_integer.h"
#include "common/log.h"
#include "common/network_helper.h"
#include "common/settings.h"
#include "common/thread_pool.h"
#include "diagnostics/system/system_info.h"

namespace rtc {

using corvane::log::Level;
using corvane::log::Site;

namespace {

constexpr int kTries = 3;
constexpr int kTimeoutSeconds = 2;
constexpr int kStatusOk = 200;
constexpr const char* kPath = "/api/timestamp";

std::int64_t systemClock() { return static_cast<std::int64_t>(getCurrentTimeMs()); }

}  // namespace

std::optional<std::int64_t> serverTimeOf(const std::string& body) {
    const nlohmann::json reply = nlohmann::json::parse(body, nullptr, false);
    bool succeeded = false;
    getJsonValue(reply, "status", succeeded);
    if (!succeeded || !reply.contains("data")) {
        return std::nullopt;
    }
    const nlohmann::json& data = reply["data"];
    std::int64_t timestamp = 0;
    // A time beyond 64 bits is refused, not converted: that conversion is undefined.
    if (!data.is_object() || !data.contains("timestamp") || !data["timestamp"].is_number() ||
        !getJsonInteger(data, "timestamp", timestamp)) {
        return std::nullopt;
    }
    return timestamp;
}

struct ServerTimeRequest::State {
    std::shared_ptr<TimeSync> sync;
    Clock clock;
    corvane::http::HttpCancel httpCancel;
    std::atomic<bool> cancelled{false};

    void run(bool hostHeader, Site site);
    void handleReply(int status, const std::string& body, std::int64_t startMs, Site site);
};

void ServerTimeRequest::State::run(bool hostHeader, Site site) {
    if (cancelled) {
        return;
    }
    const std::int64_t startMs = clock();
    const std::string url =
        "http://" + corvane::settings::get(corvane::settings::Setting::TimeServiceHost) + kPath;
    network::NetworkHelper::getInstance().fullGet(
        url, kTries, kTimeoutSeconds,
        [&](int status, const std::string& body) { handleReply(status, body, startMs, site); }, hostHeader,
        &httpCancel);
}

void ServerTimeRequest::State::handleReply(int status, const std::string& body, std::int64_t startMs,
                                           Site site) {
    if (cancelled) {
        return;
    }
    const std::optional<std::int64_t> serverMs =
        status == kStatusOk && !body.empty() ? serverTimeOf(body) : std::nullopt;
    if (!serverMs) {
        LOG_AT(site, Level::Warn) << "get server timestamp failed, result=" << body;
        return;
    }
    const std::int64_t nowMs = clock();
    const std::int64_t referenceMs = alignedServerTime(*serverMs, startMs, nowMs);
    if (sync->setFromService(referenceMs, nowMs)) {
        LOG_AT(site, Level::Info) << "server sei time=" << referenceMs << ", cur local time:" << nowMs;
    }
}

std::int64_t alignedServerTime(std::int64_t serverMs, std::int64_t startMs, std::int64_t nowMs) noexcept {
    const std::uint64_t delay =
        nowMs > startMs ? (static_cast<std::uint64_t>(nowMs) - static_cast<std::uint64_t>(startMs)) / 2 : 0;
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(serverMs) + delay);
}

ServerTimeRequest::ServerTimeRequest(std::shared_ptr<TimeSync> sync, Clock clock)
    : m_state(std::make_shared<State>()) {
    m_state->sync = std::move(sync);
    m_state->clock = clock ? std::move(clock) : Clock{systemClock};
}

ServerTimeRequest::~ServerTimeRequest() { cancel(); }

void ServerTimeRequest::getServerTimestamp(ThreadPool& pool, bool hostHeader, Site site) {
    try {
        // The future is dropped: nobody waits for the reply.
        pool.enqueue([state = m_state, hostHeader, site] { state->run(hostHeader, site); });
    } catch (const std::exception& e) {
        LOG_AT(site, Level::Warn) << "get server timestamp failed, result=" << e.what();
    }
}

void ServerTimeRequest::cancel() noexcept {
    m_state->cancelled = true;
    m_state->httpCancel.cancel();
}

}  // namespace rtc
