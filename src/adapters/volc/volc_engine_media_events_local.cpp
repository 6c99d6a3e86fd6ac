// Local capture events and remote users' capture switches.
#include <algorithm>
#include <string>

#include "adapters/volc/volc_common.h"
#include "adapters/volc/volc_event_texts.h"
#include "adapters/volc/volc_rtc_engine.h"
#include "common/log.h"
#include "diagnostics/telemetry/log_reporter.h"

namespace rtc {

namespace {

constexpr int kMainStream = 0;
constexpr std::uint32_t kAudioPublish = 1;
constexpr std::uint32_t kVideoPublish = 2;

constexpr int kLocalStateStarted = 1;
constexpr int kLocalStateStopped = 0;
constexpr int kLocalStateFailed = 3;
constexpr int kLastPassedAudioError = 6;  // higher vendor errors reach the application as 0

constexpr RTC_RET_CODE kLocalAudioError = static_cast<RTC_RET_CODE>(24);
constexpr int kStateEventLocalAudio = 2;
constexpr int kStateEventLocalVideo = 1;

// Local audio failures: the message of onError, by vendor error; 0 and 5 are no failure to tell.
struct AudioFailure {
    int error;
    const char* message;
};
constexpr AudioFailure kAudioFailures[] = {
    {.error = 1, .message = "Unknow Audio Device Error"},
    {.error = 2, .message = "No Audio Device Permission"},
    {.error = 3, .message = "Audio Device Busy"},
    {.error = 4, .message = "Audio Device Works Failed"},
    {.error = 6, .message = "Audio Recording Device Not Found"},
};
constexpr int kQuietAudioErrors[] = {0, 5};

const char* audioFailureMessage(int error) {
    for (const AudioFailure& row : kAudioFailures) {
        if (row.error == error) {
            return row.message;
        }
    }
    return "";
}

// Local video errors of the vendor to the interface's, by position; others are 0.
constexpr int kLocalVideoErrors[] = {0, 1, 2, 3, 6, 4, 5, 3};

int localVideoError(int error) {
    const int count = static_cast<int>(std::size(kLocalVideoErrors));
    return error >= 0 && error < count ? kLocalVideoErrors[error] : 0;
}

// The state record's subtype of a local state: started 1, stopped 2, failed 3; none for others.
int localStateSubtype(int state) {
    switch (state) {
        case kLocalStateStarted:
            return 1;
        case kLocalStateStopped:
            return 2;
        case kLocalStateFailed:
            return 3;
        default:
            return 0;
    }
}

const char* failureReason(int error) {
    switch (error) {
        case 3:
            return "busy";
        case 2:
            return "no_permission";
        default:
            return "unknown";
    }
}

}  // namespace

void VolcRtcEngine::onFirstLocalAudioFrame(bytertc::StreamIndex index) {
    LOG_INFO << "bytertc::StreamIndex = " << index;
    if (index == kMainStream) {
        BaseRtcEngine::onFirstLocalAudioFrame(0);
    }
    reporter().startPublish(
        {.code = 0, .msg = "Success", .type = kAudioPublish, .roomStr = roomId(), .sessionId = callId()});
}

void VolcRtcEngine::onFirstLocalVideoFrameCaptured(bytertc::StreamIndex index, bytertc::VideoFrameInfo info) {
    LOG_INFO << "bytertc::StreamIndex =  " << index << " width: " << info.width << " height:" << info.height;
    if (index == kMainStream) {
        onFirstLocalVideoFrame(info.width, info.height, 0);
    }
    reporter().startPublish(
        {.code = 0, .msg = "Success", .type = kVideoPublish, .roomStr = roomId(), .sessionId = callId()});
}

void VolcRtcEngine::onLocalAudioStateChanged(int state, int error) {
    LOG_INFO << "state:" << state << ", error=" << error;
    const int passed = error >= 0 && error <= kLastPassedAudioError ? error : 0;
    if (state >= kLocalStateStopped && state <= kLocalStateFailed) {
        notify([&](IRTCEngineEventHandler& handler) {
            LOG_INFO << "m_eventHandler->onLocalAudioStateChanged state:" << state << ", error=" << passed;
            handler.onLocalAudioStateChanged(static_cast<RTC_LOCAL_AUDIO_STREAM_STATE>(state),
                                             static_cast<RTC_LOCAL_AUDIO_STREAM_ERROR>(passed));
        });
    }
    if (state == kLocalStateFailed) {
        if (std::find(std::begin(kQuietAudioErrors), std::end(kQuietAudioErrors), error) !=
            std::end(kQuietAudioErrors)) {
            return;
        }
        const char* message = audioFailureMessage(error);
        notify([&](IRTCEngineEventHandler& handler) { handler.onError(kLocalAudioError, message); });
    }
    reportLocalState(kStateEventLocalAudio, state, error);
}

void VolcRtcEngine::onLocalVideoStateChanged(bytertc::StreamIndex index, int state, int error) {
    LOG_INFO << "bytertc::StreamIndex =  " << index << " state=" << state << " error= " << error;
    if (index != kMainStream) {
        return;
    }
    notify([&](IRTCEngineEventHandler& handler) {
        handler.onLocalVideoStateChanged(static_cast<RTC_LOCAL_VIDEO_STREAM_STATE>(state),
                                         static_cast<RTC_LOCAL_VIDEO_STREAM_ERROR>(localVideoError(error)));
    });
    reportLocalState(kStateEventLocalVideo, state, error);
}

void VolcRtcEngine::reportLocalState(int type, int state, int error) {
    const int subtype = localStateSubtype(state);
    if (subtype == 0) {
        return;
    }
    reporter().reportStateEvent({.sessionId = callId(),
                                 .streamId = m_streamId,
                                 .roomStr = roomId(),
                                 .type = type,
                                 .subtype = subtype,
                                 .reason = state == kLocalStateFailed ? failureReason(error) : "",
                                 .uid = myUserId()});
}

void VolcRtcEngine::onLocalVideoSizeChanged(bytertc::StreamIndex index, const bytertc::VideoFrameInfo& info) {
    const unsigned self = myUserId();
    LOG_INFO << "streamindex = " << index << " userid = " << self << " width = " << info.width
             << " height = " << info.height << " rotation = " << info.rotation;
    sigVideoSizeChanged.emit("", self, info.width, info.height, info.rotation);
}

void VolcRtcEngine::onUserStartVideoCapture(const char* roomId, const char* userId) {
    LOG_INFO << "roomid" << orEmpty(roomId) << " user id" << orEmpty(userId);
    userVideoCapture(uidFromString(userId), true);
}

void VolcRtcEngine::onUserStopVideoCapture(const char* roomId, const char* userId) {
    LOG_INFO << "roomid" << orEmpty(roomId) << " user id" << orEmpty(userId);
    userVideoCapture(uidFromString(userId), false);
}

void VolcRtcEngine::userVideoCapture(unsigned uid, bool started) {
    notify([&](IRTCEngineEventHandler& handler) { handler.onUserEnableVideo(uid, started); });
    setRemoteStream(uid, RemoteStream::Video, started);
    remoteVideoHook(uid, !started);
}

void VolcRtcEngine::onUserStartAudioCapture(const char* roomId, const char* userId) {
    LOG_INFO << "roomid" << orEmpty(roomId) << " user id" << orEmpty(userId);
}

void VolcRtcEngine::onUserStopAudioCapture(const char* roomId, const char* userId) {
    LOG_INFO << "roomid" << orEmpty(roomId) << " user id" << orEmpty(userId);
}

}  // namespace rtc
