// Placeholder bodies until this subject is written.
#include "adapters/agora/agora_rtc_engine.h"

namespace rtc {

int AgoraRtcEngine::enableLocalVideo(bool) {
    return -1;
}

int AgoraRtcEngine::enableLocalAudio(bool) {
    return -1;
}

void AgoraRtcEngine::muteLocalVideo(bool) {
}

void AgoraRtcEngine::muteLocalAudio(bool) {
}

void AgoraRtcEngine::muteRemoteVideo(unsigned int, bool) {
}

void AgoraRtcEngine::muteRemoteAudio(unsigned int, bool) {
}

void AgoraRtcEngine::muteAllRemoteVideo(bool) {
}

void AgoraRtcEngine::muteAllRemoteAudio(bool) {
}

int AgoraRtcEngine::setDefaultMuteAllRemoteAudioStreams(bool) {
    return -1;
}

int AgoraRtcEngine::setDefaultMuteAllRemoteVideoStreams(bool) {
    return -1;
}

void AgoraRtcEngine::setRemoteVolume(unsigned int, int, const char*) {
}

void AgoraRtcEngine::enableAudioDump(bool) {
}

void AgoraRtcEngine::setupLocalVideo(WindowIdType) {
}

void AgoraRtcEngine::setLocalRenderMode(RTC_VIDEO_RENDER_MODE) {
}

void AgoraRtcEngine::startPreview() {
}

void AgoraRtcEngine::stopPreview() {
}

void AgoraRtcEngine::setupRemoteVideo(unsigned int, WindowIdType, const char*) {
}

void AgoraRtcEngine::setRemoteRenderMode(unsigned int, RTC_VIDEO_RENDER_MODE) {
}

void AgoraRtcEngine::setVideoResolution(RTC_VIDEO_RESOLUTION) {
}

int AgoraRtcEngine::setVideoResolution(int, int) {
    return -1;
}

int AgoraRtcEngine::setAudioEncoderConfiguration(int, int) {
    return -1;
}

void AgoraRtcEngine::setVideoBitrate(int) {
}

void AgoraRtcEngine::setVideoFps(unsigned int) {
}

void AgoraRtcEngine::setMirror(bool) {
}

void AgoraRtcEngine::setRemoteMirror(unsigned int, bool) {
}

void AgoraRtcEngine::setAudioRecordedParam(unsigned int, unsigned int, int) {
}

int AgoraRtcEngine::enableLastmileTest() {
    return -1;
}

int AgoraRtcEngine::disableLastmileTest() {
    return -1;
}

int AgoraRtcEngine::enableLoopbackRecording(bool, const char*) {
    return -1;
}

bool AgoraRtcEngine::enableAudioVolumeIndication(int) {
    return false;
}

int AgoraRtcEngine::setAVSyncSource(unsigned int) {
    return -1;
}

int AgoraRtcEngine::adjustRecordingSignalVolume(int) {
    return -1;
}

int AgoraRtcEngine::adjustPlaybackSignalVolume(int) {
    return -1;
}

void AgoraRtcEngine::setDualStreamParameter(int, int, int, int) {
}

int AgoraRtcEngine::enableDualStreamMode(bool) {
    return -1;
}

int AgoraRtcEngine::setRemoteSubscribeFallbackOption(int) {
    return -1;
}

int AgoraRtcEngine::setRemoteVideoStreamType(unsigned int, REMOTE_VIDEO_STREAM_TYPE) {
    return -1;
}

int AgoraRtcEngine::applyRemoteStreamSubscribeAdvice(unsigned int, REMOTE_VIDEO_STREAM_TYPE) {
    return -1;
}

int AgoraRtcEngine::setRemoteUserPriority(unsigned int, int) {
    return -1;
}

void AgoraRtcEngine::setCaptureResolution(int, int) {
}

void AgoraRtcEngine::setSubscribeOption(bool, bool) {
}

int AgoraRtcEngine::setLiveMode(int) {
    return -1;
}

int AgoraRtcEngine::disableAutoControlMicrophone() {
    return -1;
}

}  // namespace rtc
