// Placeholder bodies until this subject is written.
#include "adapters/volc/volc_rtc_engine.h"

namespace rtc {

int VolcRtcEngine::setRemoteVideoStreamType(unsigned int, REMOTE_VIDEO_STREAM_TYPE) {
    return -1;
}

}  // namespace rtc
