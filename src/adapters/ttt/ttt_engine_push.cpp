// Placeholder bodies until this subject is written.
#include "adapters/ttt/ttt_engine.h"
#include "adapters/ttt/ttt_push_records.h"

namespace rtc {

bool TTTEngine::setLiveTranscoding(const LiveTranscoding*, int) { return false; }

bool TTTEngine::addPublishStreamUrl(const char*, bool) { return false; }

bool TTTEngine::removePublishStreamUrl(const char*) { return false; }

int TTTEngine::startChannelMediaRelay(const char*, const char**, int) { return -1; }

int TTTEngine::updateChannelMediaRelay(const char*, const char**, int) { return -1; }

int TTTEngine::stopChannelMediaRelay() { return -1; }

void TTTEngine::resendLiveTranscoding() {}

bool TTTEngine::setLiveTranscodingInfo(const LiveTranscoding*, int) { return false; }

int TTTEngine::setChannelMediaRelayConfiguration(const char*, const char**, int, TTTRelayConfiguration&) {
    return -1;
}

}  // namespace rtc
