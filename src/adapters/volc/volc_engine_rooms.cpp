// Placeholder bodies until this subject is written.
#include "adapters/volc/volc_rtc_engine.h"

namespace rtc {

bool VolcRtcEngine::joinRoom() {
    return false;
}

bool VolcRtcEngine::leaveRoom() {
    return false;
}

int VolcRtcEngine::joinRoomWithRealToken(const char*, const char*, long) {
    return 0;
}

int VolcRtcEngine::publish() {
    return -1;
}

int VolcRtcEngine::unpublish() {
    return -1;
}

bool VolcRtcEngine::setClientRole(CLIENT_ROLE_TYPE) {
    return false;
}

const char* VolcRtcEngine::getChannelCallId() {
    return "";
}

bool VolcRtcEngine::switchRoomWithToken(const char*) {
    return false;
}

}  // namespace rtc
