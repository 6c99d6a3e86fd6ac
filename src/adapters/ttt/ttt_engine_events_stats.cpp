// Placeholder bodies until this subject is written.
#include "adapters/ttt/ttt_engine_event_handler.h"

namespace rtc {

void CTTTEngineEventHandler::onAudioVolumeIndication(const TTTRtc::AudioVolumeInfo*, unsigned int, int) {}

void CTTTEngineEventHandler::onLocalVoiceActivity(int, int, int) {}

void CTTTEngineEventHandler::onRtcStats(const TTTRtc::RtcStats&) {}

void CTTTEngineEventHandler::onLocalVideoStats(const TTTRtc::LocalVideoStats&) {}

void CTTTEngineEventHandler::onRemoteVideoStats(const TTTRtc::RemoteVideoStats&) {}

void CTTTEngineEventHandler::onLocalAudioStats(const TTTRtc::LocalAudioStats&) {}

void CTTTEngineEventHandler::onRemoteAudioStats(const TTTRtc::RemoteAudioStats&) {}

void CTTTEngineEventHandler::onNetworkQuality(TTTRtc::UserId, int, int) {}

}  // namespace rtc
