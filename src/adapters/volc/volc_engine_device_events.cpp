// Placeholder bodies until this subject is written.
#include "adapters/volc/volc_rtc_engine.h"

namespace rtc {

void VolcRtcEngine::onWarning(int) {}

void VolcRtcEngine::onError(int) {}

void VolcRtcEngine::onAudioDeviceStateChanged(const char*, int, int, int) {}

void VolcRtcEngine::onVideoDeviceStateChanged(const char*, int, int, int) {}

void VolcRtcEngine::onMediaDeviceWarning(const char*, int, int) {}

void VolcRtcEngine::onAudioDeviceVolumeChanged(int, int, bool) {}

}  // namespace rtc
