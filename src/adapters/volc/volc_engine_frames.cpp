// Placeholder bodies until this subject is written.
#include "adapters/volc/volc_rtc_engine.h"

namespace rtc {

void VolcRtcEngine::setAudioRecordedParam(unsigned int, unsigned int, int) {}

bytertc::IVideoFrame* VolcRtcEngine::processVideoFrame(bytertc::IVideoFrame* frame) {
    return frame;
}

void VolcRtcEngine::onRecordAudioFrame(bytertc::IAudioFrame&) {}

void VolcRtcEngine::onPlaybackAudioFrame(bytertc::IAudioFrame&) {}

void VolcRtcEngine::onRemoteUserAudioFrame(const bytertc::RemoteStreamKey&, bytertc::IAudioFrame&) {}

void VolcRtcEngine::onMixedAudioFrame(bytertc::IAudioFrame&) {}

void VolcRtcEngine::onRecordScreenAudioFrame(bytertc::IAudioFrame&) {}

int VolcRtcEngine::onProcessRecordAudioFrame(bytertc::IAudioFrame&) {
    return 0;
}

int VolcRtcEngine::onProcessPlayBackAudioFrame(bytertc::IAudioFrame&) {
    return 0;
}

int VolcRtcEngine::onProcessRemoteUserAudioFrame(const bytertc::RemoteStreamKey&, bytertc::IAudioFrame&) {
    return 0;
}

int VolcRtcEngine::onProcessEarMonitorAudioFrame(bytertc::IAudioFrame&) {
    return 0;
}

int VolcRtcEngine::onProcessScreenAudioFrame(bytertc::IAudioFrame&) {
    return 0;
}

void VolcRtcEngine::convertAudioFrame(bytertc::IAudioFrame&, AudioFrame&) {}

}  // namespace rtc
