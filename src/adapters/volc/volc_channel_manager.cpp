// Placeholder bodies until this subject is written.
#include "adapters/volc/volc_channel_manager.h"

#include "adapters/shared/stall_tracker.h"
#include "adapters/volc/volc_remote_video_config.h"

namespace rtc {

VolcChannelManager::VolcChannelManager(VolcRtcEngine& owner)
    : m_owner(&owner),
      m_audioStallTracker(std::make_unique<RemoteStallTracker>()),
      m_videoStallTracker(std::make_unique<RemoteStallTracker>()),
      m_remoteVideoConfig(std::make_unique<VolcRemoteVideoConfig>()) {}

VolcChannelManager::~VolcChannelManager() = default;

const char* VolcChannelManager::channelId() {
    return "";
}

void VolcChannelManager::release() {}

int VolcChannelManager::joinChannel() {
    return -1;
}

int VolcChannelManager::leaveChannel() {
    return -1;
}

bool VolcChannelManager::setClientRole(CLIENT_ROLE_TYPE) {
    return false;
}

const char* VolcChannelManager::getChannelCallId() {
    return nullptr;
}

bool VolcChannelManager::muteRemoteVideoStream(unsigned int, bool) {
    return false;
}

bool VolcChannelManager::muteRemoteAudioStream(unsigned int, bool) {
    return false;
}

void VolcChannelManager::registerChannelEventHandler(IRTCChannelEventHandler*) {}

bool VolcChannelManager::muteAllRemoteVideoStreams(bool) {
    return false;
}

bool VolcChannelManager::muteAllRemoteAudioStreams(bool) {
    return false;
}

int VolcChannelManager::setDefaultMuteAllRemoteAudioStreams(bool) {
    return -1;
}

int VolcChannelManager::setDefaultMuteAllRemoteVideoStreams(bool) {
    return -1;
}

int VolcChannelManager::muteLocalVideoStream(bool) {
    return -1;
}

int VolcChannelManager::muteLocalAudioStream(bool) {
    return -1;
}

void VolcChannelManager::setSubscribeOption(bool, bool) {}

void VolcChannelManager::setInfo(bytertc::IRTCVideo*, const char*, unsigned, const char*) {}

void VolcChannelManager::setConnected(bool) {}

void VolcChannelManager::ownerGoing() {}

bool VolcChannelManager::withOwner(const std::function<void(VolcRtcEngine&)>&) {
    return false;
}

}  // namespace rtc
