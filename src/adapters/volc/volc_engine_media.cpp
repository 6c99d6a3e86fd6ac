// Placeholder bodies until this subject is written.
#include "adapters/volc/volc_rtc_engine.h"

namespace rtc {

int VolcRtcEngine::enableLocalVideo(bool) {
    return -1;
}

int VolcRtcEngine::enableLocalAudio(bool) {
    return -1;
}

void VolcRtcEngine::muteLocalVideo(bool) {}

void VolcRtcEngine::muteLocalAudio(bool) {}

void VolcRtcEngine::muteRemoteVideo(unsigned int, bool) {}

void VolcRtcEngine::muteRemoteAudio(unsigned int, bool) {}

void VolcRtcEngine::muteAllRemoteVideo(bool) {}

void VolcRtcEngine::muteAllRemoteAudio(bool) {}

int VolcRtcEngine::setDefaultMuteAllRemoteAudioStreams(bool) {
    return -1;
}

int VolcRtcEngine::setDefaultMuteAllRemoteVideoStreams(bool) {
    return -1;
}

void VolcRtcEngine::setSubscribeOption(bool, bool) {}

void VolcRtcEngine::setRemoteVolume(unsigned int, int, const char*) {}

int VolcRtcEngine::adjustRecordingSignalVolume(int) {
    return -1;
}

int VolcRtcEngine::adjustPlaybackSignalVolume(int) {
    return -1;
}

bool VolcRtcEngine::enableAudioVolumeIndication(int) {
    return false;
}

int VolcRtcEngine::enableLoopbackRecording(bool, const char*) {
    return -1;
}

int VolcRtcEngine::enableLastmileTest() {
    return -1;
}

int VolcRtcEngine::disableLastmileTest() {
    return -1;
}

int VolcRtcEngine::setRemoteSubscribeFallbackOption(int) {
    return -1;
}

int VolcRtcEngine::applyRemoteStreamSubscribeAdvice(unsigned int, REMOTE_VIDEO_STREAM_TYPE) {
    return -1;
}

int VolcRtcEngine::setRemoteUserPriority(unsigned int, int) {
    return -1;
}

void VolcRtcEngine::enableAudioDump(bool) {}

int VolcRtcEngine::enablePlayoutBlackNameDevice(bool) {
    return -1;
}

int VolcRtcEngine::enableRecordingBlackNameDevice(bool) {
    return -1;
}

int VolcRtcEngine::playEffect(int, const char*, int, double, double, int, bool, int) {
    return -1;
}

}  // namespace rtc
