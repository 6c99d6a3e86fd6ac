// Placeholder bodies until this subject is written.
#include "adapters/agora/agora_rtc_engine.h"

namespace rtc {

bool AgoraRtcEngine::sendSeiTimestamp(unsigned long long) {
    return false;
}

bool AgoraRtcEngine::enableAutoTimestamp(bool, float) {
    return false;
}

int AgoraRtcEngine::sendStreamMessage(const char*, unsigned int, unsigned long long) {
    return -1;
}

void AgoraRtcEngine::onSeiTimestampMessage(unsigned, int, const char*, int) {
}

}  // namespace rtc
