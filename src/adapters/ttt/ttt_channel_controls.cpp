// Placeholder bodies until this subject is written.
#include "adapters/ttt/ttt_channel_manager.h"

namespace rtc {

bool TTTChannelManager::setClientRole(CLIENT_ROLE_TYPE) { return false; }

const char* TTTChannelManager::getChannelCallId() { return nullptr; }

bool TTTChannelManager::muteRemoteVideoStream(unsigned int, bool) { return false; }

bool TTTChannelManager::muteRemoteAudioStream(unsigned int, bool) { return false; }

void TTTChannelManager::registerChannelEventHandler(IRTCChannelEventHandler*) {}

bool TTTChannelManager::muteAllRemoteVideoStreams(bool) { return false; }

bool TTTChannelManager::muteAllRemoteAudioStreams(bool) { return false; }

int TTTChannelManager::setDefaultMuteAllRemoteAudioStreams(bool) { return -1; }

int TTTChannelManager::setDefaultMuteAllRemoteVideoStreams(bool) { return -1; }

int TTTChannelManager::muteLocalVideoStream(bool) { return -1; }

int TTTChannelManager::muteLocalAudioStream(bool) { return -1; }

int TTTChannelManager::setRemoteVideoStreamType(unsigned int, REMOTE_VIDEO_STREAM_TYPE) { return -1; }

int TTTChannelManager::applyRemoteStreamSubscribeAdvice(unsigned int, REMOTE_VIDEO_STREAM_TYPE) { return -1; }

void TTTChannelManager::setSubscribeOption(bool, bool) {}

}  // namespace rtc
