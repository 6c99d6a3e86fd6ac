// Placeholder bodies until this subject is written.
#include "adapters/ttt/ttt_channel_event_handler.h"

namespace rtc {

std::string tttChannelCallId() { return {}; }

void setTttChannelCallId(std::string) {}

TTTChannelInternalEvent::TTTChannelInternalEvent(TTTChannelManager& channel) : m_owner(channel) {}
TTTChannelInternalEvent::~TTTChannelInternalEvent() = default;

void TTTChannelInternalEvent::setEventCallBack(IRTCChannelEventHandler*, StreamMessageCallback) {}

void TTTChannelInternalEvent::setChannelInfo(const std::string&, std::uint64_t) {}

void TTTChannelInternalEvent::onChannelWarning(TTTRtc::IChannel*, int, const char*) {}

void TTTChannelInternalEvent::onChannelError(TTTRtc::IChannel*, int, const char*) {}

void TTTChannelInternalEvent::onJoinChannelSuccess(TTTRtc::IChannel*, TTTRtc::UserId, int) {}

void TTTChannelInternalEvent::onRejoinChannelSuccess(TTTRtc::IChannel*, TTTRtc::UserId, int) {}

void TTTChannelInternalEvent::onLeaveChannel(TTTRtc::IChannel*, const TTTRtc::RtcStats&) {}

void TTTChannelInternalEvent::onClientRoleChanged(TTTRtc::IChannel*, int, int) {}

void TTTChannelInternalEvent::onUserJoined(TTTRtc::IChannel*, TTTRtc::UserId, int) {}

void TTTChannelInternalEvent::onUserOffline(TTTRtc::IChannel*, TTTRtc::UserId, int) {}

void TTTChannelInternalEvent::onConnectionStateChanged(TTTRtc::IChannel*, int, int) {}

void TTTChannelInternalEvent::onUserKicked(TTTRtc::UserId, int, int) {}

}  // namespace rtc
