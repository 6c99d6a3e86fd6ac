#include "adapters/agora/agora_engine_event_handler.h"

#include <array>
#include <string_view>

#include "adapters/agora/agora_event_codes.h"
#include "adapters/agora/agora_event_stats.h"
#include "adapters/agora/agora_rtc_engine.h"
#include "adapters/shared/connection_records.h"
#include "adapters/shared/log_thinning.h"
#include "adapters/shared/room_entry.h"
#include "adapters/shared/text.h"
#include "common/log.h"
#include "diagnostics/telemetry/log_reporter.h"

namespace rtc {

namespace {

// Vendor join failures, which the collector counts as failed joins.
constexpr std::array<int, 3> kJoinFailures = {2, 3, 5};
constexpr std::array<int, 2> kAudioPermissionErrors = {1027, 1005};
constexpr std::array<int, 2> kVideoPermissionErrors = {1501, 1003};
constexpr int kDeviceErrorCode = 27;
constexpr int kNoPermission = 0;

constexpr int kDeviceEventType = 3;
constexpr int kDeviceErrorSubtype = 5;

// Connection reasons of the vendor.
constexpr int kReasonBanned = 3;
constexpr std::array<std::string_view, 6> kReasonWords = {
    "connecting", "join success", "network interupted", "banned by server", "join failed", "leave room"};

constexpr std::uint64_t kNetworkQualityLogPeriod = 100;

corvane::adapters::EveryNth& networkQualityLines() {
    static corvane::adapters::EveryNth counter(kNetworkQualityLogPeriod);
    return counter;
}

bool contains(const auto& list, int value) {
    for (const int entry : list) {
        if (entry == value) {
            return true;
        }
    }
    return false;
}

std::string reasonWord(int reason) {
    if (reason < 0 || static_cast<std::size_t>(reason) >= kReasonWords.size()) {
        return {};
    }
    return std::string(kReasonWords[static_cast<std::size_t>(reason)]);
}

using corvane::adapters::orEmpty;

}  // namespace

CAGEngineEventHandler::CAGEngineEventHandler(AgoraRtcEngine& engine) : m_engine(engine) {}
CAGEngineEventHandler::~CAGEngineEventHandler() = default;

logReport::LogReporter& CAGEngineEventHandler::reporter() const { return m_engine.reporter(); }

std::string CAGEngineEventHandler::mainRoom() const { return m_engine.roomId(); }

logReport::EventReportInfo CAGEngineEventHandler::stateEvent(int type, int subtype,
                                                             std::string reason) const {
    return {.streamId = m_engine.m_streamId,
            .roomStr = mainRoom(),
            .type = type,
            .subtype = subtype,
            .reason = std::move(reason),
            .uid = m_engine.myUserId()};
}

void CAGEngineEventHandler::onWarning(int warn, const char* msg) {
    LOG_WARN << "warn: " << warn << "; msg: " << orEmpty(msg);
    const int code = agora_codes::mappedWarning(warn).value_or(RTC_OK);
    m_engine.notify([&](IRTCEngineEventHandler& h) { h.onError(static_cast<RTC_RET_CODE>(code), msg); });
}

void CAGEngineEventHandler::onError(int err, const char* msg) {
    LOG_ERROR << "err: " << err << "; msg: " << orEmpty(msg);
    const int code = agora_codes::mappedError(err);
    if (contains(kJoinFailures, err)) {
        reportJoinFailure(err);
    }
    if (contains(kAudioPermissionErrors, err)) {
        reporter().setAudioPermission(kNoPermission);
    }
    if (contains(kVideoPermissionErrors, err)) {
        reporter().setVideoPermission(kNoPermission);
    }
    if (code == kDeviceErrorCode) {
        reporter().reportStateEvent(
            stateEvent(kDeviceEventType, kDeviceErrorSubtype, "errorCode: " + std::to_string(err)));
    }
    m_engine.notify([&](IRTCEngineEventHandler& h) { h.onError(static_cast<RTC_RET_CODE>(code), msg); });
}

void CAGEngineEventHandler::reportJoinFailure(int err) {
    reporter().joinRoom(corvane::adapters::joinFailureRecord({.vendorError = err,
                                                              .joinStartMs = m_engine.m_joinStartTimeMs,
                                                              .roomId = mainRoom(),
                                                              .sessionId = m_engine.callId(),
                                                              .streamId = m_engine.m_streamId}));
}

void CAGEngineEventHandler::onJoinChannelSuccess(const char* channel, agora::rtc::uid_t uid, int elapsed) {
    // The join's own thread may not have read the call id yet; the application may ask for it from
    // this callback.
    if (m_engine.callId().empty()) {
        m_engine.readCallId();
    }
    m_engine.BaseRtcEngine::onJoinChannelSuccess(channel, uid, elapsed);
}

void CAGEngineEventHandler::onRejoinChannelSuccess(const char* channel, agora::rtc::uid_t uid, int elapsed) {
    m_engine.onRejoinChannelSuccess(channel, uid, elapsed);
}

void CAGEngineEventHandler::onLeaveChannel(const agora::rtc::RtcStats& stats) {
    LOG_INFO << "";
    m_engine.onLeaveChannel(agora_stats::engineCallStats(stats));
}

void CAGEngineEventHandler::onClientRoleChanged(int oldRole, int newRole) {
    m_engine.notify([&](IRTCEngineEventHandler& h) {
        h.onClientRoleChanged(static_cast<CLIENT_ROLE_TYPE>(oldRole), static_cast<CLIENT_ROLE_TYPE>(newRole));
    });
    LOG_INFO << "change old role: " << oldRole << ", to: " << newRole;
}

void CAGEngineEventHandler::onUserJoined(agora::rtc::uid_t uid, int elapsed) {
    m_engine.BaseRtcEngine::onUserJoined(uid, elapsed);
}

void CAGEngineEventHandler::onUserOffline(agora::rtc::uid_t uid, int reason) {
    LOG_INFO << "user offline uid: " << uid << ", reason: " << reason;
    m_engine.BaseRtcEngine::onUserOffline(uid);
}

void CAGEngineEventHandler::onLastmileQuality(int quality) {
    m_engine.BaseRtcEngine::onLastmileQuality(quality);
}

void CAGEngineEventHandler::onChannelCallIdUpdated(const char* callId, int error) {
    LOG_INFO << "channelCallId: " << (callId != nullptr ? callId : "(null)") << " error: " << error;
    const std::string text = orEmpty(callId);
    m_engine.setCallId(text);
    reporter().setSessionId(text);
}

void CAGEngineEventHandler::onNetworkQuality(agora::rtc::uid_t uid, int txQuality, int rxQuality) {
    if (networkQualityLines().next()) {
        LOG_INFO << "uid:" << uid << ", txQuality:" << txQuality << ", rxQuality:" << rxQuality;
    }
    m_engine.BaseRtcEngine::onNetworkQuality(uid, txQuality, rxQuality);
    m_engine.notify([&](IRTCEngineEventHandler& h) { h.onNetworkQuality(uid, txQuality, rxQuality); });
}

void CAGEngineEventHandler::onConnectionStateChanged(int state, int reason) {
    LOG_INFO << "state: " << state << " reason: " << reason;
    const std::string word = reasonWord(reason);
    corvane::adapters::reportConnectionChange(
        reporter(), {.roomId = mainRoom(), .state = state, .reason = reason, .reasonWord = word});
    if (reason == kReasonBanned) {
        // The application decides whether to switch engines; the library never does.
        LOG_INFO << "engine onEngineChangeNotify";
        m_engine.notify([](IRTCEngineEventHandler& h) { h.onEngineChangeNotify(); });
        return;
    }
    m_engine.notify([&](IRTCEngineEventHandler& h) {
        h.onConnectionStateChanged(static_cast<RTC_CONNECTION_STATE_TYPE>(state), word.c_str());
    });
    m_engine.reportConnectionState(state, reason);
}

}  // namespace rtc
