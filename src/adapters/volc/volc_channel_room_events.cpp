// rtc::VolcChannelManager: the events of its own vendor room, on the vendor's threads, with the
// publish and subscribe notices they make.
#include <cstring>
#include <optional>
#include <string>

#include "adapters/shared/stall_tracker.h"
#include "adapters/volc/volc_channel_manager.h"
#include "adapters/volc/volc_channel_text.h"
#include "adapters/volc/volc_common.h"
#include "adapters/volc/volc_remote_states.h"
#include "adapters/volc/volc_remote_video_config.h"
#include "adapters/volc/volc_rtc_engine.h"
#include "common/log.h"
#include "diagnostics/system/system_info.h"
#include "diagnostics/telemetry/log_reporter.h"

namespace rtc {

namespace {

using volc_channel::kEventTag;

// One reporter serves the whole process, so the records have to carry the room, and where needed
// the session, to tell channels apart.
logReport::LogReporter& reporter() { return *logReport::LogReporter::getInstance(); }

}  // namespace

// The vendor gives a single state, while the application is told a move. publishMoveOf supplies
// the old and the new state from that one value; the reason goes no further than the log.
void VolcChannelManager::onVideoPublishStateChanged(const char*, const char* uid, int state, int reason) {
    LOG_INFO << "uid: " << orEmpty(uid) << ", state: " << state << ", reason: " << reason;
    const StateMove move = publishMoveOf(state);
    NotifyVideoPublishStateChange(move.oldState, move.newState);
}

void VolcChannelManager::onAudioPublishStateChanged(const char*, const char* uid, int state, int reason) {
    LOG_INFO << "uid: " << orEmpty(uid) << ", state: " << state << ", reason: " << reason;
    const StateMove move = publishMoveOf(state);
    NotifyAudioPublishStateChange(move.oldState, move.newState);
}

void VolcChannelManager::onLeaveRoom(const bytertc::RoomStats&) {
    // A copy taken once, so that the log, the application and the telemetry name the same channel
    // even if the id changes during the callbacks.
    const std::string channelId = channelIdNow();
    LOG_INFO << kEventTag << "channelId:" << channelId;
    withHandler([&](IRTCChannelEventHandler& handler) { handler.onLeaveChannel(channelId.c_str()); });
    std::string sessionId;
    {
        std::lock_guard lock(m_identityMutex);
        // Taking the id out under the lock means that sessionIdNow gives an empty one once the
        // room is left. The clear is needed because a string that was moved from may still hold
        // some text.
        sessionId = std::move(m_roomCallId);
        m_roomCallId.clear();
    }
    reporter().leaveRoom(
        {.code = 0, .msg = "Leaveroom_Success", .roomStr = channelId, .delay = 0, .sessionId = sessionId});
    // Comes after the leave record, the mirror of onJoinSucceeded, which records the join and then
    // adds the channel.
    reporter().removeChannel(channelId);
}

void VolcChannelManager::onVideoSubscribeStateChanged(const char* roomId, const char* uid, int state,
                                                      int reason) {
    const std::string room = orEmpty(roomId);
    LOG_INFO << "room_id:" << room << " uid:" << orEmpty(uid) << " state:" << state << " reason:" << reason;
    const unsigned user = uidFromString(uid);
    // Each change of the subscription ends this user's stall record, including a change for which
    // subscribeMoveOf gives no move and nobody is notified.
    m_videoStallTracker->remove(user);
    if (const std::optional<StateMove> move = subscribeMoveOf(state, reason)) {
        NotifyVideoSubscribeStateChange(room.c_str(), user, move->oldState, move->newState, 0);
    }
}

void VolcChannelManager::onAudioSubscribeStateChanged(const char* roomId, const char* uid, int state,
                                                      int reason) {
    const std::string room = orEmpty(roomId);
    LOG_INFO << "room_id:" << room << " uid:" << orEmpty(uid) << " state:" << state << " reason:" << reason;
    const unsigned user = uidFromString(uid);
    // Audio has a tracker of its own, so this leaves the user's video stall record alone.
    m_audioStallTracker->remove(user);
    if (const std::optional<StateMove> move = subscribeMoveOf(state, reason)) {
        NotifyAudioSubscribeStateChange(room.c_str(), user, move->oldState, move->newState, 0);
    }
}

// The application hears of the user before it gets the first audio state and mute notice for that
// user; the telemetry and the owner's hook follow.
void VolcChannelManager::onUserJoined(const bytertc::UserInfo& userInfo, int elapsed) {
    const std::string channelId = channelIdNow();
    const unsigned uid = uidFromString(userInfo.uid);
    LOG_INFO << kEventTag << "channelId:" << channelId << ", uid:" << uid << ", elapsed:" << elapsed;
    withHandler([&](IRTCChannelEventHandler& handler) { handler.onUserJoined(channelId.c_str(), uid); });
    // A user who joins has sent no audio yet.
    onUserPublishStreamAudio(channelId.c_str(), userInfo.uid, false);
    // The session id is the one onJoinSucceeded stored, or an empty one if none is stored at this
    // moment.
    reporter().addRemoteUser(channelId, uid, sessionIdNow());
    withOwner([&](VolcRtcEngine& owner) { owner.userJoinedHook(uid, channelId); });
}

// The second argument is ignored, so the application is told of every departure in the same way.
void VolcChannelManager::onUserLeave(const char* uid, int) {
    const std::string channelId = channelIdNow();
    const unsigned user = uidFromString(uid);
    LOG_INFO << kEventTag << "channelId: " << channelId << ", uid:" << user;
    withHandler([&](IRTCChannelEventHandler& handler) { handler.onUserOffline(channelId.c_str(), user); });
    reporter().removeRemoteUser(channelId, user);
    withOwner([&](VolcRtcEngine& owner) { owner.userOfflineHook(user); });
}

void VolcChannelManager::onStreamAdd(const bytertc::StreamInfo& stream) {
    // The log line and uidFromString below use user_id directly, so a null one is refused before
    // either of them.
    if (stream.user_id == nullptr) {
        LOG_ERROR << "channel onStreamAdd uid null";
        return;
    }
    LOG_INFO << "channel onStreamAdd uid: " << stream.user_id << " has_video " << stream.has_video
             << " has_audio " << stream.has_audio;
    // What follows concerns the remote video configuration only, so a stream with audio alone ends
    // here.
    if (!stream.has_video) {
        return;
    }
    // The decision and the work lie in streamAdded, which gets the stored configuration and the
    // new stream; its answer only selects the log line.
    if (m_streamTypeReapply.streamAdded(*m_remoteVideoConfig, uidFromString(stream.user_id), stream)) {
        LOG_INFO << "channel onStreamAdd received reset streamType";
    }
}

void VolcChannelManager::onUserPublishStreamVideo(const char*, const char* uid, bool isPublish) {
    const std::string channelId = channelIdNow();
    const std::string userId = orEmpty(uid);
    LOG_INFO << kEventTag << "uid: " << userId << ",roomid:" << channelId << ", is_publish: " << isPublish;
    // The sink is in place before the application hears of the video.
    if (isPublish) {
        addRemoteUserVideoSink(channelId, userId, 0);
    } else {
        // Here too the sink is dealt with first: by the time the application hears of the mute,
        // the removal has been done.
        removeRemoteUserVideoSink(channelId, userId, 0);
    }
    const unsigned user = uidFromString(uid);
    withHandler([&](IRTCChannelEventHandler& handler) {
        // The vendor speaks of publishing and the handler of muting, hence the inversion:
        // isPublish true arrives as muted false.
        handler.onUserMuteVideo(channelId.c_str(), user, !isPublish);
    });
}

// The state slot alone reports the remote audio state, so that it arrives once, and not as
// decoding for a user whose audio the application muted.
void VolcChannelManager::onUserPublishStreamAudio(const char*, const char* uid, bool isPublish) {
    const std::string channelId = channelIdNow();
    LOG_INFO << kEventTag << "uid: " << orEmpty(uid) << ",roomid:" << channelId
             << ", is_publish: " << isPublish;
    const unsigned user = uidFromString(uid);
    if (isPublish) {
        // The vendor's room id is not used; the channel's own id is. A call with false, as
        // onUserJoined makes it, takes the other branch and gives the state stopped with the
        // reason remote muted.
        slotRemoteAudioStateChanged(channelId, user, REMOTE_AUDIO_STATE_DECODING,
                                    REMOTE_AUDIO_REASON_REMOTE_UNMUTED, 0);
    } else {
        slotRemoteAudioStateChanged(channelId, user, REMOTE_AUDIO_STATE_STOPPED,
                                    REMOTE_AUDIO_REASON_REMOTE_MUTED, 0);
    }
    // A separate notice from the state above: it follows what the remote user publishes and does
    // not look at whether the application muted that user.
    withHandler([&](IRTCChannelEventHandler& handler) {
        handler.onUserMuteAudio(channelId.c_str(), user, !isPublish);
    });
}

void VolcChannelManager::onRoomBinaryMessageReceived(const char* uid, int size, const std::uint8_t* message) {
    // The size is checked before the tag is compared, so that a short message is not read past its
    // end. The cast keeps the comparison signed: against an unsigned constant a size of -1 would
    // turn into a huge number and pass.
    if (uid == nullptr || message == nullptr || size < static_cast<int>(message::kHeaderSize)) {
        return;
    }
    // The whole tag must match here, not only its start.
    if (std::memcmp(message, message::kRtcMessageTag.data(), message::kTagSize) != 0) {
        // Messages with another tag are dropped without a log line.
        return;
    }
    const auto payload = message::readRtcMessage(reinterpret_cast<const char*>(message), size);
    // A matching tag is not enough: readRtcMessage can still find no payload, and the handler is
    // then not called.
    if (!payload) {
        return;
    }
    const std::string channelId = channelIdNow();
    const unsigned user = uidFromString(uid);
    withHandler([&](IRTCChannelEventHandler& handler) {
        LOG_INFO << "[onRTCMessage] VolcChannel channelId=" << channelId << " uid=" << user
                 << " hostTime=" << payload->timeMs << " dataLen=" << payload->length
                 << " logTimestampMs=" << getCurrentTimeMs();
        // The handler gets the bytes and the time; the length appears only in the log. Nothing
        // here keeps the bytes beyond this call, so a handler that needs them later has to copy
        // them.
        handler.onRTCMessage(channelId.c_str(), user, payload->bytes.data(), payload->timeMs);
    });
}

}  // namespace rtc
