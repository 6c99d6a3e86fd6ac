#include "adapters/ttt/ttt_engine_event_handler.h"

#include <array>
#include <string_view>

#include "adapters/shared/code_map.h"
#include "adapters/shared/connection_records.h"
#include "adapters/shared/room_entry.h"
#include "adapters/shared/text.h"
#include "adapters/ttt/ttt_engine.h"
#include "adapters/ttt/ttt_engine_event_codes.h"
#include "diagnostics/telemetry/log_reporter.h"

namespace rtc {

namespace {

using ttt_codes::DeviceErrorSubtypes;
using ttt_codes::kConnectionReasons;
using ttt_codes::kDeviceErrorCode;
using ttt_codes::kDeviceErrorSubtype;
using ttt_codes::kDeviceErrorSubtypes;
using ttt_codes::kDeviceErrorWords;
using ttt_codes::kDeviceEventType;
using ttt_codes::kErrors;
using ttt_codes::kJoinFailures;
using ttt_codes::kOtherError;
using ttt_codes::kSubtypesWithWord;
using ttt_codes::Word;

constexpr int kStateReconnecting = 4;
constexpr int kInitDurationType = 5;  // the reporter's duration event of an initialisation

// A kick that asks the application to move to another engine, and the kick it is told of.
constexpr int kEngineChangeReason = 402;
constexpr int kEngineChangeKickTime = 7200;
constexpr int kKickReason = 105;

template <std::size_t N>
bool contains(const std::array<int, N>& list, int value) {
    for (const int entry : list) {
        if (entry == value) {
            return true;
        }
    }
    return false;
}

template <std::size_t N>
std::string wordOf(const std::array<Word, N>& table, int value, std::string_view otherwise) {
    for (const Word& row : table) {
        if (row.value == value) {
            return std::string(row.text);
        }
    }
    return std::string(otherwise);
}

using corvane::adapters::orEmpty;

unsigned low32(TTTRtc::UserId uid) { return static_cast<unsigned>(static_cast<std::uint64_t>(uid)); }

}  // namespace

CTTTEngineEventHandler::CTTTEngineEventHandler(TTTEngine& engine) : m_engine(engine) {}
CTTTEngineEventHandler::~CTTTEngineEventHandler() = default;

logReport::LogReporter& CTTTEngineEventHandler::reporter() const { return m_engine.reporter(); }

logReport::EventReportInfo CTTTEngineEventHandler::stateEvent(int type, int subtype,
                                                              std::string reason) const {
    return {.sessionId = m_engine.callId(),
            .streamId = m_engine.m_streamId,
            .roomStr = m_engine.roomId(),
            .type = type,
            .subtype = subtype,
            .reason = std::move(reason),
            .uid = m_engine.myUserId()};
}

void CTTTEngineEventHandler::onJoinChannelSuccess(const char* channel, TTTRtc::UserId uid, const char* callId,
                                                  int elapsed) {
    if (channel == nullptr) {
        LOG_WARN << "roomID is nullptr, uid=" << uid;
        return;
    }
    if (callId != nullptr) {
        m_engine.setCallId(callId);
        reporter().setSessionId(callId);
        LOG_INFO << "onJoinedRoom  sessionId:" << callId;
    }
    LOG_INFO << "onJoinedRoom roomID:" << channel << ", uid:" << uid << ", elapsed=" << elapsed;
    const std::string room = m_engine.roomId();
    const std::string storedCallId = m_engine.callId();
    reporter().joinRoom({.code = 0,
                         .msg = "Success",
                         .roomStr = room,
                         .delay = static_cast<std::uint64_t>(static_cast<std::int64_t>(elapsed)),
                         .sessionId = storedCallId,
                         .streamId = m_engine.m_streamId,
                         .joinType = 0});
    // Reported once for each initialisation.
    const int initCost = m_engine.m_initCostMs.exchange(-1);
    if (initCost > 0) {
        reporter().reportDurationEvent({.sessionId = storedCallId,
                                        .streamId = m_engine.m_streamId,
                                        .roomStr = room,
                                        .type = kInitDurationType,
                                        .subtype = 1,
                                        .reason = std::to_string(initCost),
                                        .uid = static_cast<std::uint64_t>(uid)});
    }
    m_engine.updateTokenState([&](token::TokenState& state) { state.myUserId = low32(uid); });
    m_engine.notify([&](IRTCEngineEventHandler& h) { h.onJoinedRoom(low32(uid), room.c_str()); });
}

void CTTTEngineEventHandler::onRejoinChannelSuccess(const char* channel, TTTRtc::UserId uid, int elapsed) {
    LOG_INFO << "roomID: " << orEmpty(channel) << ", uid: " << uid << ", elapsed:" << elapsed;
    reporter().joinRoom({.code = 0,
                         .msg = "Success",
                         .roomStr = m_engine.roomId(),
                         .delay = static_cast<std::uint64_t>(static_cast<std::int64_t>(elapsed)),
                         .sessionId = m_engine.callId(),
                         .streamId = m_engine.m_streamId,
                         .joinType = 1});
}

void CTTTEngineEventHandler::onLeaveChannel(const TTTRtc::RtcStats&) {
    LOG_INFO << "onLeaveRoom : " << m_engine.roomId();
    // Tells the application, then forgets the remote users outside the handler mutex.
    m_engine.BaseRtcEngine::onLeaveChannel(RTCStats{});
}

void CTTTEngineEventHandler::reportJoinFailure(int err) {
    reporter().joinRoom(corvane::adapters::joinFailureRecord({.vendorError = err,
                                                              .joinStartMs = m_engine.joinStartMs(),
                                                              .roomId = m_engine.roomId(),
                                                              .sessionId = m_engine.callId(),
                                                              .streamId = m_engine.m_streamId}));
}

void CTTTEngineEventHandler::onError(int err, const char* msg) {
    LOG_INFO << "err: " << err << "; msg: " << orEmpty(msg);
    const int code = corvane::adapters::mapCode(kErrors, err, kOtherError);
    if (contains(kJoinFailures, err)) {
        reportJoinFailure(err);
    }
    if (code == kDeviceErrorCode) {
        reporter().reportStateEvent(
            stateEvent(kDeviceEventType, kDeviceErrorSubtype, "errorCode: " + std::to_string(err)));
    }
    m_engine.notify([&](IRTCEngineEventHandler& h) { h.onError(static_cast<RTC_RET_CODE>(code), msg); });
}

void CTTTEngineEventHandler::onAudioDeviceError(int deviceType, const char* deviceName, const char* deviceId,
                                                int errorCode) {
    LOG_INFO << "onAudioDeviceError type: " << deviceType << "; deviceId: " << orEmpty(deviceId)
             << "; errorCode: " << errorCode << "; deviceName: " << orEmpty(deviceName);
    m_engine.notify([&](IRTCEngineEventHandler& h) {
        h.onDeviceError(deviceType, orEmpty(deviceName), errorCode, orEmpty(deviceId));
    });
    for (const DeviceErrorSubtypes& row : kDeviceErrorSubtypes) {
        if (row.deviceType == deviceType) {
            const int subtype = errorCode == 0 ? row.fine : row.failed;
            const std::string reason =
                contains(kSubtypesWithWord, subtype) ? wordOf(kDeviceErrorWords, errorCode, "unknown") : "ok";
            reporter().reportStateEvent(stateEvent(deviceType, subtype, reason));
        }
    }
}

void CTTTEngineEventHandler::onWarning(int warn, const char* msg) {
    LOG_INFO << "warn: " << warn << "; msg: " << orEmpty(msg);
}

void CTTTEngineEventHandler::onClientRoleChanged(int oldRole, int newRole) {
    LOG_INFO << "oldRole: " << oldRole << ", newRole: " << newRole;
    m_engine.notify([&](IRTCEngineEventHandler& h) {
        h.onClientRoleChanged(static_cast<CLIENT_ROLE_TYPE>(oldRole), static_cast<CLIENT_ROLE_TYPE>(newRole));
    });
}

void CTTTEngineEventHandler::onUserJoined(TTTRtc::UserId uid, int elapsed) {
    const std::string room = m_engine.roomId();
    LOG_INFO << "roomid:" << room << " uid: " << uid << " elapsed : " << elapsed;
    m_engine.notify([&](IRTCEngineEventHandler& h) { h.onUserJoined(low32(uid)); });
    reporter().addRemoteUser(room, static_cast<std::uint64_t>(uid), m_engine.callId());
    m_engine.userJoinedJamReport(low32(uid), room);
}

void CTTTEngineEventHandler::onUserOffline(TTTRtc::UserId uid, int reason) {
    const std::string room = m_engine.roomId();
    LOG_INFO << "roomid:" << room << ", uid: " << uid << ", reason: " << reason;
    reporter().removeRemoteUser(room, static_cast<std::uint64_t>(uid));
    m_engine.BaseRtcEngine::onUserOffline(low32(uid));
}

void CTTTEngineEventHandler::onConnectionStateChanged(int state, int reason) {
    LOG_INFO << "state: " << state << " reason: " << reason;
    const std::string word = wordOf(kConnectionReasons, reason, "");
    corvane::adapters::reportConnectionChange(
        reporter(), {.roomId = m_engine.roomId(), .state = state, .reason = reason, .reasonWord = word});
    if (state == kStateReconnecting) {
        return;  // the application hears of the reconnection's outcome only
    }
    m_engine.notify([&](IRTCEngineEventHandler& h) {
        h.onConnectionStateChanged(static_cast<RTC_CONNECTION_STATE_TYPE>(state), word.c_str());
    });
    m_engine.reportConnectionState(state, reason);
}

void CTTTEngineEventHandler::onUserKicked(TTTRtc::UserId uid, int reason, int kickTime) {
    LOG_INFO << "engine:userID = " << uid << "reason = " << reason << "kickTime = " << kickTime;
    if (kickTime == kEngineChangeKickTime && reason == kEngineChangeReason) {
        // The application decides whether to switch engines; the library never does.
        LOG_INFO << "engine: onEngineChangeNotify! userID = " << uid;
        m_engine.notify([](IRTCEngineEventHandler& h) { h.onEngineChangeNotify(); });
    } else if (reason == kKickReason) {
        LOG_INFO << "onKick! userID = " << uid;
        m_engine.notify([](IRTCEngineEventHandler& h) { h.onKick(kKickReason); });
    }
}

}  // namespace rtc
