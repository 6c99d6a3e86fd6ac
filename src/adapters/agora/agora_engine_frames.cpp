// Placeholder bodies until this subject is written.
#include "adapters/agora/agora_rtc_engine.h"

namespace rtc {

bool AgoraRtcEngine::enableExternalAudioSource(bool, int, int) {
    return false;
}

int AgoraRtcEngine::pushExternalAudioFrame(ExternalAudioFrame*, int) {
    return -1;
}

int AgoraRtcEngine::pushExternalAudioFrame(ExternalAudioFrame*) {
    return -1;
}

bool AgoraRtcEngine::enableExternalVideoSource(bool) {
    return false;
}

void AgoraRtcEngine::pushExternalVideoFrame(ExternalVideoFrame*) {
}

bool AgoraRtcEngine::registerAudioFrameObserver(rtc::IAudioFrameObserver*) {
    return false;
}

bool AgoraRtcEngine::registerVideoFrameObserver(rtc::IVideoFrameObserver*) {
    return false;
}

int AgoraRtcEngine::setRotationApplied(bool) {
    return -1;
}

int AgoraRtcEngine::setPlaybackAudioFrameParameters(int, int, int, int) {
    return -1;
}

void AgoraRtcEngine::SetEncodeFrameCallback(bool) {
}

bool AgoraRtcEngine::onRecordAudioFrame(agora::media::AudioFrame&) {
    return false;
}

bool AgoraRtcEngine::onPlaybackAudioFrame(agora::media::AudioFrame&) {
    return false;
}

bool AgoraRtcEngine::onMixedAudioFrame(agora::media::AudioFrame&) {
    return false;
}

bool AgoraRtcEngine::onPlaybackAudioFrameBeforeMixing(unsigned int, agora::media::AudioFrame&) {
    return false;
}

bool AgoraRtcEngine::onCaptureVideoFrame(agora::media::VideoFrame&) {
    return false;
}

bool AgoraRtcEngine::onPreEncodeVideoFrame(agora::media::VideoFrame&) {
    return false;
}

bool AgoraRtcEngine::onRenderVideoFrame(unsigned int, agora::media::VideoFrame&) {
    return false;
}

bool AgoraRtcEngine::getRotationApplied() {
    return false;
}

unsigned int AgoraRtcEngine::getObservedFramePosition() {
    return 0;
}

bool AgoraRtcEngine::onVideoEncodedFrame(const uint8_t*, size_t, const agora::media::EncodedVideoFrameInfo&) {
    return false;
}

}  // namespace rtc
