// Placeholder bodies until this subject is written.
#include "adapters/volc/volc_rtc_engine.h"

#include "adapters/volc/audio/limiter.h"
#include "adapters/volc/audio/ring_buffer.h"
#include "adapters/volc/audio/volc_audio_mixing_manager.h"
#include "adapters/shared/stall_tracker.h"
#include "adapters/volc/volc_channel_manager.h"
#include "adapters/volc/volc_remote_video_config.h"
#include "adapters/volc/volc_rtc_video_multi.h"
#include "adapters/volc/volc_rtc_video_sink.h"
#include "common/periodic_timer.h"

namespace rtc {

VolcRtcEngine::VolcRtcEngine()
    : m_audioStallTracker(std::make_unique<RemoteStallTracker>()),
      m_videoStallTracker(std::make_unique<RemoteStallTracker>()),
      m_remoteVideoConfig(std::make_unique<VolcRemoteVideoConfig>()) {}

VolcRtcEngine::~VolcRtcEngine() { endRemoteStreamWork(); }

int VolcRtcEngine::initWithToken(const char*, InitResultCallback) {
    return -1;
}

int VolcRtcEngine::init(const RTCEngineParam*) {
    return -1;
}

IRTCChannel* VolcRtcEngine::initChannelToken(const char*, InitResultCallback) {
    return nullptr;
}

int VolcRtcEngine::initWithEngineInfo(const char*, const char*, const char*, unsigned int, int) {
    return -1;
}

IRTCChannel* VolcRtcEngine::initWithChannelInfo(const char*, const char*, const char*, unsigned int, int) {
    return nullptr;
}

void VolcRtcEngine::notifyEngineChange() {}

VolcAudioMixingManager* VolcRtcEngine::getNewAudioMixingManager() {
    return nullptr;
}

void VolcRtcEngine::setScreenSharing(bool) {}

void VolcRtcEngine::forgetChannel(VolcChannelManager*) {}

bool VolcRtcEngine::init() {
    return false;
}

IRTCChannel* VolcRtcEngine::createChannelManager() {
    return nullptr;
}

}  // namespace rtc
