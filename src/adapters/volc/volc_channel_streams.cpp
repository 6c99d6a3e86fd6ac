// Placeholder bodies until this subject is written.
#include "adapters/volc/volc_channel_manager.h"

namespace rtc {

int VolcChannelManager::setRemoteVideoStreamType(unsigned int, REMOTE_VIDEO_STREAM_TYPE) {
    return -1;
}

int VolcChannelManager::applyRemoteStreamSubscribeAdvice(unsigned int, REMOTE_VIDEO_STREAM_TYPE) {
    return -1;
}

bool VolcChannelManager::addRemoteUserVideoSink(const std::string&, const std::string&, int) {
    return false;
}

bool VolcChannelManager::removeRemoteUserVideoSink(const std::string&, const std::string&, int) {
    return false;
}

}  // namespace rtc
