// rtc::TTTEngine: joining and leaving the main room, roles, publishing and the log-archive upload
// at a join. The outcome of a join arrives later through the event sink; these only say whether
// the vendor took the request.
#include <cstdint>

#include "adapters/shared/auto_timestamp.h"
#include "adapters/shared/room_entry.h"
#include "adapters/ttt/ttt_engine.h"
#include "common/log.h"
#include "diagnostics/system/system_info.h"
#include "diagnostics/telemetry/log_reporter.h"

namespace rtc {
namespace {

constexpr int kBroadcaster = 1;
constexpr int kLiveProfile = 1;
constexpr int kStatsIntervalMs = 500;
constexpr int kStatsSmoothing = 0;
constexpr int kStatsWithLocal = 1;
constexpr int kPreviewDefault = 0;
constexpr int kUnreliable = 0;
constexpr int kUnordered = 0;

constexpr const char* kJoinInfo = R"({"owner":true,"width":320,"height":240,"bitrate":350})";

}  // namespace

bool TTTEngine::joinRoom() {
    const token::TokenState identity = tokenState();
    if (m_rtcEngine == nullptr) {
        return false;
    }
    m_rtcEngine->setChannelProfile(kLiveProfile);
    m_rtcEngine->setClientRole(m_clientRole);
    reporter().setRoomRole(identity.roomId, m_clientRole);
    m_rtcEngine->muteLocalAudioStream(m_localAudioMuted);
    m_rtcEngine->muteLocalVideoStream(m_localVideoMuted);
    reporter().setPublishSubscribeVideoStates(identity.roomId, m_localVideoMuted ? 0 : 1);
    reporter().setPublishSubscribeAudioStates(identity.roomId, m_localAudioMuted ? 0 : 1);
    applyEncoderConfiguration(LOG_SITE());
    m_joinStartMs = static_cast<std::int64_t>(getCurrentTimeMs());
    // Before the vendor's join: its callback may leave before the join returns.
    m_joinState = JoinState::Joined;
    // The vendor's join token: the application's own token holds a signing key.
    const int result = m_rtcEngine->joinChannel(identity.realToken.c_str(), identity.roomId.c_str(),
                                                kJoinInfo, static_cast<TTTRtc::UserId>(identity.myUserId));
    int streamId = -1;
    const int streamResult = m_rtcEngine->createDataStream(&streamId, kUnreliable, kUnordered);
    m_seiStreamId = streamId;
    if (result != 0) {
        reporter().joinRoom(corvane::adapters::refusedJoinRecord(result, identity.roomId));
    }
    LOG_INFO << "joinRoom : " << identity.roomId << " with ret : " << result
             << ";  create data stream ret:" << streamResult << ", sei stream  id:" << streamId;
    uploadLogArchive(identity);
    m_rtcEngine->setStatsReportInterval(kStatsIntervalMs, kStatsSmoothing, kStatsWithLocal);
    reporter().setRoomID(identity.roomId);
    return result == 0;
}

void TTTEngine::applyEncoderConfiguration(corvane::log::Site site) {
    const TTTRtc::VideoEncoderConfiguration& config = m_encoderConfig;
    const int result = m_rtcEngine->setVideoEncoderConfiguration(&config);
    LOG_AT(site, corvane::log::Level::Info)
        << "setVideoEncoderConfiguration:"
        << "w:" << config.width << ", h=" << config.height << ", framerate=" << config.frameRate
        << ", bitrate=" << config.bitrate << ", oritation=" << config.orientationMode << ", ret=" << result;
}

void TTTEngine::uploadLogArchive(const token::TokenState& identity) {
    // Only tokens that ask for it, and never two uploads at once.
    if (!identity.isUserLog || reporter().upLogRunning()) {
        return;
    }
    reporter().upLog({.uid = identity.myUserId,
                      .appId = identity.appId,
                      .roomStr = identity.roomId,
                      .extra1 = {},
                      .extra2 = m_logFilePath});
}

int TTTEngine::joinRoomWithRealToken(const char* token, const char* roomId, long uid) {
    LOG_INFO << "roomId: " << roomId << ", uid: " << uid;
    if (m_rtcEngine == nullptr) {
        return 0;
    }
    corvane::adapters::storeJoinCredentials(*this, token, roomId, static_cast<std::uint32_t>(uid));
    return joinRoom() ? 1 : 0;
}

bool TTTEngine::leaveRoom() {
    const std::string room = roomId();
    LOG_INFO << "leaveRoom : " << room;
    if (m_rtcEngine == nullptr) {
        return false;
    }
    m_leaveStartTimeMs = static_cast<std::int64_t>(getCurrentTimeMs());
    // Before the stream goes: a tick that found no stream would report a false error. Stopped, not
    // deleted: leaveRoom may run inside that timer's own tick, from the application's onError.
    if (m_autoTimestampTimer != nullptr) {
        m_autoTimestampTimer->stop();
    }
    m_seiStreamId = -1;
    m_rtcEngine->stopPreview(kPreviewDefault);
    removeRelayInfo(room);
    const int result = m_rtcEngine->leaveChannel();
    reporter().leaveRoom(corvane::adapters::leaveRecord({.accepted = result == 0,
                                                         .roomId = room,
                                                         .leaveStartMs = m_leaveStartTimeMs,
                                                         .callId = callId(),
                                                         .streamId = m_streamId}));
    m_joinState = JoinState::Left;
    destroyExternalAudioSource();
    reporter().removeChannel(room);
    return result == 0;
}

bool TTTEngine::setClientRole(CLIENT_ROLE_TYPE role) {
    const int newRole = static_cast<int>(role);
    const int result = m_rtcEngine != nullptr ? m_rtcEngine->setClientRole(newRole) : -1;
    const std::string room = roomId();
    if (newRole == kBroadcaster) {
        // The main room's media are its own, not a channel's.
        reporter().setClientRole(false, "");
    }
    reporter().setRoomRole(room, newRole);
    LOG_INFO << "roomid" << room << "old role=" << m_clientRole << ", new role=" << newRole
             << ", ret=" << result;
    // Kept whatever the vendor said: the next join applies it.
    m_clientRole = newRole;
    return result == 0;
}

int TTTEngine::publish() {
    LOG_WARN << "publish  not implemented !!";
    return -1;
}

int TTTEngine::unpublish() {
    LOG_WARN << "unpublish  not implemented !!";
    return -1;
}

}  // namespace rtc
