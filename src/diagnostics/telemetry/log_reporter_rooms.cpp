// rtc::logReport::LogReporter: records of joining and leaving rooms, of publishing local media and
// of playing a remote sender's media (pri 320 to 325). Made only while telemetry is enabled.
#include "common/log.h"
#include "diagnostics/telemetry/log_reporter.h"

namespace rtc::logReport {
namespace {

// The values are written out one by one because sendRecord receives them as the record's pri.
// Inserting a name or reordering the list must not shift them. The enum is unscoped, so a name
// converts to int without a cast.
enum RoomPri : int {
    kJoinRoom = 320,
    kLeaveRoom = 321,
    kStartPublish = 322,
    kStopPublish = 323,
    kStartPlay = 324,
    kStopPlay = 325,
};

}  // namespace

// The info is copied whole, as the caller's object may be gone when the task runs.
void LogReporter::joinRoom(const JoinRoomInfo& info) {
    post([this, info, site = corvane::log::Site()] {
        // Checked on the worker and not in the caller: what counts is the setting when the task
        // runs, so a record queued before telemetry is switched off is dropped.
        if (!m_config.enabled) {
            return;
        }
        LOG_AT(site, corvane::log::Level::Info) << "code: " << info.code << ", info: " << info.msg;
        // m_uid is also read at this point, so the record carries the user id the worker sees now,
        // not the one at the time of the call.
        sendRecord(kJoinRoom, info.roomStr,
                   {{"code", info.code},
                    {"msg", info.msg},
                    {"delay", info.delay},
                    {"sessionId", info.sessionId},
                    {"streamId", info.streamId},
                    {"joinType", info.joinType}},
                   m_uid);
    });
}

// Besides sending its record, this clears the stored samples of the room that was left.
void LogReporter::leaveRoom(const LeaveRoomInfo& info) {
    post([this, info, site = corvane::log::Site()] {
        if (!m_config.enabled) {
            return;
        }
        LOG_AT(site, corvane::log::Level::Info) << info.code << info.msg;
        // Drops the samples of all remote senders in that room at once; an unknown room is a
        // no-op. The key is senderRoomId, while the record below names the room by roomStr. The
        // subscribe states stay in their own maps, so a sender added again with addRemoteUser gets
        // its earlier states back.
        m_remoteUsers.erase(info.senderRoomId);
        sendRecord(kLeaveRoom, info.roomStr,
                   {{"code", info.code},
                    {"msg", info.msg},
                    {"delay", info.delay},
                    {"sessionId", info.sessionId},
                    {"streamId", info.streamId}},
                   m_uid);
    });
}

// Audio and video share this record and are told apart by type; both delays are sent whatever the
// type is.
void LogReporter::startPublish(const PublishInfo& info) {
    post([this, info, site = corvane::log::Site()] {
        if (!m_config.enabled) {
            return;
        }
        LOG_AT(site, corvane::log::Level::Info) << info.code << info.msg;
        sendRecord(kStartPublish, info.roomStr,
                   {{"code", info.code},
                    {"msg", info.msg},
                    {"type", info.type},
                    {"audioDelay", info.audioDelay},
                    {"videoDelay", info.videoDelay},
                    {"sessionId", info.sessionId},
                    {"streamId", info.streamId}},
                   m_uid);
    });
}

// Takes the same PublishInfo as startPublish, but the two delays are left out of the record, so
// values set in them have no effect here.
void LogReporter::stopPublish(const PublishInfo& info) {
    post([this, info, site = corvane::log::Site()] {
        if (!m_config.enabled) {
            return;
        }
        LOG_AT(site, corvane::log::Level::Info) << info.code << info.msg;
        sendRecord(kStopPublish, info.roomStr,
                   {{"code", info.code},
                    {"msg", info.msg},
                    {"type", info.type},
                    {"sessionId", info.sessionId},
                    {"streamId", info.streamId}},
                   m_uid);
    });
}

// A play record names the remote sender by senderId and carries no session or stream id, unlike
// the publish records.
void LogReporter::startPlay(const StartPlayInfo& info) {
    post([this, info, site = corvane::log::Site()] {
        if (!m_config.enabled) {
            return;
        }
        LOG_AT(site, corvane::log::Level::Info) << info.code << info.msg;
        sendRecord(kStartPlay, info.roomStr,
                   {{"code", info.code},
                    {"msg", info.msg},
                    {"type", info.type},
                    {"senderId", info.senderId},
                    {"audioDelay", info.audioDelay},
                    {"videoDelay", info.videoDelay}},
                   m_uid);
    });
}

void LogReporter::stopPlay(const StopPlayInfo& info) {
    post([this, info, site = corvane::log::Site()] {
        if (!m_config.enabled) {
            return;
        }
        // Undoes what setRemoteVideoMuted stored for this sender. Without it, a sender that was
        // muted when play stopped would still count as muted when played again.
        m_videoMutedUsers.erase(info.senderId);
        LOG_AT(site, corvane::log::Level::Info) << info.code << info.msg;
        sendRecord(kStopPlay, info.roomStr,
                   {{"code", info.code}, {"msg", info.msg}, {"type", info.type}, {"senderId", info.senderId}},
                   m_uid);
    });
}

}  // namespace rtc::logReport
