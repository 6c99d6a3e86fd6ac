// Placeholder bodies until this subject is written.
#include "adapters/agora/agora_rtc_engine.h"

namespace rtc {

bool AgoraRtcEngine::setLiveTranscoding(const LiveTranscoding*, int) {
    return false;
}

bool AgoraRtcEngine::addPublishStreamUrl(const char*, bool) {
    return false;
}

bool AgoraRtcEngine::removePublishStreamUrl(const char*) {
    return false;
}

int AgoraRtcEngine::startChannelMediaRelay(const char*, const char**, int) {
    return -1;
}

int AgoraRtcEngine::updateChannelMediaRelay(const char*, const char**, int) {
    return -1;
}

int AgoraRtcEngine::stopChannelMediaRelay() {
    return -1;
}

}  // namespace rtc
