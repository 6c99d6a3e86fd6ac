// Placeholder bodies until this subject is written.
#include "adapters/agora/agora_channel_manager.h"

namespace rtc {

int AgoraChannelManager::startChannelMediaRelay(const char*, const char**, int) {
    return -1;
}

int AgoraChannelManager::updateChannelMediaRelay(const char*, const char**, int) {
    return -1;
}

int AgoraChannelManager::stopChannelMediaRelay() {
    return -1;
}

int AgoraChannelManager::addPublishStreamUrl(const char*, bool) {
    return -1;
}

int AgoraChannelManager::removePublishStreamUrl(const char*) {
    return -1;
}

int AgoraChannelManager::setLiveTranscoding(const LiveTranscoding*, int) {
    return -1;
}

}  // namespace rtc
