// Placeholder bodies until this subject is written.
#include "adapters/volc/volc_rtc_engine.h"

namespace rtc {

void VolcRtcEngine::onRoomStateChanged(const char*, const char*, int, const char*) {}

void VolcRtcEngine::onLeaveRoom(const bytertc::RoomStats&) {}

void VolcRtcEngine::onUserJoined(const bytertc::UserInfo&, int) {}

void VolcRtcEngine::onUserLeave(const char*, int) {}

void VolcRtcEngine::onStreamAdd(const bytertc::StreamInfo&) {}

void VolcRtcEngine::onUserPublishStreamAudio(const char*, const char*, bool) {}

void VolcRtcEngine::onUserPublishStreamVideo(const char*, const char*, bool) {}

void VolcRtcEngine::onAudioPublishStateChanged(const char*, const char*, int, int) {}

void VolcRtcEngine::onVideoPublishStateChanged(const char*, const char*, int, int) {}

void VolcRtcEngine::onAudioSubscribeStateChanged(const char*, const char*, int, int) {}

void VolcRtcEngine::onVideoSubscribeStateChanged(const char*, const char*, int, int) {}

void VolcRtcEngine::onTokenWillExpire() {}

void VolcRtcEngine::NotifyAudioPublishStateChange(int, int) {}

void VolcRtcEngine::NotifyVideoPublishStateChange(int, int) {}

void VolcRtcEngine::NotifyAudioSubscribeStateChange(const char*, unsigned, int, int, int) {}

void VolcRtcEngine::NotifyVideoSubscribeStateChange(const char*, unsigned, int, int, int) {}

}  // namespace rtc
