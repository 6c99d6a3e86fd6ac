// rtc::logReport::LogReporter: the reporter's view of the call. Flags and counters are atomic stores
// on the caller's thread; strings and maps change on the worker (or at once before it exists), so
// that a change still queued behind a slow flush keeps its place among the other tasks.
#include <utility>

#include "common/log.h"
#include "diagnostics/system/system_info.h"
#include "diagnostics/telemetry/log_reporter.h"

namespace rtc::logReport {

void LogReporter::setSessionId(std::string sessionId) {
    applyState([this, sessionId = std::move(sessionId)] { m_sessionId = sessionId; });
}

void LogReporter::setNetworkQuality(std::uint64_t /*uid*/, int /*txQuality*/, int /*rxQuality*/) {}

void LogReporter::setRoomID(const std::string& roomId) {
    LOG_INFO << "roomId:" << roomId;
    applyState([this, roomId] { localWorkStateEngine_.roomId = roomId; });
}

// Both values change in a single task, so the worker never sees the new flag together with the old
// channel id.
void LogReporter::setClientRole(bool inChannel, std::string roomId) {
    applyState([this, inChannel, roomId = std::move(roomId)] {
        m_broadcastInChannel = inChannel;
        m_broadcastChannelId = roomId;
    });
}

// The role is kept per room, in the same roomState entry that holds the two publish states.
void LogReporter::setRoomRole(std::string roomId, int role) {
    applyState([this, roomId = std::move(roomId), role] { roomState(roomId).role = role; });
}

void LogReporter::setPublishSubscribeAudioStates(std::string roomId, int state) {
    LOG_INFO << "roomId:" << roomId << " isPublishAudio:" << state << " state:" << state;
    applyState([this, roomId = std::move(roomId), state] { roomState(roomId).isPublishAudio = state; });
}

void LogReporter::setPublishSubscribeVideoStates(std::string roomId, int state) {
    LOG_INFO << "roomId:" << roomId << " isPublishVideo:" << state << " state:" << state;
    applyState([this, roomId = std::move(roomId), state] { roomState(roomId).isPublishVideo = state; });
}

// Takes effect at once, ahead of tasks already queued: a task posted before this call may still
// see the new value when it runs.
void LogReporter::setHeartbeatEnabled(bool enabled) noexcept { m_heartbeatEnabled = enabled; }

void LogReporter::setBizRole(int role) noexcept { m_bizRole = role; }

void LogReporter::setExternalVideoFps(int fps) noexcept { m_externalVideoFps = fps; }

// The id is created on the caller's thread while the capture is built; the queued task only stores
// it. Two calls in a row therefore leave the id of the second.
void LogReporter::resetTraceId() {
    applyState([this, traceId = createUuidString()] { m_traceId = traceId; });
}

void LogReporter::countAudioClip() noexcept { ++m_audioClipCount; }

// Replaces the count, whereas countAudioClip adds to its own. A negative count is sign-extended
// and then wraps, so -1 is stored as 18446744073709551615.
void LogReporter::setAudioOutputCount(int count) noexcept {
    m_audioOutputCount = static_cast<std::uint64_t>(static_cast<std::int64_t>(count));
}

void LogReporter::setVideoOutputCount(int count) noexcept {
    m_videoOutputCount = static_cast<std::uint64_t>(static_cast<std::int64_t>(count));
}

void LogReporter::setAudioRecordLongElapsedCount(int count) noexcept {
    m_audioRecordLongElapsedCount = static_cast<std::uint64_t>(static_cast<std::int64_t>(count));
}

// Shared by audio and video: one member pointer selects the map of states, the other the sample's
// field. The two must belong to the same medium, or addRemoteUser would later copy a state that
// does not match the sample. It changes maps without a lock, so it must run inside a posted task.
void LogReporter::setSubscribeState(std::map<std::string, std::map<std::uint64_t, int>> LogReporter::*states,
                                    std::int32_t RemoteUserSample::*field, const std::string& roomId,
                                    std::uint64_t uid, int state, corvane::log::Site site) {
    (this->*states)[roomId][uid] = state;
    // The state above is stored even while telemetry is off, so it is there for addRemoteUser
    // later. Only the update of a live sample and its log line depend on the setting.
    if (!m_config.enabled) {
        return;
    }
    // A sender not added yet is no error: its state waits in the map until addRemoteUser reads it.
    if (RemoteUserSample* sample = findRemote(roomId, uid)) {
        sample->*field = state;
        LOG_AT(site, corvane::log::Level::Info)
            << "roomId:" << roomId << " uid:" << uid << " state:" << sample->*field;
    }
}

// The site is captured here and handed down, so the line logged by setSubscribeState carries the
// site taken in this method and not one from the shared helper.
void LogReporter::setSubscribeAudiostates(std::string roomId, std::uint64_t uid, int state) {
    post([this, roomId = std::move(roomId), uid, state, site = corvane::log::Site()] {
        setSubscribeState(&LogReporter::m_audioSubscribeStates, &RemoteUserSample::isSubscribeAudio, roomId,
                          uid, state, site);
    });
}

void LogReporter::setSubscribeVideostates(std::string roomId, std::uint64_t uid, int state) {
    post([this, roomId = std::move(roomId), uid, state, site = corvane::log::Site()] {
        setSubscribeState(&LogReporter::m_videoSubscribeStates, &RemoteUserSample::isSubscribeVideo, roomId,
                          uid, state, site);
    });
}

void LogReporter::setVideoSize(std::string roomId, std::uint64_t uid, int width, int height, int /*unused*/) {
    post([this, roomId = std::move(roomId), uid, width, height] {
        // As in setAudioVolume, uid 0 means the local user and makes the room id irrelevant. A
        // remote size is kept only if the sender already has a sample.
        if (uid == 0) {
            localWorkStateEngine_.videoWidth = width;
            localWorkStateEngine_.videoHeight = height;
        } else if (RemoteUserSample* sample = findRemote(roomId, uid)) {
            sample->videoWidth = static_cast<std::uint32_t>(width);
            sample->videoHeight = static_cast<std::uint32_t>(height);
        }
    });
}

void LogReporter::setRtcStats(const RtcStatsReportInfo& info) {
    // The closure gets a name so that its size can be checked before it is handed over. The info
    // is captured by value, so a field added to RtcStatsReportInfo makes the closure larger and
    // may stop the build at the assertion below.
    auto store = [this, info] {
        if (!m_config.enabled) {
            return;
        }
        LocalWorkState& s = localWorkStateEngine_;
        s.delay = info.lastmileDelay;
        s.gatewayRtt = static_cast<std::int32_t>(info.gatewayRtt);
        s.appcpu = info.cpuAppUsage;
        s.audioBps = info.txAudioKBitRate;
        s.appMem = info.memoryAppUsageRatio;
    };
    // The engines' statistics events come on their event threads: the task is kept in place.
    static_assert(sizeof(store) <= task::Task::kInlineSize);
    postSample(std::move(store));
}

// Mutes are kept by uid alone, without a room, so one entry covers the sender in every room.
// Repeating a call changes nothing, as the ids form a set.
void LogReporter::setRemoteVideoMuted(std::uint64_t uid, bool muted) {
    post([this, uid, muted] {
        if (muted) {
            m_videoMutedUsers.insert(uid);
        } else {
            m_videoMutedUsers.erase(uid);
        }
    });
}

// Reaches only the senders that have a sample when the task runs. One added afterwards starts from
// a default sample and does not inherit this mute.
void LogReporter::setAllRemoteAudioMuted(std::string roomId, std::uint64_t /*uid*/, bool muted) {
    post([this, roomId = std::move(roomId), muted] {
        // With find, an unknown room stays unknown; operator[] would add it to m_remoteUsers.
        const auto room = m_remoteUsers.find(roomId);
        if (room == m_remoteUsers.end()) {
            return;
        }
        for (auto& [senderId, sample] : room->second) {
            sample.audioMuted = muted;
        }
    });
}

void LogReporter::addChannel(std::string channelId, std::string sessionId) {
    post([this, channelId = std::move(channelId), sessionId = std::move(sessionId)] {
        // A channel added twice keeps the later session id.
        m_channels[channelId] = sessionId;
    });
}

void LogReporter::removeChannel(std::string channelId) {
    post([this, channelId = std::move(channelId)] {
        // The channel id is also the room key of the other three maps, so everything held for its
        // senders goes too. This clears more than leaveRoom, which keeps the subscribe states:
        // senders added to the channel afterwards start with both states at 0.
        m_channels.erase(channelId);
        m_remoteUsers.erase(channelId);
        m_audioSubscribeStates.erase(channelId);
        m_videoSubscribeStates.erase(channelId);
    });
}

}  // namespace rtc::logReport
