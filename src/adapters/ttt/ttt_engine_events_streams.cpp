// Placeholder bodies until this subject is written.
#include "adapters/ttt/ttt_engine_event_handler.h"

namespace rtc {

void CTTTEngineEventHandler::onVideoBufferingStateChanged(TTTRtc::UserId, int, std::int64_t) {}

void CTTTEngineEventHandler::onAudioBufferingStateChanged(TTTRtc::UserId, int, std::int64_t) {}

void CTTTEngineEventHandler::onStreamMessage(TTTRtc::UserId, int, const char*, std::size_t) {}

void CTTTEngineEventHandler::onStreamMessageError(TTTRtc::UserId, int, int, int, int) {}

void CTTTEngineEventHandler::onRtmpStreamingStateChanged(const char*, int, int) {}

void CTTTEngineEventHandler::onChannelMediaRelayStateChanged(int, int) {}

void CTTTEngineEventHandler::onChannelMediaRelayEvent(int) {}

void CTTTEngineEventHandler::onAudioSubscribeStateChange(const char*, TTTRtc::UserId, int, int, int) {}

void CTTTEngineEventHandler::onVideoSubscribeStateChange(const char*, TTTRtc::UserId, int, int, int) {}

void CTTTEngineEventHandler::onAudioPublishStateChange(const char*, int, int, int) {}

void CTTTEngineEventHandler::onVideoPublishStateChange(const char*, int, int, int) {}

}  // namespace rtc
