// The main room's events, and the rule that tells an engine-wide event of the main room from one of
// another room, which goes to the channels through the engine's signals.
#include <string>

#include "adapters/shared/stall_tracker.h"
#include "adapters/volc/volc_common.h"
#include "adapters/volc/volc_event_texts.h"
#include "adapters/volc/volc_remote_states.h"
#include "adapters/volc/volc_room_join.h"
#include "adapters/volc/volc_rtc_engine.h"
#include "common/log.h"
#include "diagnostics/telemetry/log_reporter.h"

namespace rtc {

namespace {

constexpr int kRoomJoined = 0;
constexpr int kFirstJoin = 0;
constexpr int kStreamIndexMain = 0;
constexpr int kAudioStopped = 0;
constexpr int kReasonSenderMuted = 5;

// Room errors that the application hears of, with the notice of an engine change first for a kick.
struct RoomError {
    int state;
    bool engineChange;
    RTC_RET_CODE code;
    const char* message;
};
constexpr RoomError kRoomErrors[] = {
    {.state = -1011,
     .engineChange = true,
     .code = static_cast<RTC_RET_CODE>(1060),
     .message = "user kick out"},
    {.state = -1000, .engineChange = false, .code = static_cast<RTC_RET_CODE>(7), .message = "invalid token"},
    {.state = -1010, .engineChange = false, .code = static_cast<RTC_RET_CODE>(7), .message = "invalid token"},
    {.state = -1009, .engineChange = false, .code = static_cast<RTC_RET_CODE>(8), .message = "token expired"},
};

const RoomError* roomErrorOf(int state) {
    for (const RoomError& row : kRoomErrors) {
        if (row.state == state) {
            return &row;
        }
    }
    return nullptr;
}

}  // namespace

bool VolcRtcEngine::isMainRoom(const char* roomId) const {
    std::lock_guard lock(m_roomMutex);
    return m_rtcRoom != nullptr && orEmpty(roomId) == BaseRtcEngine::roomId();
}

void VolcRtcEngine::onRoomStateChanged(const char* roomId, const char* uid, int state,
                                       const char* extraInfo) {
    LOG_INFO << "user_id: " << orEmpty(uid) << ", room_id: " << orEmpty(roomId) << " state: " << state
             << ",extra_info" << orEmpty(extraInfo);
    if (state != kRoomJoined) {
        onRoomError(orEmpty(roomId), state);
        return;
    }
    {
        std::lock_guard lock(m_roomMutex);
        if (m_rtcRoom != nullptr) {
            setCallId(orEmpty(m_rtcRoom->getCallId()));
        }
    }
    reporter().setSessionId(callId());
    const unsigned user = uidFromString(uid);
    // Extra information that is not JSON counts as lacking "elapsed".
    const std::optional<JoinFacts> join = readJoinExtraInfo(extraInfo);
    if (!join) {
        return;
    }
    if (join->joinType == kFirstJoin) {
        onJoinChannelSuccess(orEmpty(roomId), user, join->elapsed);
    } else {
        onRejoinChannelSuccess(orEmpty(roomId), user, join->elapsed);
    }
}

void VolcRtcEngine::onRoomError(const std::string& roomId, int state) {
    if (const RoomError* error = roomErrorOf(state)) {
        notify([&](IRTCEngineEventHandler& handler) {
            if (error->engineChange) {
                handler.onEngineChangeNotify();
            }
            handler.onError(error->code, error->message);
        });
    }
    if (const auto record = joinFailureRecord(state, roomId, callId())) {
        reporter().joinRoom(*record);
    }
}

void VolcRtcEngine::onLeaveRoom(const bytertc::RoomStats&) {
    LOG_INFO << "onLeaveRoom: ";
    onLeaveChannel(RTCStats{});
}

void VolcRtcEngine::onUserJoined(const bytertc::UserInfo& userInfo, int elapsed) {
    LOG_INFO << "uid: " << orEmpty(userInfo.uid) << "elapsed: " << elapsed;
    BaseRtcEngine::onUserJoined(uidFromString(userInfo.uid), elapsed);
}

void VolcRtcEngine::onUserLeave(const char* uid, int reason) {
    LOG_INFO << "uid: " << orEmpty(uid) << ", reason: " << reason;
    onUserOffline(uidFromString(uid));
}

void VolcRtcEngine::onStreamAdd(const bytertc::StreamInfo& stream) {
    if (stream.user_id == nullptr) {
        LOG_ERROR << "onStreamAdd uid null";
        return;
    }
    LOG_INFO << "onStreamAdd uid: " << stream.user_id << " has_video " << (stream.has_video ? 1 : 0)
             << " has_audio " << (stream.has_audio ? 1 : 0);
    if (stream.has_video) {
        m_streamTypeReapply.streamAdded(*m_remoteVideoConfig, uidFromString(stream.user_id), stream);
    }
}

void VolcRtcEngine::onUserPublishStreamAudio(const char* roomId, const char* uid, bool isPublish) {
    LOG_INFO << "uid: " << orEmpty(uid) << ", is_publish: " << isPublish;
    onUserMuteAudio(uidFromString(uid), !isPublish);
    if (!isPublish) {
        // An unpublished remote audio is told like a stopped one.
        onRemoteAudioStateChanged({.room_id = orEmpty(roomId),
                                   .user_id = orEmpty(uid),
                                   .stream_index = static_cast<bytertc::StreamIndex>(kStreamIndexMain)},
                                  kAudioStopped, kReasonSenderMuted);
    }
}

void VolcRtcEngine::onUserPublishStreamVideo(const char*, const char* uid, bool isPublish) {
    LOG_INFO << "uid: " << orEmpty(uid) << ", is_publish: " << isPublish;
    if (isPublish) {
        addRemoteUserVideoSink(orEmpty(uid), kStreamIndexMain);
    } else {
        removeRemoteUserVideoSink(orEmpty(uid), kStreamIndexMain);
    }
    const unsigned user = uidFromString(uid);
    notify([&](IRTCEngineEventHandler& handler) { handler.onUserMuteVideo(user, !isPublish); });
}

void VolcRtcEngine::onAudioPublishStateChanged(const char*, const char* uid, int state, int reason) {
    LOG_INFO << "uid: " << orEmpty(uid) << ", state: " << state << ", reason: " << reason;
    const StateMove move = publishMoveOf(state);
    NotifyAudioPublishStateChange(move.oldState, move.newState);
}

void VolcRtcEngine::onVideoPublishStateChanged(const char*, const char* uid, int state, int reason) {
    LOG_INFO << "uid: " << orEmpty(uid) << ", state: " << state << ", reason: " << reason;
    const StateMove move = publishMoveOf(state);
    NotifyVideoPublishStateChange(move.oldState, move.newState);
}

void VolcRtcEngine::onAudioSubscribeStateChanged(const char* roomId, const char* uid, int state, int reason) {
    LOG_INFO << "room_id:" << orEmpty(roomId) << " uid:" << orEmpty(uid) << " state:" << state
             << " reason:" << reason;
    const unsigned user = uidFromString(uid);
    m_audioStallTracker->remove(user);
    if (const auto move = subscribeMoveOf(state, reason)) {
        NotifyAudioSubscribeStateChange(orEmpty(roomId), user, move->oldState, move->newState, 0);
    }
}

void VolcRtcEngine::onVideoSubscribeStateChanged(const char* roomId, const char* uid, int state, int reason) {
    LOG_INFO << "room_id:" << orEmpty(roomId) << " uid:" << orEmpty(uid) << " state:" << state
             << " reason:" << reason;
    const unsigned user = uidFromString(uid);
    m_videoStallTracker->remove(user);
    if (const auto move = subscribeMoveOf(state, reason)) {
        NotifyVideoSubscribeStateChange(orEmpty(roomId), user, move->oldState, move->newState, 0);
    }
}

void VolcRtcEngine::onTokenWillExpire() { LOG_INFO << "token will expire"; }

}  // namespace rtc
