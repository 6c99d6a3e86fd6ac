// Placeholder bodies until this subject is written.
#include "adapters/agora/agora_rtc_engine.h"

namespace rtc {

int AgoraRtcEngine::enableContentInspect(bool, int, const char*, const int*, const int*, int) {
    return -1;
}

}  // namespace rtc
