// rtc::RTCEngine: the room-entry gate and the token peek.
#include <nlohmann/json.hpp>

#include "common/json_integer.h"
#include "common/jwt.h"
#include "common/log.h"
#include "diagnostics/telemetry/log_reporter.h"
#include "facade/rtc_engine.h"

namespace rtc {

bool RTCEngine::joinRoom() {
    if (!m_tokenLoaded) {
        logReport::LogReporter::getInstance()->reportError({.error = "-5",
                                                            .errorMsg = "joinRoomWithoutToken",
                                                            .module = "engineError",
                                                            .roomStr = m_roomStr,
                                                            .uid = m_user});
        LOG_ERROR << "joinRoomWithoutToken";
        return false;
    }
    LOG_INFO;
    IRTCEngine* adapter = adapterOrWarn(LOG_SITE());
    if (adapter == nullptr) {
        return false;
    }
    logReport::LogReporter* reporter = logReport::LogReporter::getInstance();
    reporter->setRoomID(m_roomStr);
    reporter->setHeartbeatEnabled(true);
    return adapter->joinRoom();
}

bool RTCEngine::parseToken(const char* token, unsigned long long& roomId, unsigned long long& userId) {
    nlohmann::json payload;
    try {
        payload = corvane::jwt::decode(token != nullptr ? token : "").payload;
    } catch (const std::exception&) {
        LOG_WARN << "token is invalid";
        return false;
    }
    LOG_INFO << "token: " << std::char_traits<char>::length(token);
    std::uint64_t room = 0;
    if (!getJsonInteger(payload, "room", room)) {
        LOG_WARN << "roomid is null";
        return false;
    }
    std::uint64_t user = 0;
    if (!getJsonInteger(payload, "user", user)) {
        LOG_WARN << "userid is null";
        return false;
    }
    roomId = room;
    userId = user;
    return true;
}

}  // namespace rtc
