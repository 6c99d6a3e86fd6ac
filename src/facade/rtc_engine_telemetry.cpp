// rtc::RTCEngine: the facade's own telemetry. The reporter that receives it is not part of the
// library yet; until it is, these hand nothing on.
#include "facade/rtc_engine.h"

namespace rtc {

void RTCEngine::reportHeartbeatEnabled(bool /*enabled*/) noexcept {}

void RTCEngine::reportExternalVideoFps(int /*framesPerSecond*/) noexcept {}

void RTCEngine::reportBusinessRole(int /*userRole*/) noexcept {}

}  // namespace rtc
