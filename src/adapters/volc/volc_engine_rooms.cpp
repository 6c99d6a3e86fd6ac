// rtc::VolcRtcEngine: joining and leaving the main room, switching it, the client role, publishing
// and the call id. The vendor room is used under m_roomMutex and destroyed outside it, as its
// destruction waits for the room's callbacks, which take that mutex themselves.
#include <string>
#include <utility>

#include "adapters/shared/room_entry.h"
#include "adapters/volc/volc_common.h"
#include "adapters/volc/volc_room_join.h"
#include "adapters/volc/volc_rtc_engine.h"
#include "common/log.h"
#include "common/periodic_timer.h"
#include "common/thread_pool.h"
#include "diagnostics/system/system_info.h"
#include "diagnostics/telemetry/log_reporter.h"

namespace rtc {
namespace {

constexpr int kNotServed = -1;
constexpr int kPostJoinMode = 1;
constexpr int kNothingPublished = 0;

bool isBroadcaster(int role) { return role == CLIENT_ROLE_BROADCASTER; }

}  // namespace

bool VolcRtcEngine::joinRoom() {
    LOG_INFO << "---------";
    if (m_rtcVideoEngine == nullptr) {
        return false;
    }
    const token::TokenState identity = tokenState();
    std::unique_lock lock(m_roomMutex);
    VolcRoomPtr stale = takeRefusedRoomOfAnotherId(identity.roomId);
    if (m_rtcRoom == nullptr && !createRoom(identity.roomId, lock, LOG_SITE())) {
        lock.unlock();
        retireRoom(std::move(stale));
        return false;
    }
    const JoinUser user = joinUser(identity.myUserId);
    m_roomConfig = joinRoomConfig(m_roomConfig, m_roomProfile);
    const int result = m_rtcRoom->joinRoom(identity.realToken.c_str(), user.info(), m_roomConfig);
    LOG_INFO << "joinRoom uid: " << user.uid << " roomId = " << identity.roomId << " ret = " << result;
    LOG_INFO << "joinRoom config: is_auto_subscribe_video = " << m_roomConfig.is_auto_subscribe_video
             << " is_auto_subscribe_audio = " << m_roomConfig.is_auto_subscribe_audio;
    const bool accepted = isAcceptedJoin(result);
    m_rtcRoomRefused = !accepted;
    m_rtcRoom->publishStreamAudio(!m_audioMuteStatus);
    m_rtcRoom->publishStreamVideo(!m_videoMuteStatus);
    lock.unlock();
    retireRoom(std::move(stale));
    LOG_INFO << "joinRoom m_audioMuteStatus=" << m_audioMuteStatus
             << ", m_videoMuteStatus=" << m_videoMuteStatus;
    if (!accepted) {
        reporter().joinRoom(corvane::adapters::refusedJoinRecord(result, identity.roomId, callId()));
    }
    m_rtcVideoEngine->setPostJoinMode(kPostJoinMode);
    if (m_loopbackRecording) {
        LOG_INFO << "loopback recording enable.";
        enableLoopbackRecording(true, m_loopbackDeviceName.c_str());
    }
    return accepted;
}

VolcRoomPtr VolcRtcEngine::takeRefusedRoomOfAnotherId(const std::string& roomId) {
    if (m_rtcRoom == nullptr || !m_rtcRoomRefused || m_rtcRoomId == roomId) {
        return nullptr;
    }
    m_rtcRoomRefused = false;
    m_rtcRoomId.clear();
    return std::move(m_rtcRoom);
}

bool VolcRtcEngine::createRoom(const std::string& roomId, std::unique_lock<std::recursive_mutex>& lock,
                               corvane::log::Site site) {
    if (!isValidRoomId(roomId)) {
        LOG_AT(site, corvane::log::Level::Info) << "room id is invalid ";
        return false;
    }
    VolcRoomPtr room(m_rtcVideoEngine->createRTCRoom(roomId.c_str()));
    if (room == nullptr) {
        LOG_AT(site, corvane::log::Level::Info) << "create volc rtc room failed";
        return false;
    }
    // Setting a handler waits for the room's callbacks, which take m_roomMutex; the room is not
    // known to anyone else yet.
    lock.unlock();
    room->setRTCRoomEventHandler(this);
    lock.lock();
    m_rtcRoom = std::move(room);
    m_rtcRoomId = roomId;
    m_rtcRoomRefused = false;
    LOG_AT(site, corvane::log::Level::Info) << "createRTCRoom roomId : " << roomId;
    m_rtcRoom->setUserVisibility(isBroadcaster(m_clientRole));
    reporter().setRoomRole(roomId, m_clientRole);
    return true;
}

int VolcRtcEngine::joinRoomWithRealToken(const char* token, const char* roomId, long uid) {
    LOG_INFO << "token: " << corvane::adapters::tokenArgument(token) << ", roomId: " << (roomId ? roomId : "")
             << ", uid: " << uid;
    corvane::adapters::storeJoinCredentials(*this, token, roomId, static_cast<std::uint32_t>(uid));
    return joinRoom() ? 1 : 0;
}

bool VolcRtcEngine::leaveRoom() {
    LOG_INFO;
    if (m_rtcVideoEngine == nullptr) {
        return false;
    }
    VolcRoomPtr room = takeRoom();
    if (room == nullptr) {
        return false;
    }
    if (m_autoTimestampEnabled && m_seiTimer != nullptr) {
        m_seiTimer->stop();
        m_seiTimer.reset();
    }
    const std::string room_id = roomId();
    removeRelayInfo(room_id);
    m_leaveStartTimeMs = static_cast<std::int64_t>(getCurrentTimeMs());
    leaveRoomHook(room_id);
    room->leaveRoom();
    retireRoom(std::move(room));
    // The relay publishes the local camera and microphone only while the main room is joined, and
    // the main room's forwarding ends with the room.
    stopRelayEngine();
    m_roomForwarding = false;
    reporter().leaveRoom(corvane::adapters::leaveRecord({.accepted = true,
                                                         .roomId = room_id,
                                                         .leaveStartMs = m_leaveStartTimeMs,
                                                         .callId = callId(),
                                                         .streamId = m_streamId}));
    m_joinState = JoinState::Left;
    return true;
}

void VolcRtcEngine::retireRoom(VolcRoomPtr room) {
    if (room == nullptr) {
        return;
    }
    // The worker holds the only reference: were one kept here, the room could end up destroyed on
    // this thread, maybe inside a callback that its leave event waits for.
    std::shared_ptr<bytertc::IRTCRoom> retired(room.release(), VolcRoomDestroy{});
    try {
        m_roomReaper->enqueue([retired = std::move(retired)]() mutable { retired.reset(); });
    } catch (const std::exception&) {
        // The worker has stopped, as the engine is going: the room went here instead.
    }
}

void VolcRtcEngine::waitForRetiredRoomsForTesting() {
    m_roomReaper->enqueue([] {}).wait();
}

int VolcRtcEngine::publish() {
    LOG_INFO;
    return setPublishing(true);
}

int VolcRtcEngine::unpublish() {
    LOG_INFO;
    return setPublishing(false);
}

int VolcRtcEngine::setPublishing(bool publishing) {
    if (m_rtcVideoEngine == nullptr) {
        return kNotServed;
    }
    std::lock_guard lock(m_roomMutex);
    if (m_rtcRoom == nullptr) {
        return kNotServed;
    }
    m_rtcRoom->publishStreamAudio(publishing);
    m_rtcRoom->publishStreamVideo(publishing);
    return 0;
}

bool VolcRtcEngine::setClientRole(CLIENT_ROLE_TYPE role) {
    LOG_INFO << "set CLIENT_ROLE_TYPE: " << static_cast<int>(role);
    const int previous = std::exchange(m_clientRole, static_cast<int>(role));
    if (m_rtcVideoEngine == nullptr) {
        return false;
    }
    {
        std::lock_guard lock(m_roomMutex);
        if (m_rtcRoom == nullptr) {
            return false;
        }
        m_rtcRoom->setUserVisibility(isBroadcaster(role));
    }
    if (isBroadcaster(role)) {
        reporter().setClientRole(false, "");
    }
    LOG_INFO << "old role=" << previous << ", new role=" << static_cast<int>(role);
    notify([&](IRTCEngineEventHandler& handler) {
        handler.onClientRoleChanged(static_cast<CLIENT_ROLE_TYPE>(previous), role);
    });
    const std::string room_id = roomId();
    reporter().setRoomRole(room_id, static_cast<int>(role));
    if (role == CLIENT_ROLE_AUDIENCE) {
        reporter().setPublishSubscribeAudioStates(room_id, kNothingPublished);
        reporter().setPublishSubscribeVideoStates(room_id, kNothingPublished);
    }
    return true;
}

const char* VolcRtcEngine::getChannelCallId() {
    LOG_INFO;
    m_callIdText = callId();
    return m_callIdText.c_str();
}

bool VolcRtcEngine::switchRoomWithToken(const char* token) {
    LOG_INFO << "token: " << corvane::adapters::tokenArgument(token);
    if (token == nullptr) {
        LOG_WARN << "switchRoomWithToken token is null ";
    } else if (!handleToken(token)) {
        LOG_WARN << "parse switch room token failed, token:" << std::string_view(token).size();
        return false;
    }
    return joinRoom();
}

}  // namespace rtc
