// Placeholder bodies until this subject is written.
#include "adapters/ttt/ttt_engine_event_handler.h"

namespace rtc {

CTTTEngineEventHandler::CTTTEngineEventHandler(TTTEngine& engine) : m_engine(engine) {}
CTTTEngineEventHandler::~CTTTEngineEventHandler() = default;

void CTTTEngineEventHandler::onJoinChannelSuccess(const char*, TTTRtc::UserId, const char*, int) {}

void CTTTEngineEventHandler::onRejoinChannelSuccess(const char*, TTTRtc::UserId, int) {}

void CTTTEngineEventHandler::onLeaveChannel(const TTTRtc::RtcStats&) {}

void CTTTEngineEventHandler::onError(int, const char*) {}

void CTTTEngineEventHandler::onAudioDeviceError(int, const char*, const char*, int) {}

void CTTTEngineEventHandler::onWarning(int, const char*) {}

void CTTTEngineEventHandler::onClientRoleChanged(int, int) {}

void CTTTEngineEventHandler::onUserJoined(TTTRtc::UserId, int) {}

void CTTTEngineEventHandler::onUserOffline(TTTRtc::UserId, int) {}

void CTTTEngineEventHandler::onConnectionStateChanged(int, int) {}

void CTTTEngineEventHandler::onUserKicked(TTTRtc::UserId, int, int) {}

}  // namespace rtc
