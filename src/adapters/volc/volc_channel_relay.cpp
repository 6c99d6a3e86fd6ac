// Placeholder bodies until this subject is written.
#include "adapters/volc/volc_channel_manager.h"

namespace rtc {

int VolcChannelManager::startChannelMediaRelay(const char*, const char**, int) {
    return -1;
}

int VolcChannelManager::updateChannelMediaRelay(const char*, const char**, int) {
    return -1;
}

int VolcChannelManager::stopChannelMediaRelay() {
    return -1;
}

int VolcChannelManager::addPublishStreamUrl(const char*, bool) {
    return -1;
}

int VolcChannelManager::removePublishStreamUrl(const char*) {
    return -1;
}

int VolcChannelManager::setLiveTranscoding(const LiveTranscoding*, int) {
    return -1;
}

int VolcChannelManager::channelMediaRelay(const char*, const char**, int) {
    return -1;
}

}  // namespace rtc
