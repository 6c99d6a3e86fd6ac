// rtc::VolcRtcEngine: the five initialisation paths of the interface. Each stores what it was given,
// then runs the shared init(); once the vendor engine exists, a further path only changes the ids it
// stores.
#include <string>

#include "adapters/shared/room_entry.h"
#include "adapters/shared/text.h"
#include "adapters/volc/volc_rtc_engine.h"
#include "common/log.h"

namespace rtc {
namespace {

// The one engine type that the three paths taking an engineType accept; another value is turned
// down before anything is stored.
constexpr int kOwnEngineType = 8;
// Result codes handed to the application. The same mistake can give different answers: an empty
// appId is 1 from init(param), 14 from initWithEngineInfo() and a null channel from
// initWithChannelInfo().
constexpr int kSuccess = 0;
constexpr int kRefused = 1;
constexpr int kWrongEngineType = 5;
constexpr int kInvalidToken = 7;
constexpr int kNoAppId = 14;

bool isEmpty(const char* text) { return text == nullptr || *text == '\0'; }

using corvane::adapters::orEmpty;

// The callback is optional. It runs on the caller's thread, before the calling method returns.
void tell(InitResultCallback callback, int code) {
    if (callback != nullptr) {
        callback(code);
    }
}

}  // namespace

// The checks run in a fixed order and the first failure decides the code: engineType 3 with uid 0
// gives 5, not 1, because the type is looked at before the uid.
int VolcRtcEngine::init(const RTCEngineParam* param) {
    if (param == nullptr) {
        LOG_ERROR << "param is invalid, uid or appid is empty.";
        return kRefused;
    }
    // Nothing but `param` itself has been checked here, so the text pointers go through orEmpty()
    // instead of straight into the stream.
    LOG_INFO << "roomId: " << orEmpty(param->roomId) << ", uid: " << param->uid
             << ", engineType: " << param->engineType << ", appId: " << orEmpty(param->appId)
             << ", planId: " << orEmpty(param->planId)
             << ", token: " << corvane::adapters::tokenArgument(param->token);
    if (param->engineType != kOwnEngineType) {
        LOG_ERROR << "engineType is invalid.";
        return kWrongEngineType;
    }
    if (param->uid == 0 || isEmpty(param->appId)) {
        LOG_ERROR << "param is invalid, uid or appid is empty.";
        return kRefused;
    }
    // Comes after all checks, so a refused call leaves the earlier values alone. A failure of
    // init() below does not undo the store.
    corvane::adapters::storeInitParam(*this, *param);
    if (!init()) {
        LOG_ERROR << "init volc rtc failed!";
        return kRefused;
    }
    return kSuccess;
}

// The callback gets the same code that is returned, once on each path: 7 when handleToken()
// rejects the token, otherwise 0 or 1 from init().
int VolcRtcEngine::initWithToken(const char* token, InitResultCallback callback) {
    LOG_INFO << "token: " << corvane::adapters::tokenArgument(token);
    // A null token is no failure: init() then runs with what is already stored. An empty string is
    // not null and does go through handleToken().
    if (token == nullptr) {
        LOG_WARN << "init token is null ";
    } else if (!handleToken(token)) {
        LOG_ERROR << "Token is invalid.";
        tell(callback, kInvalidToken);
        return kInvalidToken;
    }
    const int code = init() ? kSuccess : kRefused;
    if (code != kSuccess) {
        LOG_ERROR << "init failed!";
    }
    tell(callback, code);
    return code;
}

IRTCChannel* VolcRtcEngine::initChannelToken(const char* token, InitResultCallback /*callback*/) {
    LOG_INFO << "token: " << corvane::adapters::tokenArgument(token);
    if (token == nullptr) {
        LOG_WARN << "initChannelToken token is null";
    } else if (!handleChannelToken(token)) {
        LOG_ERROR << "Token is invalid.";
        return nullptr;
    }
    // The channel manager is created only once init() has succeeded; a rejected token or a failed
    // init() yields null instead.
    if (!init()) {
        LOG_ERROR << "init volc engine error";
        return nullptr;
    }
    return createChannelManager();
}

// Type and appId are checked before the store. The token is passed on unchecked, and so is userId,
// whereas init(param) refuses a uid of 0.
int VolcRtcEngine::initWithEngineInfo(const char* token, const char* appId, const char* roomId,
                                      unsigned int userId, int engineType) {
    LOG_INFO << "token: " << corvane::adapters::tokenArgument(token) << ", appId: " << orEmpty(appId)
             << ", roomId: " << orEmpty(roomId) << ", userId: " << userId << ", engineType: " << engineType;
    if (engineType != kOwnEngineType) {
        LOG_ERROR << "engineType is invalid.";
        return kWrongEngineType;
    }
    if (isEmpty(appId)) {
        LOG_ERROR << "appId is invalid. userId" << userId << ", engineType = " << engineType;
        return kNoAppId;
    }
    corvane::adapters::storeEngineInfo(*this, token, appId, roomId, userId);
    if (!init()) {
        LOG_ERROR << "init volc engine error";
        return kRefused;
    }
    return kSuccess;
}

// Makes the same checks as initWithEngineInfo(), but each failure comes back as null, so only the
// log line tells a wrong type, an empty appId and a failed init() apart.
IRTCChannel* VolcRtcEngine::initWithChannelInfo(const char* token, const char* appId, const char* channelId,
                                                unsigned int userId, int engineType) {
    LOG_INFO << "token: " << corvane::adapters::tokenArgument(token) << ", appId: " << orEmpty(appId)
             << ", channelId: " << orEmpty(channelId) << ", userId: " << userId
             << ", engineType: " << engineType;
    if (engineType != kOwnEngineType) {
        LOG_ERROR << "engineType is invalid.";
        return nullptr;
    }
    if (isEmpty(appId)) {
        LOG_ERROR << "appid is invalid.";
        return nullptr;
    }
    corvane::adapters::storeChannelInfo(*this, token, appId, channelId, userId);
    if (!init()) {
        LOG_ERROR << "init volc engine error";
        return nullptr;
    }
    return createChannelManager();
}

}  // namespace rtc
