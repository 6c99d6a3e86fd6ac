// Placeholder bodies until this subject is written.
#include "adapters/volc/volc_channel_manager.h"

namespace rtc {

bool VolcChannelManager::getCurSeiTimestamp(unsigned long long&) {
    return false;
}

bool VolcChannelManager::sendSeiTimestamp(unsigned long long) {
    return false;
}

int VolcChannelManager::sendStreamMessage(const char*, unsigned int, unsigned long long) {
    return -1;
}

}  // namespace rtc
