// Placeholder bodies until this subject is written.
#include "adapters/volc/volc_rtc_engine.h"

namespace rtc {

bool VolcRtcEngine::sendSeiTimestamp(unsigned long long) {
    return false;
}

bool VolcRtcEngine::enableAutoTimestamp(bool, float) {
    return false;
}

int VolcRtcEngine::sendStreamMessage(const char*, unsigned int, unsigned long long) {
    return -1;
}

void VolcRtcEngine::onTimerSeiTimestamp() {}

}  // namespace rtc
