// Placeholder bodies until this subject is written.
#include "adapters/ttt/ttt_engine.h"

namespace rtc {

void TTTEngine::enableAudioDump(bool) {}

bool TTTEngine::enableExternalAudioSource(bool, int, int) { return false; }

int TTTEngine::pushExternalAudioFrame(ExternalAudioFrame*, int) { return -1; }

int TTTEngine::pushExternalAudioFrame(ExternalAudioFrame*) { return -1; }

bool TTTEngine::enableExternalVideoSource(bool) { return false; }

void TTTEngine::pushExternalVideoFrame(ExternalVideoFrame*) {}

bool TTTEngine::registerAudioFrameObserver(rtc::IAudioFrameObserver*) { return false; }

bool TTTEngine::registerVideoFrameObserver(rtc::IVideoFrameObserver*) { return false; }

int TTTEngine::setPlaybackAudioFrameParameters(int, int, int, int) { return -1; }

void TTTEngine::onCaptureVideoFrame(TTTRtc::VideoFrame&) {}

void TTTEngine::onScaleRenderVideoFrame(TTTRtc::VideoFrame&) {}

void TTTEngine::onPreEncodeVideoFrame(TTTRtc::VideoFrame&) {}

void TTTEngine::onEncodeVideoFrame(const TTTRtc::EncodedVideoFrame&) {}

void TTTEngine::onRenderVideoFrame(TTTRtc::UserId, TTTRtc::VideoFrame&) {}

void TTTEngine::onLocalCaptureMixed(TTTRtc::AudioFrame&) {}

void TTTEngine::onPlaybackAudioFrame(TTTRtc::AudioFrame&) {}

void TTTEngine::onPlaybackMixedAudioFrame(TTTRtc::AudioFrame&) {}

void TTTEngine::onMixedAudioFrame(TTTRtc::AudioFrame&) {}

void TTTEngine::onPlaybackAudioFrameBeforeMixing(TTTRtc::UserId, TTTRtc::AudioFrame&) {}

}  // namespace rtc
