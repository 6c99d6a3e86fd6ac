// Placeholder bodies until this subject is written.
#include "adapters/agora/agora_channel_manager.h"

#include "adapters/agora/agora_channel_event_handler.h"

namespace rtc {

AgoraChannelManager::AgoraChannelManager(AgoraRtcEngine& owner) : m_owner(&owner) {}
AgoraChannelManager::~AgoraChannelManager() = default;

bool AgoraChannelManager::isLocalVideoMuted() const {
    return m_localVideoMuted;
}

int AgoraChannelManager::withChannel(int failure, const std::function<int(agora::rtc::IChannel&)>& call) {
    std::lock_guard lock(m_vendorMutex);
    return m_channel != nullptr ? call(*m_channel) : failure;
}

void AgoraChannelManager::ownerGoing() {}

bool AgoraChannelManager::withOwner(const std::function<void(AgoraRtcEngine&)>& call) {
    std::lock_guard lock(m_vendorMutex);
    if (m_owner == nullptr) {
        return false;
    }
    call(*m_owner);
    return true;
}

const char* AgoraChannelManager::channelId() {
    return nullptr;
}

void AgoraChannelManager::release() {
}

int AgoraChannelManager::joinChannel() {
    return -1;
}

int AgoraChannelManager::leaveChannel() {
    return -1;
}

bool AgoraChannelManager::setClientRole(CLIENT_ROLE_TYPE) {
    return false;
}

const char* AgoraChannelManager::getChannelCallId() {
    return nullptr;
}

bool AgoraChannelManager::muteRemoteVideoStream(unsigned int, bool) {
    return false;
}

bool AgoraChannelManager::muteRemoteAudioStream(unsigned int, bool) {
    return false;
}

void AgoraChannelManager::registerChannelEventHandler(IRTCChannelEventHandler*) {
}

bool AgoraChannelManager::muteAllRemoteVideoStreams(bool) {
    return false;
}

bool AgoraChannelManager::muteAllRemoteAudioStreams(bool) {
    return false;
}

int AgoraChannelManager::setDefaultMuteAllRemoteAudioStreams(bool) {
    return -1;
}

int AgoraChannelManager::setDefaultMuteAllRemoteVideoStreams(bool) {
    return -1;
}

int AgoraChannelManager::muteLocalVideoStream(bool) {
    return -1;
}

int AgoraChannelManager::muteLocalAudioStream(bool) {
    return -1;
}

int AgoraChannelManager::setRemoteVideoStreamType(unsigned int, REMOTE_VIDEO_STREAM_TYPE) {
    return -1;
}

int AgoraChannelManager::applyRemoteStreamSubscribeAdvice(unsigned int, REMOTE_VIDEO_STREAM_TYPE) {
    return -1;
}

void AgoraChannelManager::setSubscribeOption(bool, bool) {
}

void AgoraChannelManager::setAgoraEngine(agora::rtc::IRtcEngine*) {
}

void AgoraChannelManager::setInfo(const char*, unsigned, const char*) {
}

}  // namespace rtc
