// Placeholder bodies until this subject is written.
#include "adapters/agora/agora_channel_event_handler.h"

namespace rtc {

AgoraChannelInternalEvent::AgoraChannelInternalEvent() = default;
AgoraChannelInternalEvent::~AgoraChannelInternalEvent() = default;

void AgoraChannelInternalEvent::setEventCallBack(IRTCChannelEventHandler*) {}

void AgoraChannelInternalEvent::setChannelInfo(const std::string&, unsigned, AgoraChannelManager*) {}

}  // namespace rtc
