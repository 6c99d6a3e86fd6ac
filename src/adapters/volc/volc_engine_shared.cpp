// Placeholder bodies until this subject is written.
#include "adapters/volc/volc_rtc_engine.h"

namespace rtc {

std::string VolcRtcEngine::describeEncoderConfig(const bytertc::VideoEncoderConfig&) {
    return {};
}

VolcPtr<bytertc::IVideoFrame> VolcRtcEngine::buildExternalVideoFrame(const ExternalVideoFrame*) {
    return nullptr;
}

std::string VolcRtcEngine::generateTaskId() {
    return {};
}

bytertc::AudioFormat VolcRtcEngine::makeAudioFormat(int, int, int samplesPerCall) {
    return {.sample_rate = -1, .channel = -1, .samples_per_call = samplesPerCall};
}

void VolcRtcEngine::onLocalEncodedVideoFrame(bytertc::StreamIndex, const bytertc::EncodedVideoFrameInfo&) {}

void VolcRtcEngine::forwardEncodedVideoFrame(bytertc::StreamIndex, const bytertc::EncodedVideoFrameInfo&) {}

}  // namespace rtc
