// Placeholder bodies until this subject is written.
#include "adapters/agora/agora_rtc_engine.h"

namespace rtc {

IPlayoutManager* AgoraRtcEngine::getNewPlayoutManager() {
    return nullptr;
}

IMicManager* AgoraRtcEngine::getNewMicManager() {
    return nullptr;
}

IVideoDeviceManager* AgoraRtcEngine::getNewVideoDeviceManager() {
    return nullptr;
}

int AgoraRtcEngine::enablePlayoutBlackNameDevice(bool) {
    return -1;
}

int AgoraRtcEngine::enableRecordingBlackNameDevice(bool) {
    return -1;
}

bool AgoraRtcEngine::setLogFileConfig(const char*, int) {
    return false;
}

int AgoraRtcEngine::setLogFile(const char*) {
    return -1;
}

int AgoraRtcEngine::setLogFileSize(unsigned int) {
    return -1;
}

int AgoraRtcEngine::setLogFilter(unsigned int) {
    return -1;
}

int AgoraRtcEngine::setBusinessUserRole(int) {
    return -1;
}

int AgoraRtcEngine::checkFeatureSupport(int) {
    return -1;
}

IScreenCaptureSourceList* AgoraRtcEngine::getScreenCaptureSources(const Size&, const Size&, bool) {
    return nullptr;
}

int AgoraRtcEngine::startScreenCaptureByDisplayId(unsigned int, const Rectangle&, const ScreenCaptureParameters&) {
    return -1;
}

int AgoraRtcEngine::startScreenCaptureByScreenRect(const Rectangle&, const Rectangle&, const ScreenCaptureParameters&) {
    return -1;
}

int AgoraRtcEngine::startScreenCaptureByWindowId(WindowIdType, const Rectangle&, const ScreenCaptureParameters&) {
    return -1;
}

int AgoraRtcEngine::updateScreenCaptureParameters(const ScreenCaptureParameters&) {
    return -1;
}

int AgoraRtcEngine::updateScreenCaptureRegion(const Rectangle&) {
    return -1;
}

int AgoraRtcEngine::stopScreenCapture() {
    return -1;
}

int AgoraRtcEngine::setServerAddr(const char*, unsigned short) {
    return -1;
}

}  // namespace rtc
