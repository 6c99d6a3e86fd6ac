// The error step of the audio device events: which failures of a device the application hears,
// once each until the device's error changes, and the state record of a missing playout device.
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

}  // namespace

void VolcRtcEngine::audioDeviceError(const char* id, int type, int state, int error) {
    const bool plugging = state == kAdded || state == kRemoved;
    if (!(plugging || (state >= kStarted && state <= kLastRunningState)) || error == kErrorIgnored) {
        return;
    }
    if (type != kPlayout && type != kCapture) {
        return;
    }
    const bool playout = type == kPlayout;
    int& lastError = playout ? m_lastPlayoutDeviceError : m_lastCaptureDeviceError;
    if (!plugging) {
        if (error == lastError) {
            return;
        }
        lastError = error;
    }
    int count = 0;
    std::string name;
    if (playout) {
        std::lock_guard lock(m_playoutManagerMutex);
        if (auto* manager = static_cast<VolcPlayoutManager*>(m_playoutManager)) {
            count = manager->getDeviceCount();
            name = manager->getDeviceNameById(id);
        }
    } else {
        std::lock_guard lock(m_micManagerMutex);
        if (auto* manager = static_cast<VolcAudioInputManager*>(m_micManager)) {
            count = manager->getDeviceCount();
            name = manager->getDeviceNameById(id);
        }
    }
    const AudioDeviceKind& kind = playout ? kPlayoutKind : kCaptureKind;
    const DeviceFailure failure = classify(kind, state, error, count);
    LOG_INFO << "device_coun: " << count << " device_id: " << id << " device_type: " << type
             << " device_error: " << error << " code: " << failure.code << " errMsg:" << failure.message;
    if (failure.code == kPlayoutKind.notFound) {
        reporter().reportStateEvent({.sessionId = callId(),
                                     .roomStr = roomId(),
                                     .type = kPlayoutEvent,
                                     .subtype = kPlayoutNotFound,
                                     .reason = "errorCode: " + std::to_string(error),
                                     .uid = myUserId()});
    }
    notify([&](IRTCEngineEventHandler& handler) {
        if (failure.code != RTC_OK) {
            handler.onError(failure.code, failure.message.c_str());
        }
        if (failure.deviceError != -1) {
            handler.onDeviceError(kind.deviceKind, name.c_str(), failure.deviceError, id);
        }
    });
}

}  // namespace rtc
