// Placeholder bodies until this subject is written.
#include "adapters/volc/volc_rtc_engine.h"

#include "adapters/volc/audio/limiter.h"
#include "adapters/volc/audio/ring_buffer.h"

namespace rtc {

VolcPtr<bytertc::IAudioFrame> VolcRtcEngine::mixRecordAudioFrame(bytertc::IAudioFrame&) {
    return nullptr;
}

VolcPtr<bytertc::IAudioFrame> VolcRtcEngine::makeByteAudioFrameFromRingBuffer(
    std::shared_ptr<RingBuffer>, std::unique_ptr<std::uint8_t[]>&, int, int, int) {
    return nullptr;
}

bool VolcRtcEngine::combineAudioFrame(std::vector<bytertc::IAudioFrame*>, bytertc::IAudioFrame&,
                                      std::shared_ptr<Orvik::Limiter>) {
    return false;
}

std::int16_t VolcRtcEngine::floatToInt16Sample(float) {
    return 0;
}

}  // namespace rtc
