// Placeholder bodies until this subject is written.
#include "adapters/ttt/ttt_channel_manager.h"
#include "adapters/ttt/ttt_push_records.h"

namespace rtc {

int TTTChannelManager::startChannelMediaRelay(const char*, const char**, int) { return -1; }

int TTTChannelManager::updateChannelMediaRelay(const char*, const char**, int) { return -1; }

int TTTChannelManager::stopChannelMediaRelay() { return -1; }

int TTTChannelManager::addPublishStreamUrl(const char*, bool) { return -1; }

int TTTChannelManager::removePublishStreamUrl(const char*) { return -1; }

int TTTChannelManager::setLiveTranscoding(const LiveTranscoding*, int) { return -1; }

void TTTChannelManager::resendLiveTranscoding() {}

int TTTChannelManager::setChannelMediaRelayConfiguration(const char*, const char**, int,
                                                         TTTRelayConfiguration&) {
    return -1;
}

int TTTChannelManager::setLiveTranscodingInfo(const LiveTranscoding*, int) { return -1; }

}  // namespace rtc
