// rtc::BaseRtcEngine: the report thread, which asks the authorisation service for upload slots and
// uploads one queued snapshot into each. No lock is held across the network; a grant that was asked
// for before the relays changed is dropped, since it names the old ones.
#include <chrono>
#include <ctime>

#include "base/base_rtc_engine.h"
#include "common/http_client.h"

namespace rtc {
namespace {

constexpr auto kKeyWait = std::chrono::milliseconds(3000);
constexpr auto kImageWait = std::chrono::milliseconds(100);

}  // namespace

// A function try block, so that the line of a failure bears the loop's name.
int BaseRtcEngine::DoReport() try {
    std::unique_lock lock(m_reportMutex);
    while (m_reportRunning) {
        if (m_reportKeyQueue.empty()) {
            std::optional<inspect::Request> request = nextGrantRequest();
            const std::uint64_t generation = m_relayGeneration;
            lock.unlock();
            std::optional<inspect::Grant> grant = request ? RequestReportURL(*request) : std::nullopt;
            lock.lock();
            if (!m_reportRunning) {
                break;
            }
            if (grant && generation == m_relayGeneration) {
                m_reportParam = std::move(grant->param);
                for (inspect::UploadKey& key : grant->keys) {
                    m_reportKeyQueue.push(std::move(key));
                }
            }
        }
        if (m_reportKeyQueue.empty()) {
            m_reportCond.wait_for(lock, kKeyWait);
            continue;
        }
        if (m_reportImageQueue.empty()) {
            m_reportCond.wait_for(lock, kImageWait);
            continue;
        }
        const std::shared_ptr<ByteArrayParam> image = m_reportImageQueue.front();
        m_reportImageQueue.pop();
        const inspect::UploadKey key = m_reportKeyQueue.front();
        m_reportKeyQueue.pop();
        lock.unlock();
        upload(key, *image);
        lock.lock();
    }
    return 0;
} catch (const std::exception& e) {
    LOG_ERROR << "DoReport stopped: " << e.what();
    return 0;
}

// With m_reportMutex held; takes m_relayMutex inside it.
std::optional<inspect::Request> BaseRtcEngine::nextGrantRequest() {
    const token::TokenState tokens = tokenState();
    return inspect::Request{.url = tokens.inspect,
                            .appId = tokens.appId,
                            .userId = tokens.myUserId,
                            .roomId = tokens.roomId,
                            .settings = m_inspectSettings,
                            .relays = relayInfo(),
                            .nowSeconds = static_cast<std::int64_t>(std::time(nullptr))};
}

std::optional<inspect::Grant> BaseRtcEngine::RequestReportURL(const inspect::Request& request) {
    if (request.appId.empty() || request.userId == 0) {
        LOG_INFO << "m_appId or m_myUserId is error";
        return std::nullopt;
    }
    const std::optional<std::string> body = inspect::requestBody(request, LOG_SITE());
    if (!body) {
        return std::nullopt;
    }
    std::string url = request.url;
    if (url.empty()) {
        LOG_INFO << "m_inspect is empty";
        url = inspect::defaultAuthUrl();
        std::lock_guard lock(m_identityMutex);
        m_tokens.inspect = url;
    }
    const auto hostPath = inspect::splitHostPath(url);
    if (!hostPath || hostPath->first.empty()) {
        LOG_INFO << "server_host is empty, url:" << inspect::shownUrl(url);
        return std::nullopt;
    }
    const corvane::http::Response reply =
        corvane::http::send({.method = "POST",
                             .url = url,
                             .headers = {},
                             .body = *body,
                             .contentType = "application/json; charset=utf-8",
                             .formItems = {},
                             .readTimeoutSeconds = inspect::kAuthTimeoutSeconds},
                            m_reportCancel.get());
    if (!reply.ok()) {
        LOG_ERROR << "RequestReportURL Post error, url:" << inspect::shownUrl(url) << " res:" << reply.status
                  << " res body :" << (reply.status < 0 ? std::string(" ") : reply.body)
                  << ", request_json:" << *body;
        return std::nullopt;
    }
    return inspect::readGrant(reply.body, m_reportParam, LOG_SITE());
}

void BaseRtcEngine::upload(const inspect::UploadKey& key, const ByteArrayParam& image,
                           corvane::log::Site site) {
    const std::string authUrl = tokenState().inspect;
    corvane::http::Response reply;
    if (m_reportParam.method == "POST") {
        reply = corvane::http::send(inspect::uploadRequest(authUrl, m_reportParam, key, image),
                                    m_reportCancel.get());
    }
    if (!reply.ok()) {
        LOG_AT(site, corvane::log::Level::Error)
            << "DoReport error, m_inspect:" << inspect::shownUrl(authUrl)
            << " m_reportParam.host: " << m_reportParam.host << " res:" << reply.status
            << " res body :" << (reply.status < 0 ? std::string(" ") : reply.body);
    }
}

}  // namespace rtc
