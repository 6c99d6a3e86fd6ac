/*
 * Clears the local sample and its arrays between heartbeats by assigning fresh objects.
 */
#include "diagnostics/telemetry/report_state.h"

#include <utility>

namespace rtc::logReport {

void LocalWorkState::resetPerSecond() {
    LocalWorkState cleared;
    // The room survives too, moved because `*this` is overwritten below.
    cleared.roomId = std::move(roomId);
    cleared.gatewayRtt = gatewayRtt;
    cleared.appcpu = appcpu;
    cleared.appMem = appMem;
    cleared.vRtt = vRtt;
    cleared.aRtt = aRtt;
    *this = std::move(cleared);
}

void LocalWorkArrays::clear() { *this = LocalWorkArrays{}; }

}  // namespace rtc::logReport
