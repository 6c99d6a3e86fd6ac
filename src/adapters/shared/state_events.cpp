#include "adapters/shared/state_events.h"

#include <array>
#include <string_view>
#include <utility>

#include "common/log.h"
#include "diagnostics/telemetry/log_reporter.h"

namespace corvane::adapters {

namespace {

constexpr int kStateStopped = 0;
constexpr int kStateCapturing = 1;
constexpr int kStateFailed = 3;

constexpr int kLocalVideoType = 1;
constexpr int kLocalAudioType = 2;
constexpr int kCapturingSubtype = 1;
constexpr int kStoppedSubtype = 2;
constexpr int kFailedSubtype = 3;

struct FailureWord {
    int error;
    std::string_view word;
};
constexpr std::array<FailureWord, 2> kVideoFailures = {{{3, "busy"}, {2, "no_permission"}}};
constexpr std::string_view kOtherVideoFailure = "unknown";

constexpr int kPlayoutDevice = 0;
constexpr int kRecordingDevice = 1;

struct VolumeEvents {
    int deviceType;
    int type;
    int mutedSubtype;
    int unmutedSubtype;
};
constexpr std::array<VolumeEvents, 2> kVolumeEvents = {{
    {.deviceType = kRecordingDevice, .type = 2, .mutedSubtype = 4, .unmutedSubtype = 5},
    {.deviceType = kPlayoutDevice, .type = 3, .mutedSubtype = 1, .unmutedSubtype = 2},
}};

std::string videoFailureWord(int error) {
    for (const FailureWord& row : kVideoFailures) {
        if (row.error == error) {
            return std::string(row.word);
        }
    }
    return std::string(kOtherVideoFailure);
}

}  // namespace

std::optional<StateEvent> localMediaStateEvent(LocalMedia media, int state, int error) {
    const int type = media == LocalMedia::Video ? kLocalVideoType : kLocalAudioType;
    if (state == kStateCapturing) {
        return StateEvent{.type = type, .subtype = kCapturingSubtype};
    }
    if (state == kStateStopped) {
        return StateEvent{.type = type, .subtype = kStoppedSubtype};
    }
    if (state == kStateFailed && media == LocalMedia::Video) {
        return StateEvent{.type = type, .subtype = kFailedSubtype, .reason = videoFailureWord(error)};
    }
    return std::nullopt;
}

std::optional<StateEvent> deviceVolumeEvent(int deviceType, bool muted) {
    for (const VolumeEvents& row : kVolumeEvents) {
        if (row.deviceType == deviceType) {
            return StateEvent{.type = row.type, .subtype = muted ? row.mutedSubtype : row.unmutedSubtype};
        }
    }
    return std::nullopt;
}

bool reportDeviceVolumeChange(rtc::logReport::LogReporter& reporter, rtc::logReport::EventReportInfo ownUser,
                              int deviceType, int volume, bool muted, log::Site site) {
    const auto event = deviceVolumeEvent(deviceType, muted);
    if (!event) {
        return false;
    }
    ownUser.type = event->type;
    ownUser.subtype = event->subtype;
    reporter.reportStateEvent(std::move(ownUser));
    LOG_AT(site, log::Level::Info) << "deviceType:" << deviceType << ", volume:" << volume
                                   << ", muted:" << muted;
    return true;
}

}  // namespace corvane::adapters
