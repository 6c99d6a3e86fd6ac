// Placeholder bodies until this subject is written.
#include "adapters/volc/volc_rtc_engine.h"

namespace rtc {

bool VolcRtcEngine::setLiveTranscoding(const LiveTranscoding*, int) {
    return false;
}

bool VolcRtcEngine::addPublishStreamUrl(const char*, bool) {
    return false;
}

bool VolcRtcEngine::removePublishStreamUrl(const char*) {
    return false;
}

int VolcRtcEngine::startChannelMediaRelay(const char*, const char**, int) {
    return -1;
}

int VolcRtcEngine::updateChannelMediaRelay(const char*, const char**, int) {
    return -1;
}

int VolcRtcEngine::stopChannelMediaRelay() {
    return -1;
}

int VolcRtcEngine::channelMediaRelay(const char*, const char**, int, bool) {
    return -1;
}

void VolcRtcEngine::onStreamMixingEvent(int, const char*, int, int) {}

}  // namespace rtc
