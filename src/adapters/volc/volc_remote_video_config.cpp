// Placeholder bodies until this subject is written.
#include "adapters/volc/volc_remote_video_config.h"

namespace rtc {

void VolcRemoteVideoConfig::setPreferredStreamType(unsigned, int) {}

bool VolcRemoteVideoConfig::getPreferredStreamType(unsigned, int&) const {
    return false;
}

void VolcRemoteVideoConfig::setStreamProfiles(unsigned, const bytertc::StreamInfo&) {}

bool VolcRemoteVideoConfig::getRemoteVideoConfig(unsigned, int, bytertc::RemoteVideoConfig&) const {
    return false;
}

}  // namespace rtc
