// Placeholder bodies until this subject is written.
#include "adapters/volc/volc_rtc_engine.h"

namespace rtc {

void VolcRtcEngine::setVideoResolution(RTC_VIDEO_RESOLUTION) {}

int VolcRtcEngine::setVideoResolution(int, int) {
    return -1;
}

void VolcRtcEngine::setVideoBitrate(int) {}

void VolcRtcEngine::setVideoFps(unsigned int) {}

void VolcRtcEngine::setDualStreamParameter(int, int, int, int) {}

int VolcRtcEngine::enableDualStreamMode(bool) {
    return -1;
}

void VolcRtcEngine::setCaptureResolution(int, int) {}

void VolcRtcEngine::setMirror(bool) {}

void VolcRtcEngine::setRemoteMirror(unsigned int, bool) {}

bool VolcRtcEngine::enableExternalVideoSource(bool) {
    return false;
}

void VolcRtcEngine::pushExternalVideoFrame(ExternalVideoFrame*) {}

bool VolcRtcEngine::enableExternalAudioSource(bool, int, int) {
    return false;
}

int VolcRtcEngine::pushExternalAudioFrame(ExternalAudioFrame*, int) {
    return -1;
}

int VolcRtcEngine::pushExternalAudioFrame(ExternalAudioFrame*) {
    return -1;
}

bool VolcRtcEngine::registerAudioFrameObserver(rtc::IAudioFrameObserver*) {
    return false;
}

bool VolcRtcEngine::registerVideoFrameObserver(rtc::IVideoFrameObserver*) {
    return false;
}

void VolcRtcEngine::SetEncodeFrameCallback(bool) {}

int VolcRtcEngine::setPlaybackAudioFrameParameters(int, int, int, int) {
    return -1;
}

int VolcRtcEngine::setRotationApplied(bool) {
    return -1;
}

int VolcRtcEngine::setAudioEncoderConfiguration(int, int) {
    return -1;
}

int VolcRtcEngine::setAVSyncSource(unsigned int) {
    return -1;
}

int VolcRtcEngine::setVideoEncoderConfigInternal() {
    return -1;
}

}  // namespace rtc
