// Placeholder bodies until this subject is written.
#include "adapters/volc/volc_channel_manager.h"

namespace rtc {

void VolcChannelManager::onRoomStateChanged(const char*, const char*, int, const char*) {}

void VolcChannelManager::onVideoPublishStateChanged(const char*, const char*, int, int) {}

void VolcChannelManager::onLeaveRoom(const bytertc::RoomStats&) {}

void VolcChannelManager::onAudioPublishStateChanged(const char*, const char*, int, int) {}

void VolcChannelManager::onVideoSubscribeStateChanged(const char*, const char*, int, int) {}

void VolcChannelManager::onAudioSubscribeStateChanged(const char*, const char*, int, int) {}

void VolcChannelManager::onRoomStats(const bytertc::RoomStats&) {}

void VolcChannelManager::onRemoteStreamStats(const bytertc::RemoteStreamStats&) {}

void VolcChannelManager::onUserJoined(const bytertc::UserInfo&, int) {}

void VolcChannelManager::onUserLeave(const char*, int) {}

void VolcChannelManager::onStreamAdd(const bytertc::StreamInfo&) {}

void VolcChannelManager::onUserPublishStreamVideo(const char*, const char*, bool) {}

void VolcChannelManager::onUserPublishStreamAudio(const char*, const char*, bool) {}

void VolcChannelManager::onRoomBinaryMessageReceived(const char*, int, const std::uint8_t*) {}

void VolcChannelManager::NotifyVideoPublishStateChange(int, int) {}

void VolcChannelManager::NotifyAudioPublishStateChange(int, int) {}

void VolcChannelManager::NotifyVideoSubscribeStateChange(const char*, unsigned, int, int, int) {}

void VolcChannelManager::NotifyAudioSubscribeStateChange(const char*, unsigned, int, int, int) {}

}  // namespace rtc
