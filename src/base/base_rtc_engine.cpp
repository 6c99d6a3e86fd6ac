// rtc::BaseRtcEngine: state, construction and the shared interface operations.
#include "base/base_rtc_engine.h"

#include "base/server_time_request.h"
#include "common/periodic_timer.h"
#include "common/thread_pool.h"
#include "diagnostics/telemetry/log_reporter.h"
#include "platform/platform.h"

namespace rtc {
namespace {

constexpr std::size_t kPoolThreads = 5;
constexpr std::int32_t kStopPlaySuccess = 0;

}  // namespace

BaseRtcEngine::BaseRtcEngine()
    : m_serverTimeSync(std::make_shared<TimeSync>()),
      m_serverTimeRequest(std::make_unique<ServerTimeRequest>(m_serverTimeSync)) {
    // NOLINTNEXTLINE(readability-magic-numbers): each value is named by its field
    reporter().init(logReport::LogReportConfig{.enabled = true, .spare1 = 15, .spare2 = 3});
    m_threadPool = std::make_shared<ThreadPool>(kPoolThreads);
    getServerTimestamp();
}

// The adapters stop inspection in their own destructors; stopping again here covers one that did
// not, before the members it uses go.
BaseRtcEngine::~BaseRtcEngine() {
    stopReportThread();
    m_serverTimeRequest->cancel();
}

logReport::LogReporter& BaseRtcEngine::reporter() const {
    logReport::LogReporter* chosen = m_testReporter.load();
    return chosen != nullptr ? *chosen : *logReport::LogReporter::getInstance();
}

const char* BaseRtcEngine::getVersion(int* build) {
    if (build != nullptr) {
        *build = 1;
    }
    return kVersion;
}

void BaseRtcEngine::registerLogFunc(LogFunc logFunc, RTCLOGTYPE /*level*/) { m_logFunc = logFunc; }

void BaseRtcEngine::registerEventHandler(IRTCEngineEventHandler* handler) {
    std::lock_guard lock(m_eventHandlerMutex);
    m_eventHandler = handler;
}

void BaseRtcEngine::reportStopPlay() {
    const std::string room = roomId();
    std::lock_guard lock(m_remoteUserMutex);
    for (const auto& [uid, streams] : m_remoteUserStreams) {
        reporter().stopPlay({.code = kStopPlaySuccess,
                             .msg = "StopPlay_Success",
                             .type = static_cast<std::uint32_t>(streams.to_ulong()),
                             .senderId = uid,
                             .roomStr = room});
    }
}

std::uint32_t BaseRtcEngine::getTickCount() { return corvane::platform::tickCount(); }

std::string BaseRtcEngine::roomId() const {
    std::lock_guard lock(m_identityMutex);
    return m_tokens.roomId;
}

std::string BaseRtcEngine::channelId() const {
    std::lock_guard lock(m_identityMutex);
    return m_tokens.channelId;
}

std::uint32_t BaseRtcEngine::myUserId() const {
    std::lock_guard lock(m_identityMutex);
    return m_tokens.myUserId;
}

std::string BaseRtcEngine::appId() const {
    std::lock_guard lock(m_identityMutex);
    return m_tokens.appId;
}

std::string BaseRtcEngine::callId() const {
    std::lock_guard lock(m_identityMutex);
    return m_callId;
}

void BaseRtcEngine::setCallId(std::string callId) {
    std::lock_guard lock(m_identityMutex);
    m_callId = std::move(callId);
}

void BaseRtcEngine::setIdentity(std::string appId, std::string roomId, std::uint32_t userId) {
    std::lock_guard lock(m_identityMutex);
    m_tokens.appId = std::move(appId);
    m_tokens.roomId = std::move(roomId);
    m_tokens.myUserId = userId;
}

void BaseRtcEngine::updateTokenState(const std::function<void(token::TokenState&)>& change) {
    std::lock_guard lock(m_identityMutex);
    change(m_tokens);
}

token::TokenState BaseRtcEngine::tokenState() const {
    std::lock_guard lock(m_identityMutex);
    return m_tokens;
}

void BaseRtcEngine::setRemoteStream(unsigned uid, RemoteStream stream, bool received) {
    std::lock_guard lock(m_remoteUserMutex);
    m_remoteUserStreams[uid].set(static_cast<std::size_t>(stream), received);
}

void BaseRtcEngine::setAllRemoteStreams(RemoteStream stream, bool received) {
    std::lock_guard lock(m_remoteUserMutex);
    for (auto& [uid, streams] : m_remoteUserStreams) {
        streams.set(static_cast<std::size_t>(stream), received);
    }
}

std::map<unsigned, std::bitset<16>> BaseRtcEngine::remoteStreams() const {
    std::lock_guard lock(m_remoteUserMutex);
    return m_remoteUserStreams;
}

}  // namespace rtc
