// rtc::RTCEngine: the facade's own telemetry, handed to the reporter. Each call is a plain store on
// the calling thread.
#include "diagnostics/telemetry/log_reporter.h"
#include "facade/rtc_engine.h"

namespace rtc {

void RTCEngine::reportHeartbeatEnabled(bool enabled) noexcept {
    logReport::LogReporter::getInstance()->setHeartbeatEnabled(enabled);
}

void RTCEngine::reportExternalVideoFps(int framesPerSecond) noexcept {
    logReport::LogReporter::getInstance()->setExternalVideoFps(framesPerSecond);
}

void RTCEngine::reportBusinessRole(int userRole) noexcept {
    logReport::LogReporter::getInstance()->setBizRole(userRole);
}

}  // namespace rtc
