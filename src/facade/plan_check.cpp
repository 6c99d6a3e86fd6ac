#include "facade/plan_check.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <limits>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string_view>
#include <thread>
#include <utility>

#include "common/http_client.h"
#include "common/json_integer.h"
#include "common/json_value.h"
#include "common/log.h"
#include "common/md5.h"
#include "common/periodic_timer.h"
#include "common/url.h"
#include "diagnostics/system/system_info.h"

namespace corvane::facade {
namespace {

constexpr int kMsPerSecond = 1000;
constexpr int kTimeoutSeconds = 300;
constexpr int kPlanSuccess = 10000;
constexpr int kNoValue = -1;
constexpr const char* kJsonType = "application/json";
// Every line of a check is the facade's getPlanEngine, whichever part of the check writes it.
constexpr std::string_view kCheckMethod = "rtc::RTCEngine::getPlanEngine";

// Makes the trace id of every request of the process unique.
std::atomic<std::uint64_t> g_traceCounter{0};

struct SignedRequest {
    std::string timestamp;
    std::string signature;
    std::string traceId;
    std::string body;
};

// The digest covers the app id, the time and the key read backwards; the key itself is never sent.
SignedRequest signedRequest(const PlanCheckConfig& config) {
    const std::uint64_t nowMs = getCurrentTimeMs();
    const std::string timestamp = std::to_string(nowMs);
    const std::string reversedKey(config.signKey.rbegin(), config.signKey.rend());
    const std::string signedText = config.appId + "&" + timestamp + reversedKey;
    Md5Digest digest;
    digest.compute(signedText.data(), static_cast<int>(signedText.size()));
    const nlohmann::ordered_json body = {{"appId", config.appId}, {"planId", config.planId}};
    return {
        .timestamp = timestamp,
        .signature = digest.toHex(),
        .traceId = "trace_" + std::to_string(nowMs / kMsPerSecond) + "_" + std::to_string(g_traceCounter++),
        .body = body.dump(-1, ' ', false, nlohmann::json::error_handler_t::ignore),
    };
}

bool hasClientScheme(const std::string& url) {
    const std::string scheme = parseUrl(url).scheme;
    return scheme == "http" || scheme == "https";
}

}  // namespace

// A reply that is not JSON has no status, so it counts as no success.
PlanReply readPlanReply(const std::string& body) {
    const nlohmann::json reply = nlohmann::json::parse(body, nullptr, false);
    PlanReply read;
    getJsonInteger(reply, "s", read.status);
    if (read.status != kPlanSuccess) {
        return read;
    }
    nlohmann::json data;
    getJsonValue(reply, "e", read.message);
    getJsonValue(reply, "d", data);
    getJsonInteger(data, "type", read.plannedType);
    return read;
}

int planCheckIntervalMs(int intervalSeconds) noexcept {
    if (intervalSeconds <= 0) {
        return 0;
    }
    const std::int64_t ms = std::int64_t{intervalSeconds} * kMsPerSecond;
    return static_cast<int>(std::min<std::int64_t>(ms, std::numeric_limits<int>::max()));
}

struct PlanCheck::State {
    const PlanCheckConfig config;
    const PlannedTypeCallback onPlannedType;
    http::HttpCancel httpCancel;

    std::mutex mutex;  // guards the three below
    std::condition_variable notified;
    bool cancelled = false;
    std::thread::id notifyingThread;  // of a callback running now; empty otherwise

    State(PlanCheckConfig c, PlannedTypeCallback callback)
        : config(std::move(c)), onPlannedType(std::move(callback)) {}

    void getPlanEngine();
    void readReply(const std::string& body);
    bool notify(int plannedType);
    void cancel();
    bool isCancelled() {
        const std::lock_guard lock(mutex);
        return cancelled;
    }
};

void PlanCheck::State::getPlanEngine() {
    if (isCancelled()) {
        return;
    }
    const SignedRequest signedParts = signedRequest(config);
    if (!hasClientScheme(config.url)) {
        LOG_AS(kCheckMethod, log::Level::Error)
            << "getPlanEngine error url:" << config.url << " res:" << kNoValue << " res body:";
        return;
    }
    LOG_AS(kCheckMethod, log::Level::Info)
        << "getPlanEngine request info - appId:" << config.appId << ", timestamp:" << signedParts.timestamp
        << ", signature:" << signedParts.signature.size() << ", traceId:" << signedParts.traceId
        << ", body:" << signedParts.body;
    const http::Request request{
        .method = "POST",
        .url = urlWithoutQuery(config.url),  // the service is sent the path alone
        .headers = {{"Method", "POST"},
                    {"X-Auth-Appid", config.appId},
                    {"X-Auth-TimeStamp", signedParts.timestamp},
                    {"X-Auth-Sign", signedParts.signature},
                    {"traceid", signedParts.traceId}},
        .body = signedParts.body,
        .contentType = kJsonType,
        .formItems = {},
        .connectTimeoutSeconds = kTimeoutSeconds,
        .readTimeoutSeconds = kTimeoutSeconds,
    };
    const http::Response response = http::send(request, &httpCancel);
    if (isCancelled()) {
        return;
    }
    if (!response.ok()) {
        LOG_AS(kCheckMethod, log::Level::Error)
            << "getPlanEngine error url:" << config.url << " res:" << response.status
            << " res body:" << response.body;
        return;
    }
    LOG_AS(kCheckMethod, log::Level::Info) << "getPlanEngine response body:" << response.body;
    readReply(response.body);
}

void PlanCheck::State::readReply(const std::string& body) {
    const PlanReply reply = readPlanReply(body);
    if (reply.status != kPlanSuccess) {
        LOG_AS(kCheckMethod, log::Level::Info) << "getPlanEngine success sCode:" << reply.status;
        return;
    }
    // A reply without a type, or with one of 0 or below, names no engine to move to: telling the
    // application would have it drop its call on every check.
    if (reply.plannedType > 0 && notify(reply.plannedType)) {
        LOG_AS(kCheckMethod, log::Level::Info) << "m_eventHandler->onEngineChangeNotify()";
    }
    LOG_AS(kCheckMethod, log::Level::Info)
        << "getPlanEngine success - engineType:" << reply.plannedType << ", message:" << reply.message;
}

bool PlanCheck::State::notify(int plannedType) {
    {
        const std::lock_guard lock(mutex);
        if (cancelled || !onPlannedType) {
            return false;
        }
        notifyingThread = std::this_thread::get_id();
    }
    bool told = false;
    try {
        const int inUse = config.engineTypeInUse ? config.engineTypeInUse() : kNoValue;
        told = plannedType != inUse && onPlannedType(plannedType);
    } catch (...) {
        // The timer's thread must not end on the application's exception.
    }
    {
        const std::lock_guard lock(mutex);
        notifyingThread = {};
    }
    notified.notify_all();
    return told;
}

void PlanCheck::State::cancel() {
    std::unique_lock lock(mutex);
    cancelled = true;
    httpCancel.cancel();
    // A callback on another thread may still reach the owner: wait for it, but not for our own.
    notified.wait(lock, [this] {
        return notifyingThread == std::thread::id{} || notifyingThread == std::this_thread::get_id();
    });
}

PlanCheck::PlanCheck(PlanCheckConfig config, PlannedTypeCallback onPlannedType)
    : m_state(std::make_shared<State>(std::move(config), std::move(onPlannedType))) {}

PlanCheck::~PlanCheck() { cancel(); }

bool PlanCheck::start() {
    const int intervalMs = planCheckIntervalMs(m_state->config.intervalSeconds);
    if (intervalMs == 0 || m_state->isCancelled()) {
        return false;
    }
    if (!m_timer) {
        m_timer = std::make_unique<PeriodicTimer>();
    }
    m_timer->start(
        intervalMs, [state = m_state] { state->getPlanEngine(); }, false);
    return true;
}

void PlanCheck::cancel() {
    m_state->cancel();
    if (m_timer) {
        m_timer->stop();
    }
}

void PlanCheck::getPlanEngine() { m_state->getPlanEngine(); }

}  // namespace corvane::facade
