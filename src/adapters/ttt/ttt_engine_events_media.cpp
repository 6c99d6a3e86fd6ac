// Placeholder bodies until this subject is written.
#include "adapters/ttt/ttt_engine_event_handler.h"

namespace rtc {

void CTTTEngineEventHandler::onFirstLocalAudioFrame(int) {}

void CTTTEngineEventHandler::onFirstRemoteAudioFrame(TTTRtc::UserId, int) {}

void CTTTEngineEventHandler::onFirstLocalVideoFrame(int, int, int) {}

void CTTTEngineEventHandler::onFirstRemoteVideoFrame(TTTRtc::UserId, int, int, int) {}

void CTTTEngineEventHandler::onFirstRemoteVideoDecoded(TTTRtc::UserId, int, int, int) {}

void CTTTEngineEventHandler::onUserEnableVideo(TTTRtc::UserId, bool) {}

void CTTTEngineEventHandler::onUserMuteAudio(TTTRtc::UserId, bool) {}

void CTTTEngineEventHandler::onUserMuteVideo(TTTRtc::UserId, bool) {}

void CTTTEngineEventHandler::onAudioDeviceVolumeChanged(int, int, bool) {}

void CTTTEngineEventHandler::onVideoDeviceStateChanged(const char*, int, int) {}

void CTTTEngineEventHandler::onVideoSizeChanged(TTTRtc::UserId, int, int, int) {}

void CTTTEngineEventHandler::onActiveSpeaker(TTTRtc::UserId) {}

void CTTTEngineEventHandler::onAudioDeviceStateChanged(const char*, int, int) {}

void CTTTEngineEventHandler::onLastmileQuality(int) {}

void CTTTEngineEventHandler::onTakePreEncodeSnapshot(const unsigned char*, int) {}

void CTTTEngineEventHandler::onRemoteStreamSubscribeAdvice(int, TTTRtc::UserId, int, int) {}

void CTTTEngineEventHandler::onRemoteVideoStateChanged(TTTRtc::UserId, int, int, int) {}

void CTTTEngineEventHandler::onRemoteAudioStateChanged(TTTRtc::UserId, int, int, int) {}

void CTTTEngineEventHandler::onLocalVideoStateChanged(int, int) {}

void CTTTEngineEventHandler::onLocalAudioStateChanged(int, int) {}

}  // namespace rtc
