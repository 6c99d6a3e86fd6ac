// Placeholder bodies until this subject is written.
#include "adapters/agora/agora_rtc_engine.h"

namespace rtc {

bool AgoraRtcEngine::joinRoom() {
    return false;
}

bool AgoraRtcEngine::leaveRoom() {
    return false;
}

int AgoraRtcEngine::joinRoomWithRealToken(const char*, const char*, long) {
    return -1;
}

int AgoraRtcEngine::publish() {
    return -1;
}

int AgoraRtcEngine::unpublish() {
    return -1;
}

bool AgoraRtcEngine::setClientRole(CLIENT_ROLE_TYPE) {
    return false;
}

const char* AgoraRtcEngine::getChannelCallId() {
    return nullptr;
}

bool AgoraRtcEngine::switchRoomWithToken(const char*) {
    return false;
}

}  // namespace rtc
