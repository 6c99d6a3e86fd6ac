// rtc::AgoraRtcEngine: the five initialisation paths of the interface. Each stores what it was
// given, then runs the shared init(); a second path changes the stored identity without
// initialising the vendor engine again.
#include <string>

#include "adapters/agora/agora_channel_manager.h"
#include "adapters/agora/agora_rtc_engine.h"
#include "adapters/shared/room_entry.h"
#include "common/log.h"

namespace rtc {
namespace {

constexpr int kOwnEngineType = 1;
constexpr int kSuccess = 0;
constexpr int kRefused = 1;
constexpr int kInvalid = 7;

bool isEmpty(const char* text) {
    return text == nullptr || *text == '\0';
}

void tell(InitResultCallback callback, int code) {
    if (callback != nullptr) {
        callback(code);
    }
}

}  // namespace

int AgoraRtcEngine::init(const RTCEngineParam* param) {
    if (param == nullptr) {
        LOG_ERROR << "param is invalid.";
        return kRefused;
    }
    LOG_INFO << "roomId: " << param->roomId << ", uid: " << param->uid << ", engineType: " << param->engineType
             << ", appId: " << param->appId << ", planId: " << param->planId
             << ", token: " << corvane::adapters::tokenArgument(param->token);
    if (param->engineType != kOwnEngineType) {
        LOG_ERROR << "engineType is invalid.";
        return kInvalid;
    }
    if (param->uid == 0 || isEmpty(param->appId)) {
        LOG_ERROR << "param is invalid.";
        return kRefused;
    }
    corvane::adapters::storeInitParam(*this, *param);
    if (!init()) {
        LOG_ERROR << "init failed!";
        return kRefused;
    }
    return kSuccess;
}

int AgoraRtcEngine::initWithToken(const char* token, InitResultCallback callback) {
    LOG_INFO << "token: " << corvane::adapters::tokenArgument(token);
    int code = kSuccess;
    if (!handleToken(token)) {
        LOG_ERROR << "Token is invalid.";
        code = kInvalid;
    } else if (!init()) {
        LOG_ERROR << "init failed!";
        code = kRefused;
    }
    tell(callback, code);
    return code;
}

IRTCChannel* AgoraRtcEngine::initChannelToken(const char* token, InitResultCallback callback) {
    LOG_INFO << "token: " << corvane::adapters::tokenArgument(token);
    if (!handleChannelToken(token)) {
        LOG_ERROR << "Token is invalid.";
        tell(callback, kInvalid);
        return nullptr;
    }
    if (!init()) {
        LOG_ERROR << "init agora engine error";
        tell(callback, kRefused);
        return nullptr;
    }
    tell(callback, kSuccess);
    return createChannelManager();
}

int AgoraRtcEngine::initWithEngineInfo(const char* token, const char* appId, const char* roomId, unsigned int userId,
                                       int engineType) {
    LOG_INFO << "token: " << corvane::adapters::tokenArgument(token) << ", appId: " << appId << ", roomId: " << roomId
             << ", userId: " << userId << ", engineType: " << engineType;
    if (engineType != kOwnEngineType) {
        LOG_ERROR << "engineType is invalid.";
        return kInvalid;
    }
    if (token == nullptr || isEmpty(appId)) {
        LOG_ERROR << "Token is invalid.";
        return kInvalid;
    }
    corvane::adapters::storeEngineInfo(*this, token, appId, roomId, userId);
    if (!init()) {
        LOG_ERROR << "init failed!";
        return kRefused;
    }
    return kSuccess;
}

IRTCChannel* AgoraRtcEngine::initWithChannelInfo(const char* token, const char* appId, const char* channelId,
                                                 unsigned int userId, int engineType) {
    LOG_INFO << "token: " << corvane::adapters::tokenArgument(token) << ", appId: " << appId
             << ", channelId: " << channelId << ", userId: " << userId << ", engineType: " << engineType;
    if (engineType != kOwnEngineType) {
        LOG_ERROR << "engineType is invalid.";
        return nullptr;
    }
    if (token == nullptr || isEmpty(appId)) {
        LOG_ERROR << "Token is invalid.";
        return nullptr;
    }
    corvane::adapters::storeChannelInfo(*this, token, appId, channelId, userId);
    if (!init()) {
        LOG_ERROR << "init agora engine error";
        return nullptr;
    }
    return createChannelManager();
}

}  // namespace rtc
