// Device events: the device managers learn of devices added and removed, the application of the
// devices' states and failures. Warnings and errors of the engine are only logged.
#include <string>

#include "adapters/volc/volc_audio_input_manager.h"
#include "adapters/volc/volc_camera_manager.h"
#include "adapters/volc/volc_device_event_codes.h"
#include "adapters/volc/volc_event_texts.h"
#include "adapters/volc/volc_playout_manager.h"
#include "adapters/volc/volc_rtc_engine.h"
#include "common/log.h"
#include "diagnostics/telemetry/log_reporter.h"

namespace rtc {

namespace {

using namespace volc_device_codes;

// The first number is compared with the vendor's warning, the second goes to the application as an
// onError code. They are equal but belong to different sets of codes, so one can change without
// the other.
constexpr int kSilentDeviceWarning = 28;
constexpr RTC_RET_CODE kSilentDeviceCode = static_cast<RTC_RET_CODE>(28);

// Playout and capture keep the vendor's own number on the way to the application; every other kind
// becomes unknown.
int passedAudioType(int type) { return type == kPlayout || type == kCapture ? type : MEDIA_DEVICE_UNKNOWN; }

// The caller passes on only started, added and removed, so the default stands for removed alone. A
// further state let through there would be told as a removal unless it gets its own case here.
int passedAudioState(int state) {
    switch (state) {
        case kStarted:
            return MEDIA_DEVICE_STATE_ACTIVE;
        case kAdded:
            return MEDIA_DEVICE_STATE_ADDED;
        default:
            return MEDIA_DEVICE_STATE_REMOVED;
    }
}

// Unlike the audio mapping, removed has its own case and any other state becomes not present.
// Started does not get this far, because the caller returns first.
int passedVideoState(int state) {
    switch (state) {
        case kAdded:
            return MEDIA_DEVICE_STATE_ADDED;
        case kRemoved:
            return MEDIA_DEVICE_STATE_REMOVED;
        default:
            return MEDIA_DEVICE_STATE_NOT_PRESENT;
    }
}

}  // namespace

void VolcRtcEngine::onWarning(int warn) { LOG_WARN << "IRTCVideoEventHandler::onWarning " << warn; }

void VolcRtcEngine::onError(int err) { LOG_ERROR << "IRTCVideoEventHandler::onError " << err; }

void VolcRtcEngine::onAudioDeviceStateChanged(const char* deviceId, int deviceType, int deviceState,
                                              int deviceError) {
    const char* id = orEmpty(deviceId);
    LOG_INFO << "devId:" << id << " device_type: " << deviceType << " device_state: " << deviceState
             << " device_error:" << deviceError;
    // The manager is updated inside this condition, and only for playout devices. A true result
    // ends the event: neither the error step nor the state callback runs for a blacklisted device
    // that was added or removed.
    if (deviceType == kPlayout && updatePlayoutDevices(id, deviceState)) {
        LOG_WARN << "silent device: " << id << " no callback!";
        return;
    }
    if (deviceType == kCapture) {
        updateCaptureDevices(id, deviceState);
    }
    // This comes after the manager updates, so the device count it reads is taken once a removal
    // has been passed on. It locks the same manager mutexes again, so it must not be called while
    // one of them is held. It filters states by its own rule, wider than the one below.
    audioDeviceError(id, deviceType, deviceState, deviceError);
    if (deviceState == kStarted || deviceState == kAdded || deviceState == kRemoved) {
        BaseRtcEngine::onAudioDeviceStateChanged(id, passedAudioType(deviceType),
                                                 passedAudioState(deviceState));
    }
}

// Returns true only when an added or removed device is blacklisted. Without a manager, or for a
// state such as started, it returns false and the event goes on, even for a blacklisted device.
bool VolcRtcEngine::updatePlayoutDevices(const char* id, int state, corvane::log::Site site) {
    std::lock_guard lock(m_playoutManagerMutex);
    auto* manager = static_cast<VolcPlayoutManager*>(m_playoutManager);
    if (manager == nullptr || (state != kAdded && state != kRemoved)) {
        return false;
    }
    if (state == kRemoved) {
        LOG_AT(site, corvane::log::Level::Info) << "playout device id: " << id << " is removed!";
        manager->deviceRemoved(id);
    } else {
        LOG_AT(site, corvane::log::Level::Info) << "playout device id: " << id << " is added!";
        manager->deviceAdded(id);
    }
    return manager->isInBlacklist(id);
}

// Capture has no blacklist check, so nothing here holds an event back from the application.
void VolcRtcEngine::updateCaptureDevices(const char* id, int state, corvane::log::Site site) {
    std::lock_guard lock(m_micManagerMutex);
    auto* manager = static_cast<VolcAudioInputManager*>(m_micManager);
    if (manager == nullptr) {
        return;
    }
    if (state == kRemoved) {
        LOG_AT(site, corvane::log::Level::Info) << "input device id:" << id << " is removed!";
        manager->deviceRemoved(id);
    } else if (state == kAdded) {
        LOG_AT(site, corvane::log::Level::Info) << "input device id:" << id << " is added!";
        manager->deviceAdded(id);
    }
}

void VolcRtcEngine::onVideoDeviceStateChanged(const char* deviceId, int deviceType, int deviceState,
                                              int deviceError) {
    const char* id = orEmpty(deviceId);
    LOG_INFO << "device_id = " << id << " device_type: " << deviceType << " device_state: " << deviceState
             << " device_error:" << deviceError;
    if (deviceType == kCameraDevice) {
        // The lock covers only the manager update and is released before the event goes to the
        // base class.
        std::lock_guard lock(m_cameraManagerMutex);
        if (auto* manager = static_cast<VolcCameraManager*>(m_videoDeviceManager)) {
            if (deviceState == kRemoved) {
                LOG_INFO << "camera device id:" << id << " is removed!";
                manager->deviceRemoved(id);
            } else if (deviceState == kAdded) {
                LOG_INFO << "camera device id:" << id << " is added!";
                manager->deviceAdded(id);
            }
        }
    }
    // A started camera is logged but not passed on, whereas a started audio device is told as
    // active.
    if (deviceState == kStarted) {
        return;
    }
    // A device of unknown kind is told as a camera too, although the camera manager above hears
    // only of real camera devices.
    const int type = deviceType == bytertc::kVideoDeviceTypeUnknown || deviceType == kCameraDevice
                         ? MEDIA_DEVICE_VIDEO_CAPTURE
                         : MEDIA_DEVICE_UNKNOWN;
    BaseRtcEngine::onVideoDeviceStateChanged(id, type, passedVideoState(deviceState));
}

void VolcRtcEngine::onMediaDeviceWarning(const char* deviceId, int deviceType, int warning) {
    const char* id = orEmpty(deviceId);
    LOG_INFO << "device_id = " << id << " device_type: " << deviceType << " device_waring:" << warning;
    if (warning == kSilentDeviceWarning) {
        const std::string message = std::string("The device:") + id + "is a silent device";
        // The handler takes the text by reference, so it has to run before this block ends and the
        // message is destroyed.
        notify([&](IRTCEngineEventHandler& handler) { handler.onError(kSilentDeviceCode, message.c_str()); });
    }
}

void VolcRtcEngine::onAudioDeviceVolumeChanged(int deviceType, int volume, bool muted) {
    // Capture volume changes are local-audio events, playout ones playout events.
    int type = 0;
    int subtype = 0;
    if (deviceType == kCapture) {
        type = kCaptureEvent;
        subtype = muted ? kCaptureMuted : kCaptureUnmuted;
    } else if (deviceType == kPlayout) {
        type = kPlayoutEvent;
        subtype = muted ? kPlayoutMuted : kPlayoutUnmuted;
    } else {
        // Other kinds of device are neither recorded nor told to the application.
        return;
    }
    // The record carries the mute flag but not the volume. Moving an unmuted microphone from 50 to
    // 80 therefore writes type 2, subtype 5, the same as unmuting it; a muted playout device
    // writes type 3, subtype 1.
    reporter().reportStateEvent(
        {.sessionId = callId(), .roomStr = roomId(), .type = type, .subtype = subtype, .uid = myUserId()});
    LOG_INFO << "deviceType:" << deviceType << ", volume:" << volume << ", muted:" << (muted ? 1 : 0);
    notify([&](IRTCEngineEventHandler& handler) {
        handler.onAudioDeviceVolumeChanged(static_cast<unsigned char>(deviceType), volume, muted);
    });
}

}  // namespace rtc
