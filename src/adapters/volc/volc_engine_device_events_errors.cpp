// The error step of the audio device events: which failures of a device the application hears,
// once each until the device's error changes, and the state record of a missing playout device.
#include <mutex>
#include <string>

#include "adapters/volc/volc_audio_input_manager.h"
#include "adapters/volc/volc_device_event_codes.h"
#include "adapters/volc/volc_playout_manager.h"
#include "adapters/volc/volc_rtc_engine.h"
#include "common/log.h"
#include "diagnostics/telemetry/log_reporter.h"

namespace rtc {

namespace {

using namespace volc_device_codes;
constexpr int kLastRunningState = 3;  // states 1 to 3 tell a running device's errors
constexpr int kErrorNone = 0;
constexpr int kErrorIgnored = 3;  // never told

// One kind of audio device in the error step.
struct AudioDeviceKind {
    const char* name;
    int deviceKind;  // of onDeviceError
    RTC_RET_CODE notFound;
    int notFoundDeviceError;
};
constexpr AudioDeviceKind kPlayoutKind{
    .name = "Playout", .deviceKind = 3, .notFound = static_cast<RTC_RET_CODE>(27), .notFoundDeviceError = 7};
constexpr AudioDeviceKind kCaptureKind{
    .name = "Capture", .deviceKind = 2, .notFound = static_cast<RTC_RET_CODE>(26), .notFoundDeviceError = 6};

// What a device error tells the application: an onError code (0 for none) and an onDeviceError
// code (-1 for none).
struct DeviceFailure {
    RTC_RET_CODE code = RTC_OK;
    std::string message{};
    int deviceError = -1;
};

DeviceFailure classify(const AudioDeviceKind& kind, int state, int error, int deviceCount) {
    const std::string name = kind.name;
    if (error == kErrorNone && state == kStarted) {
        return {.deviceError = 0};
    }
    switch (error) {
        case 1:
            return {.code = RTC_ERR_DEVICE_NO_PERMISSION,
                    .message = name + " Device NoPermission",
                    .deviceError = 2};
        case 2:
            return {.code = RTC_ERR_DEVICE_BUSY, .message = name + " Device Busy", .deviceError = 3};
        case 4:
            return {.code = kind.notFound,
                    .message = name + " Device Not Found",
                    .deviceError = kind.notFoundDeviceError};
        default:
            break;
    }
    if (state == kRemoved && deviceCount == 0) {
        return {.code = kind.notFound, .message = name + " Device Not Found"};
    }
    return {};
}

bool isPlugging(int state) { return state == kAdded || state == kRemoved; }

// Plugging, or a running device's error of a playout or capture device; never the ignored error.
bool isToldDeviceEvent(int type, int state, int error) {
    if (!(isPlugging(state) || (state >= kStarted && state <= kLastRunningState)) || error == kErrorIgnored) {
        return false;
    }
    return type == kPlayout || type == kCapture;
}

// A running device's error is told once until it changes.
bool takeNewError(int& lastError, int error) {
    if (error == lastError) {
        return false;
    }
    lastError = error;
    return true;
}

// The device count and the device's name, from its manager while there is one.
struct DeviceFacts {
    int count = 0;
    std::string name{};
};

// `manager` is read under its mutex.
template <typename Manager, typename Interface>
DeviceFacts readDeviceFacts(std::mutex& managerMutex, Interface* const& manager, const char* id) {
    std::lock_guard lock(managerMutex);
    DeviceFacts facts;
    if (auto* typed = static_cast<Manager*>(manager)) {
        facts.count = typed->getDeviceCount();
        facts.name = typed->getDeviceNameById(id);
    }
    return facts;
}

}  // namespace

void VolcRtcEngine::audioDeviceError(const char* id, int type, int state, int error,
                                     corvane::log::Site site) {
    if (!isToldDeviceEvent(type, state, error)) {
        return;
    }
    const bool playout = type == kPlayout;
    int& lastError = playout ? m_lastPlayoutDeviceError : m_lastCaptureDeviceError;
    if (!isPlugging(state) && !takeNewError(lastError, error)) {
        return;
    }
    const DeviceFacts facts =
        playout ? readDeviceFacts<VolcPlayoutManager>(m_playoutManagerMutex, m_playoutManager, id)
                : readDeviceFacts<VolcAudioInputManager>(m_micManagerMutex, m_micManager, id);
    const AudioDeviceKind& kind = playout ? kPlayoutKind : kCaptureKind;
    const DeviceFailure failure = classify(kind, state, error, facts.count);
    LOG_AT(site, corvane::log::Level::Info)
        << "device_coun: " << facts.count << " device_id: " << id << " device_type: " << type
        << " device_error: " << error << " code: " << failure.code << " errMsg:" << failure.message;
    if (failure.code == kPlayoutKind.notFound) {
        reportMissingPlayout(error);
    }
    notify([&](IRTCEngineEventHandler& handler) {
        if (failure.code != RTC_OK) {
            handler.onError(failure.code, failure.message.c_str());
        }
        if (failure.deviceError != -1) {
            handler.onDeviceError(kind.deviceKind, facts.name.c_str(), failure.deviceError, id);
        }
    });
}

void VolcRtcEngine::reportMissingPlayout(int error) {
    reporter().reportStateEvent({.sessionId = callId(),
                                 .roomStr = roomId(),
                                 .type = kPlayoutEvent,
                                 .subtype = kPlayoutNotFound,
                                 .reason = "errorCode: " + std::to_string(error),
                                 .uid = myUserId()});
}

}  // namespace rtc
