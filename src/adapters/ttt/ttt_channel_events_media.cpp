// Placeholder bodies until this subject is written.
#include "adapters/ttt/ttt_channel_event_handler.h"

namespace rtc {

void TTTChannelInternalEvent::onFirstRemoteVideoFrame(TTTRtc::IChannel*, TTTRtc::UserId, int, int, int) {}

void TTTChannelInternalEvent::onRemoteAudioStateChanged(TTTRtc::IChannel*, TTTRtc::UserId, int, int, int) {}

void TTTChannelInternalEvent::onRemoteVideoStateChanged(TTTRtc::IChannel*, TTTRtc::UserId, int, int, int) {}

void TTTChannelInternalEvent::onFirstRemoteAudioFrame(TTTRtc::IChannel*, TTTRtc::UserId, int) {}

void TTTChannelInternalEvent::onRtcStats(TTTRtc::IChannel*, const TTTRtc::RtcStats&) {}

void TTTChannelInternalEvent::onRemoteStreamSubscribeAdvice(TTTRtc::IChannel*, int, TTTRtc::UserId, int,
                                                            int) {}

void TTTChannelInternalEvent::onVideoBufferingStateChanged(TTTRtc::IChannel*, TTTRtc::UserId, int,
                                                           std::int64_t) {}

void TTTChannelInternalEvent::onAudioBufferingStateChanged(TTTRtc::IChannel*, TTTRtc::UserId, int,
                                                           std::int64_t) {}

void TTTChannelInternalEvent::onStreamMessage(TTTRtc::IChannel*, TTTRtc::UserId, int, const char*,
                                              std::size_t) {}

void TTTChannelInternalEvent::onRemoteVideoStats(TTTRtc::IChannel*, const TTTRtc::RemoteVideoStats&) {}

void TTTChannelInternalEvent::onRemoteAudioStats(TTTRtc::IChannel*, const TTTRtc::RemoteAudioStreamStats&) {}

void TTTChannelInternalEvent::onAudioPublishStateChange(TTTRtc::IChannel*, int, int, int) {}

void TTTChannelInternalEvent::onVideoPublishStateChange(TTTRtc::IChannel*, int, int, int) {}

void TTTChannelInternalEvent::onRtmpStreamingStateChanged(TTTRtc::IChannel*, const char*, int, int) {}

void TTTChannelInternalEvent::onAudioSubscribeStateChange(TTTRtc::IChannel*, TTTRtc::UserId, int, int, int) {}

void TTTChannelInternalEvent::onVideoSubscribeStateChange(TTTRtc::IChannel*, TTTRtc::UserId, int, int, int) {}

void TTTChannelInternalEvent::onNetworkQuality(TTTRtc::IChannel*, TTTRtc::UserId, int, int) {}

void TTTChannelInternalEvent::onUserMuteVideo(TTTRtc::IChannel*, TTTRtc::UserId, bool) {}

void TTTChannelInternalEvent::onUserMuteAudio(TTTRtc::IChannel*, TTTRtc::UserId, bool) {}

void TTTChannelInternalEvent::onChannelMediaRelayStateChanged(int, int) {}

void TTTChannelInternalEvent::onChannelMediaRelayEvent(int) {}

}  // namespace rtc
