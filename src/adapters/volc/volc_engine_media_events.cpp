// Remote media events: first frames, sizes and the remote audio and video states with the events
// that follow them. Those of another room than the main room go to the channels as signals.
#include <string>

#include "adapters/volc/volc_common.h"
#include "adapters/volc/volc_event_texts.h"
#include "adapters/volc/volc_remote_states.h"
#include "adapters/volc/volc_rtc_engine.h"
#include "common/log.h"
#include "diagnostics/system/system_info.h"
#include "diagnostics/telemetry/log_reporter.h"

namespace rtc {

namespace {

constexpr int kNoElapsed = 0;
constexpr int kAudioPlayType = 1;
constexpr int kRemoteVideoFrozen = 3;
constexpr int kBufferingStarted = 0;
constexpr int kBufferingEnded = 1;

bytertc::RemoteStreamKey keyOf(const bytertc::RemoteStreamKey& key) {
    return {
        .room_id = orEmpty(key.room_id), .user_id = orEmpty(key.user_id), .stream_index = key.stream_index};
}

}  // namespace

void VolcRtcEngine::onFirstRemoteAudioFrame(const bytertc::RemoteStreamKey& key) {
    const char* room = orEmpty(key.room_id);
    LOG_INFO << "bytertc::user = " << orEmpty(key.user_id) << " roomId = " << room
             << " stream index = " << key.stream_index;
    const unsigned uid = uidFromString(key.user_id);
    if (!isMainRoom(room)) {
        sigFirstRemoteAudioFrame.emit(room, uid, kNoElapsed);
        return;
    }
    BaseRtcEngine::onFirstRemoteAudioFrame(room, uid, kNoElapsed);
    reporter().startPlay(
        {.code = 0, .msg = "Success", .type = kAudioPlayType, .senderId = uid, .roomStr = room});
}

void VolcRtcEngine::onFirstRemoteVideoFrameDecoded(const bytertc::RemoteStreamKey& key,
                                                   const bytertc::VideoFrameInfo& info) {
    const char* room = orEmpty(key.room_id);
    LOG_INFO << "streamindex = " << key.stream_index << " roomid= " << room
             << " userid = " << orEmpty(key.user_id) << " width = " << info.width
             << " height = " << info.height;
    const unsigned uid = uidFromString(key.user_id);
    if (!isMainRoom(room)) {
        sigFirstRemoteVideoFrame.emit(room, uid, info.width, info.height, kNoElapsed);
        return;
    }
    onFirstRemoteVideoFrame(uid, info.width, info.height, kNoElapsed);
}

void VolcRtcEngine::onRemoteVideoSizeChanged(bytertc::RemoteStreamKey key,
                                             const bytertc::VideoFrameInfo& info) {
    const char* room = orEmpty(key.room_id);
    LOG_INFO << "streamindex = " << key.stream_index << " userid = " << orEmpty(key.user_id)
             << " width = " << info.width << " height = " << info.height << " rotation = " << info.rotation;
    const unsigned uid = uidFromString(key.user_id);
    if (!isMainRoom(room)) {
        sigVideoSizeChanged.emit(room, uid, info.width, info.height, info.rotation);
        return;
    }
    reporter().setVideoSize(roomId(), uid, info.width, info.height, info.rotation);
}

void VolcRtcEngine::onRemoteAudioStateChanged(const bytertc::RemoteStreamKey& vendorKey, int state,
                                              int reason) {
    const bytertc::RemoteStreamKey key = keyOf(vendorKey);
    LOG_INFO << "uid:" << key.user_id << "roomid:" << key.room_id << ", state:" << state
             << ", reason:" << reason;
    const unsigned uid = uidFromString(key.user_id);
    if (!isMainRoom(key.room_id)) {
        // A channel makes the events that follow from its slot itself.
        sigRemoteAudioStateChanged.emit(key.room_id, uid, state, reason, kNoElapsed);
        return;
    }
    RemoteStateReport report;
    {
        std::lock_guard lock(m_remoteStateMutex);
        report = filterRemoteAudioState({.lastState = m_remoteAudioState, .wanted = m_remoteAudioReceive},
                                        uid, state, reason);
    }
    notify([&](IRTCEngineEventHandler& handler) {
        handler.onRemoteAudioStateChanged(uid, static_cast<REMOTE_AUDIO_STATE>(report.state),
                                          static_cast<REMOTE_AUDIO_STATE_REASON>(report.reason), kNoElapsed);
    });
    switch (followUpOf(report.state, report.reason, true)) {
        case StateFollowUp::FirstFrame:
            onFirstRemoteAudioFrame(key);
            break;
        case StateFollowUp::Restart:
            onRemoteAudioStateChanged(key, kFollowUpStarting, kFollowUpReason);
            onRemoteAudioStateChanged(key, kFollowUpDecoding, kFollowUpReason);
            break;
        case StateFollowUp::None:
            break;
    }
}

void VolcRtcEngine::onRemoteVideoStateChanged(const bytertc::RemoteStreamKey& vendorKey, int state,
                                              int reason) {
    const bytertc::RemoteStreamKey key = keyOf(vendorKey);
    LOG_INFO << "uid:" << key.user_id << ", roomid:" << key.room_id << ", state:" << state
             << ", reason:" << reason;
    const unsigned uid = uidFromString(key.user_id);
    if (!isMainRoom(key.room_id)) {
        sigRemoteVideoStateChanged.emit(key.room_id, uid, state, reason, kNoElapsed);
        // The channel's slot makes the first frame and the restart; the decoding is recorded here.
        if (followUpOf(state, reason, false) != StateFollowUp::None) {
            onFirstRemoteVideoDecoded(key.room_id, uid);
        }
        return;
    }
    bool report = true;
    {
        std::lock_guard lock(m_remoteStateMutex);
        report = filterRemoteVideoState({.lastState = m_remoteVideoState, .wanted = m_remoteVideoReceive},
                                        uid, state, reason)
                     .report;
    }
    if (!report) {
        return;
    }
    notify([&](IRTCEngineEventHandler& handler) {
        if (state != kRemoteVideoFrozen) {
            handler.onRemoteVideoStateChanged(uid, static_cast<RTC_REMOTE_VIDEO_STATE>(state),
                                              static_cast<RTC_REMOTE_VIDEO_STATE_REASON>(reason), kNoElapsed);
        }
        tellVideoBuffering(handler, uid, state);
    });
    switch (followUpOf(state, reason, true)) {
        case StateFollowUp::FirstFrame:
            onFirstRemoteVideoFrameDecoded(key,
                                           {.width = kFollowUpFrameWidth, .height = kFollowUpFrameHeight});
            onFirstRemoteVideoDecoded(key.room_id, uid);
            break;
        case StateFollowUp::Restart:
            onRemoteVideoStateChanged(key, kFollowUpStarting, kFollowUpReason);
            onRemoteVideoStateChanged(key, kFollowUpDecoding, kFollowUpReason);
            break;
        case StateFollowUp::None:
            break;
    }
}

void VolcRtcEngine::tellVideoBuffering(IRTCEngineEventHandler& handler, unsigned uid, int state,
                                       corvane::log::Site site) {
    BufferingChange change = BufferingChange::None;
    {
        std::lock_guard lock(m_remoteStateMutex);
        change = updateVideoBuffering(m_videoBuffering, uid, state);
    }
    if (change == BufferingChange::None) {
        return;
    }
    const auto now = static_cast<long long>(getCurrentTimeMs());
    if (change == BufferingChange::Started) {
        LOG_AT(site, corvane::log::Level::Info)
            << "uid: " << uid << "timestampInMs:" << now << " buffering start...";
        handler.onVideoBufferingStateChanged(uid, static_cast<VIDEO_BUFFERING_STATE>(kBufferingStarted), now);
    } else {
        LOG_AT(site, corvane::log::Level::Info)
            << "uid: " << uid << "timestampInMs:" << now << " buffering end.";
        handler.onVideoBufferingStateChanged(uid, static_cast<VIDEO_BUFFERING_STATE>(kBufferingEnded), now);
    }
}

}  // namespace rtc
