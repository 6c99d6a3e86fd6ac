// Placeholder bodies until this subject is written.
#include "adapters/ttt/ttt_engine.h"

namespace rtc {

IScreenCaptureSourceList* TTTEngine::getScreenCaptureSources(const Size&, const Size&, bool) {
    return nullptr;
}

int TTTEngine::startScreenCaptureByDisplayId(unsigned int, const Rectangle&, const ScreenCaptureParameters&) {
    return -1;
}

int TTTEngine::startScreenCaptureByScreenRect(const Rectangle&, const Rectangle&,
                                              const ScreenCaptureParameters&) {
    return -1;
}

int TTTEngine::startScreenCaptureByWindowId(WindowIdType, const Rectangle&, const ScreenCaptureParameters&) {
    return -1;
}

int TTTEngine::updateScreenCaptureParameters(const ScreenCaptureParameters&) { return -1; }

int TTTEngine::updateScreenCaptureRegion(const Rectangle&) { return -1; }

int TTTEngine::stopScreenCapture() { return -1; }

int TTTEngine::screenSourceCount() { return 0; }

ScreenCaptureSourceInfo TTTEngine::screenSourceInfo(int) { return {}; }

void TTTEngine::clearScreenSources() {}

}  // namespace rtc
