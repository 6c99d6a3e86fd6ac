#pragma once
// rtc::AgoraChannelInternalEvent: the events of one additional channel turned into the
// application's channel events and into telemetry.

#include <cstdint>
#include <string>

#include "agora/rtc_engine.h"
#include "corvane/channel.h"

namespace rtc {

class AgoraChannelManager;

class AgoraChannelInternalEvent : public agora::rtc::IChannelEventHandler {
public:
    AgoraChannelInternalEvent();
    ~AgoraChannelInternalEvent() override;
    AgoraChannelInternalEvent(const AgoraChannelInternalEvent&) = delete;
    AgoraChannelInternalEvent& operator=(const AgoraChannelInternalEvent&) = delete;

    // The application's channel handler; null stops every delivery.
    void setEventCallBack(IRTCChannelEventHandler* handler);
    // The channel this sink serves; also records the join start time.
    void setChannelInfo(const std::string& channelId, unsigned uid, AgoraChannelManager* manager);
};

}  // namespace rtc
