#pragma once
// The state events that the adapters report alike for the local capture and the audio devices:
// which family and subtype a vendor's state becomes, and with which reason.

#include <optional>
#include <string>

#include "common/log_site.h"
#include "diagnostics/telemetry/report_records.h"

namespace rtc::logReport {
class LogReporter;
}

namespace corvane::adapters {

struct StateEvent {
    int type = 0;
    int subtype = 0;
    std::string reason{};
};

enum class LocalMedia { Video, Audio };

// A local capture that started (1), stopped (0) or, for video only, failed (3) with the vendor's
// error; nothing for any other state.
std::optional<StateEvent> localMediaStateEvent(LocalMedia media, int state, int error);

// A recording (1) or playout (0) device muted or unmuted; nothing for any other device type.
std::optional<StateEvent> deviceVolumeEvent(int deviceType, bool muted);

// Reports a device muted or unmuted as a state event in `ownUser`, a record of the main room's own
// user whose family and subtype it fills, and logs the change under the caller's name. False, and
// nothing reported, for a device type that has no event: the application is not told of it either.
bool reportDeviceVolumeChange(rtc::logReport::LogReporter& reporter, rtc::logReport::EventReportInfo ownUser,
                              int deviceType, int volume, bool muted, log::Site site = LOG_SITE());

}  // namespace corvane::adapters
