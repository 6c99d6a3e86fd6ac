// Placeholder bodies until this subject is written.
#include "adapters/volc/volc_rtc_engine.h"

namespace rtc {

int VolcRtcEngine::enableContentInspect(bool, int, const char*, const int*, const int*, int) {
    return -1;
}

void VolcRtcEngine::onTakeLocalSnapshotResult(long long, bytertc::IVideoFrame*, int) {}

void VolcRtcEngine::onTakeRemoteSnapshotResult(long long, const bytertc::RemoteStreamKey&,
                                               bytertc::IVideoFrame*, int) {}

void VolcRtcEngine::enableSnapshotReport(bool, int) {}

void VolcRtcEngine::onTimerSnapshot() {}

bool VolcRtcEngine::encodeJpeg(bytertc::VideoPixelFormat, const std::uint8_t*, int, std::uint8_t**,
                               unsigned long*, int, int) {
    return false;
}

}  // namespace rtc
