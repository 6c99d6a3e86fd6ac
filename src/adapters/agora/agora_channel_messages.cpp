// Placeholder bodies until this subject is written.
#include "adapters/agora/agora_channel_manager.h"

namespace rtc {

bool AgoraChannelManager::getCurSeiTimestamp(unsigned long long&) {
    return false;
}

bool AgoraChannelManager::sendSeiTimestamp(unsigned long long) {
    return false;
}

int AgoraChannelManager::sendStreamMessage(const char*, unsigned int, unsigned long long) {
    return -1;
}

void AgoraChannelManager::onSeiTimestampMessage(agora::rtc::IChannel*, unsigned, int, const char*, int) {
}

}  // namespace rtc
