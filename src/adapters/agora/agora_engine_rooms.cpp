// rtc::AgoraRtcEngine: joining and leaving the main room, roles, publishing and the call id. The
// outcome of a join arrives later through the event sink; these only say whether the vendor took
// the request.
#include <array>
#include <cstring>

#include "adapters/agora/agora_rtc_engine.h"
#include "adapters/shared/room_entry.h"
#include "common/log.h"
#include "diagnostics/system/system_info.h"
#include "diagnostics/telemetry/log_reporter.h"

namespace rtc {
namespace {

constexpr int kBroadcaster = 1;
constexpr int kAudience = 2;
constexpr int kPublishing = 1;
constexpr std::size_t kCallIdBufferSize = 128;

// Settings the vendor needs again before every join.
constexpr const char* kJoinParameters[] = {
    R"({"che.audio.loopback.aggressiveness":2})",
    R"({"rtc.min_playout_delay": 200 })",
    R"({"rtc.remote_subscribe_fallback_option": 0 })",
    R"({"rtc.video.downMaxRetryTimes": 10 })",
};

constexpr const char* kJoinInfo = R"({"owner":true,"width":320,"height":240,"bitrate":350})";

}  // namespace

bool AgoraRtcEngine::joinRoom() {
    const token::TokenState identity = tokenState();
    LOG_INFO << "roomId: " << identity.roomId << ", uid: " << identity.myUserId;
    if (m_agoraEngine == nullptr) {
        LOG_ERROR << "m_agoraEngine is nullptr";
        return false;
    }
    m_agoraEngine->setClientRole(m_clientRole == kBroadcaster ? kBroadcaster : kAudience);
    reporter().setRoomRole(identity.roomId, m_clientRole);
    applyEncoderConfiguration(LOG_SITE());
    for (const char* parameter : kJoinParameters) {
        setVendorParameter(parameter);
    }
    m_agoraEngine->enableWebSdkInteroperability(true);
    // Before the vendor's join: its callback may leave before the join returns.
    m_joinState = JoinState::Joined;
    m_joinStartTimeMs = static_cast<std::int64_t>(getCurrentTimeMs());
    const int result = m_agoraEngine->joinChannel(identity.realToken.c_str(), identity.roomId.c_str(),
                                                  kJoinInfo, identity.myUserId);
    LOG_INFO << "joinRoom : " << identity.roomId << " with ret : " << result;
    if (result != 0) {
        reporter().joinRoom(corvane::adapters::refusedJoinRecord(result, identity.roomId));
    } else if (m_clientRole == kBroadcaster) {
        reporter().setPublishSubscribeAudioStates(identity.roomId, kPublishing);
        reporter().setPublishSubscribeVideoStates(identity.roomId, kPublishing);
    }
    readCallId();
    createSeiStream(LOG_SITE());
    return result == 0;
}

void AgoraRtcEngine::applyEncoderConfiguration(corvane::log::Site site) {
    const agora::rtc::VideoEncoderConfiguration& config = m_videoEncoderConfig;
    const int result = m_agoraEngine->setVideoEncoderConfiguration(config);
    LOG_AT(site, corvane::log::Level::Info)
        << "setVideoEncoderConfiguration:"
        << "w:" << config.width << ", h=" << config.height << ", framerate=" << config.frameRate
        << ", bitrate=" << config.bitrate << ", oritation=" << config.orientationMode << ", ret=" << result;
}

void AgoraRtcEngine::readCallId() {
    std::array<char, kCallIdBufferSize> callId{};
    m_agoraEngine->getCallId(callId.data(), static_cast<unsigned>(callId.size()));
    callId.back() = '\0';
    setCallId(callId.data());
}

void AgoraRtcEngine::createSeiStream(corvane::log::Site site) {
    int streamId = m_seiStreamId;
    const int result = m_agoraEngine->createDataStream(&streamId, false, false);
    m_seiStreamId = streamId;
    LOG_AT(site, corvane::log::Level::Info)
        << "create data stream ret:" << result << ", sei stream  id:" << streamId;
}

int AgoraRtcEngine::joinRoomWithRealToken(const char* token, const char* roomId, long uid) {
    LOG_INFO << "token: " << corvane::adapters::tokenArgument(token) << ", roomId: " << roomId
             << ", uid: " << uid;
    corvane::adapters::storeJoinCredentials(*this, token, roomId, static_cast<std::uint32_t>(uid));
    return joinRoom() ? 1 : 0;
}

bool AgoraRtcEngine::leaveRoom() {
    const token::TokenState identity = tokenState();
    LOG_INFO << "roomId: " << identity.roomId;
    m_leaveStartTimeMs = static_cast<std::int64_t>(getCurrentTimeMs());
    leaveRoomHook(identity.roomId);
    m_seiStreamId = -1;
    if (m_agoraEngine == nullptr) {
        LOG_ERROR << "m_agoraEngine is nullptr";
        return false;
    }
    m_agoraEngine->stopPreview();
    removeRelayInfo(identity.roomId);
    const int result = m_agoraEngine->leaveChannel();
    if (result == 0) {
        m_localVideoMuted = false;
        m_localAudioMuted = false;
    }
    reporter().leaveRoom(corvane::adapters::leaveRecord({.accepted = result == 0,
                                                         .roomId = identity.roomId,
                                                         .leaveStartMs = m_leaveStartTimeMs,
                                                         .callId = callId(),
                                                         .streamId = m_streamId}));
    m_joinState = JoinState::Left;
    LOG_INFO << "leaveRoom : " << identity.roomId << " ret:" << result;
    return result == 0;
}

bool AgoraRtcEngine::switchRoomWithToken(const char* token) {
    LOG_INFO << "token: " << corvane::adapters::tokenArgument(token);
    if (token == nullptr) {
        return false;
    }
    leaveRoom();
    // The old room is left before the new token is read: a refused token leaves the engine in no room.
    if (!handleToken(token)) {
        LOG_WARN << "parse switch room token failed, token:" << std::strlen(token);
        return false;
    }
    return joinRoom();
}

bool AgoraRtcEngine::setClientRole(CLIENT_ROLE_TYPE role) {
    const int newRole = static_cast<int>(role);
    LOG_INFO << "role: " << newRole;
    const int result = m_agoraEngine != nullptr ? m_agoraEngine->setClientRole(newRole) : -1;
    const std::string room = roomId();
    if (newRole == kBroadcaster) {
        // The main room's media are its own, not a channel's.
        reporter().setClientRole(false, "");
    }
    reporter().setRoomRole(room, newRole);
    LOG_INFO << "old role=" << m_clientRole << ", new role=" << newRole << ", ret=" << result;
    m_clientRole = newRole;
    return result == 0;
}

int AgoraRtcEngine::muteLocalStreams(bool mute) {
    if (m_agoraEngine == nullptr) {
        return -1;
    }
    const int audio = m_agoraEngine->muteLocalAudioStream(mute);
    const int video = m_agoraEngine->muteLocalVideoStream(mute);
    const int result = audio | video;
    m_localVideoMuted = mute;
    m_localAudioMuted = mute;
    return result;
}

int AgoraRtcEngine::publish() {
    LOG_INFO;
    const int result = muteLocalStreams(false);
    LOG_INFO << "call publish"
             << ", ret=" << result;
    return result;
}

int AgoraRtcEngine::unpublish() {
    LOG_INFO;
    const int result = muteLocalStreams(true);
    LOG_INFO << "call unpublish"
             << ", ret=" << result;
    return result;
}

const char* AgoraRtcEngine::getChannelCallId() {
    LOG_INFO;
    m_callIdText = callId();
    return m_callIdText.c_str();
}

}  // namespace rtc
