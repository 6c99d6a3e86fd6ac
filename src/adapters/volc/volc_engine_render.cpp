// Placeholder bodies until this subject is written.
#include "adapters/volc/volc_rtc_engine.h"

namespace rtc {

void VolcRtcEngine::setupLocalVideo(WindowIdType) {}

void VolcRtcEngine::setLocalRenderMode(RTC_VIDEO_RENDER_MODE) {}

void VolcRtcEngine::setupRemoteVideo(unsigned int, WindowIdType, const char*) {}

void VolcRtcEngine::setRemoteRenderMode(unsigned int, RTC_VIDEO_RENDER_MODE) {}

void VolcRtcEngine::startPreview() {}

void VolcRtcEngine::stopPreview() {}

IScreenCaptureSourceList* VolcRtcEngine::getScreenCaptureSources(const Size&, const Size&, bool) {
    return nullptr;
}

int VolcRtcEngine::startScreenCaptureByDisplayId(unsigned int, const Rectangle&,
                                                 const ScreenCaptureParameters&) {
    return -1;
}

int VolcRtcEngine::startScreenCaptureByScreenRect(const Rectangle&, const Rectangle&,
                                                  const ScreenCaptureParameters&) {
    return -1;
}

int VolcRtcEngine::startScreenCaptureByWindowId(WindowIdType, const Rectangle&,
                                                const ScreenCaptureParameters&) {
    return -1;
}

int VolcRtcEngine::updateScreenCaptureParameters(const ScreenCaptureParameters&) {
    return -1;
}

int VolcRtcEngine::updateScreenCaptureRegion(const Rectangle&) {
    return -1;
}

int VolcRtcEngine::stopScreenCapture() {
    return -1;
}

bool VolcRtcEngine::addRemoteUserVideoSink(const std::string&, int) {
    return false;
}

bool VolcRtcEngine::removeRemoteUserVideoSink(const std::string&, int) {
    return false;
}

void VolcRtcEngine::addLocalScreenVideoSink() {}

void VolcRtcEngine::removeLocalScreenVideoSink() {}

}  // namespace rtc
