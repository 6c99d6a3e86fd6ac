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
constexpr int kRefused = 1;

}  // namespace

corvane::adapters::InitRules AgoraRtcEngine::initRules() {
    return {.ownEngineType = kOwnEngineType,
            .init = [this] { return init(); },
            .channelInitFailure = "init agora engine error"};
}

int AgoraRtcEngine::init(const RTCEngineParam* param) {
    if (param == nullptr) {
        LOG_ERROR << "param is invalid.";
        return kRefused;
    }
    LOG_INFO << "roomId: " << param->roomId << ", uid: " << param->uid
             << ", engineType: " << param->engineType << ", appId: " << param->appId
             << ", planId: " << param->planId
             << ", token: " << corvane::adapters::tokenArgument(param->token);
    return corvane::adapters::initFromParam(*this, *param, initRules());
}

int AgoraRtcEngine::initWithToken(const char* token, InitResultCallback callback) {
    LOG_INFO << "token: " << corvane::adapters::tokenArgument(token);
    return corvane::adapters::initFromToken(*this, token, callback, initRules());
}

IRTCChannel* AgoraRtcEngine::initChannelToken(const char* token, InitResultCallback callback) {
    LOG_INFO << "token: " << corvane::adapters::tokenArgument(token);
    if (!corvane::adapters::initFromChannelToken(*this, token, callback, initRules())) {
        return nullptr;
    }
    return createChannelManager();
}

int AgoraRtcEngine::initWithEngineInfo(const char* token, const char* appId, const char* roomId,
                                       unsigned int userId, int engineType) {
    LOG_INFO << "token: " << corvane::adapters::tokenArgument(token) << ", appId: " << appId
             << ", roomId: " << roomId << ", userId: " << userId << ", engineType: " << engineType;
    return corvane::adapters::initFromEngineInfo(*this, {token, appId, roomId, userId, engineType},
                                                 initRules());
}

IRTCChannel* AgoraRtcEngine::initWithChannelInfo(const char* token, const char* appId, const char* channelId,
                                                 unsigned int userId, int engineType) {
    LOG_INFO << "token: " << corvane::adapters::tokenArgument(token) << ", appId: " << appId
             << ", channelId: " << channelId << ", userId: " << userId << ", engineType: " << engineType;
    if (!corvane::adapters::initFromChannelInfo(*this, {token, appId, channelId, userId, engineType},
                                                initRules())) {
        return nullptr;
    }
    return createChannelManager();
}

}  // namespace rtc
