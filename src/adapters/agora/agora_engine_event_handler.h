#pragma once
// rtc::CAGEngineEventHandler: the vendor engine's events turned into the application's events and
// into telemetry. It belongs to one adapter and reaches that adapter only.

#include "agora/rtc_engine.h"

namespace rtc {

class AgoraRtcEngine;

class CAGEngineEventHandler : public agora::rtc::IRtcEngineEventHandler {
public:
    explicit CAGEngineEventHandler(AgoraRtcEngine& engine);
    ~CAGEngineEventHandler() override;
    CAGEngineEventHandler(const CAGEngineEventHandler&) = delete;
    CAGEngineEventHandler& operator=(const CAGEngineEventHandler&) = delete;

private:
    AgoraRtcEngine& m_engine;
};

}  // namespace rtc
