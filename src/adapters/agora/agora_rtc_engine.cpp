// Placeholder bodies until this subject is written.
#include "adapters/agora/agora_rtc_engine.h"

#include "adapters/agora/agora_channel_manager.h"
#include "adapters/agora/agora_engine_event_handler.h"
#include "common/periodic_timer.h"

namespace rtc {

AgoraRtcEngine::AgoraRtcEngine() = default;
AgoraRtcEngine::~AgoraRtcEngine() = default;

int AgoraRtcEngine::initWithToken(const char*, InitResultCallback) {
    return -1;
}

int AgoraRtcEngine::init(const RTCEngineParam*) {
    return -1;
}

IRTCChannel* AgoraRtcEngine::initChannelToken(const char*, InitResultCallback) {
    return nullptr;
}

int AgoraRtcEngine::initWithEngineInfo(const char*, const char*, const char*, unsigned int, int) {
    return -1;
}

IRTCChannel* AgoraRtcEngine::initWithChannelInfo(const char*, const char*, const char*, unsigned int, int) {
    return nullptr;
}

int AgoraRtcEngine::setConfig(const char*) {
    return -1;
}

bool AgoraRtcEngine::parseToken(const char*, unsigned long long&, unsigned long long&) {
    return false;
}

int AgoraRtcEngine::getEngineType() {
    return -1;
}

void AgoraRtcEngine::detachChannelManager(AgoraChannelManager*) {
}

bool AgoraRtcEngine::init() {
    return false;
}

AgoraChannelManager* AgoraRtcEngine::createChannelManager() {
    return nullptr;
}

void AgoraRtcEngine::forgetChannel(AgoraChannelManager*) {}

}  // namespace rtc
