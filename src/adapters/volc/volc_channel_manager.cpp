// rtc::VolcChannelManager: construction and destruction, release, join and leave, and roles.
#include "adapters/volc/volc_channel_manager.h"

#include <string>
#include <utility>

#include "adapters/shared/stall_tracker.h"
#include "adapters/volc/volc_channel_text.h"
#include "adapters/volc/volc_remote_video_config.h"
#include "adapters/volc/volc_room_join.h"
#include "adapters/volc/volc_rtc_engine.h"
#include "common/log.h"
#include "diagnostics/telemetry/log_reporter.h"

namespace rtc {

namespace {

constexpr int kBroadcaster = CLIENT_ROLE_BROADCASTER;
// The engine-wide mode that every join, of the main room or of a channel, is followed by.
constexpr int kPostJoinMode = 1;

logReport::LogReporter& reporter() { return *logReport::LogReporter::getInstance(); }

}  // namespace

VolcChannelManager::VolcChannelManager(VolcRtcEngine& owner)
    : m_owner(&owner),
      m_audioStallTracker(std::make_unique<RemoteStallTracker>()),
      m_videoStallTracker(std::make_unique<RemoteStallTracker>()),
      m_remoteVideoConfig(std::make_unique<VolcRemoteVideoConfig>()) {}

VolcChannelManager::~VolcChannelManager() {
    LOG_INFO << volc_channel::kApiTag;
    // No slot or re-application may start on a half-destroyed object.
    disconnectAll();
    m_streamTypeReapply.stop();
    withOwner([this](VolcRtcEngine& owner) { owner.forgetChannel(this); });
    {
        ChannelHandlerHold hold(m_handlerGate);
        m_handlerGate.close();
    }
    // A channel deleted without a release would otherwise be called by its room.
    destroyRoom();
    endHeartbeat(channelIdNow());
}

void VolcChannelManager::release() {
    LOG_INFO << volc_channel::kApiTag;
    {
        ChannelHandlerHold hold(m_handlerGate);
        m_handlerGate.close();
    }
    {
        std::lock_guard lock(m_engineMutex);
        m_rtcVideo = nullptr;
    }
    std::string channelId;
    {
        std::lock_guard lock(m_identityMutex);
        channelId = std::exchange(m_channelId, {});
        m_token.clear();
        m_uid = 0;
    }
    // Destroying the room ends the membership; no leave request is needed.
    destroyRoom();
    endHeartbeat(channelId);
}

int VolcChannelManager::joinChannel() {
    LOG_INFO << volc_channel::kApiTag;
    std::unique_lock lock(m_channelMutex);
    if (m_channel == nullptr) {
        return volc_channel::kFailure;
    }
    m_channel->setUserVisibility(m_clientRole == kBroadcaster);
    std::string token;
    unsigned uid = 0;
    std::string channelId;
    {
        std::lock_guard identity(m_identityMutex);
        token = m_token;
        uid = m_uid;
        channelId = m_channelId;
    }
    reporter().setRoomRole(channelId, m_clientRole);
    // Nothing is published automatically: the local mutes below decide, for every role.
    const JoinUser user = joinUser(uid);
    const int result = m_channel->joinRoom(token.c_str(), user.info(),
                                           joinRoomConfig(m_roomConfig, m_roomConfig.room_profile_type));
    muteLocalAudioStream(m_localAudioMuted);
    muteLocalVideoStream(m_localVideoMuted);
    {
        std::lock_guard engine(m_engineMutex);
        if (m_rtcVideo == nullptr) {
            return volc_channel::kFailure;
        }
        m_rtcVideo->setPostJoinMode(kPostJoinMode);
    }
    lock.unlock();
    if (result != 0) {
        destroyRoom();
        LOG_WARN << volc_channel::kApiTag << ", uid=" << uid << ", channelId=" << channelId
                 << "failed! Maybe channel exists!";
    } else {
        LOG_INFO << volc_channel::kApiTag << ", uid=" << uid << ", channelId=" << channelId;
    }
    return result;
}

int VolcChannelManager::leaveChannel() {
    const std::string channelId = channelIdNow();
    LOG_INFO << volc_channel::kApiTag << "uid:" << uidNow() << ",channelID:" << channelId;
    withOwner([&](VolcRtcEngine& owner) { owner.removeRelayInfo(channelId); });
    const int left = withRoom(volc_channel::kFailure, [&](bytertc::IRTCRoom& room) {
        if (channelId.empty()) {
            return volc_channel::kFailure;
        }
        room.leaveRoom();  // the room stays, and a later join goes through it again
        return 0;
    });
    if (left != 0) {
        return volc_channel::kFailure;
    }
    withOwner([&](VolcRtcEngine& owner) { owner.leaveRoomHook(channelId); });
    return 0;
}

bool VolcChannelManager::setClientRole(CLIENT_ROLE_TYPE role) {
    const std::string channelId = channelIdNow();
    LOG_INFO << volc_channel::kApiTag << "channelID:" << channelId << ",role:" << role;
    const int oldRole = m_clientRole;
    if (role == oldRole) {
        return true;
    }
    const int applied = withRoom(volc_channel::kFailure, [&](bytertc::IRTCRoom& room) {
        room.setUserVisibility(role == kBroadcaster);
        return 0;
    });
    if (applied != 0) {
        return false;
    }
    if (role == kBroadcaster) {
        reporter().setClientRole(true, channelId);
    } else {
        reporter().setPublishSubscribeAudioStates(channelId, 0);
        reporter().setPublishSubscribeVideoStates(channelId, 0);
    }
    withHandler([&](IRTCChannelEventHandler& handler) {
        handler.onClientRoleChanged(channelId.c_str(), static_cast<CLIENT_ROLE_TYPE>(oldRole), role);
    });
    reporter().setRoomRole(channelId, role);
    m_clientRole = role;
    LOG_INFO << volc_channel::kApiTag << "channelID:" << channelId << ",role:" << role << " ok";
    return true;
}

const char* VolcChannelManager::getChannelCallId() { return nullptr; }

void VolcChannelManager::registerChannelEventHandler(IRTCChannelEventHandler* handler) {
    LOG_INFO << volc_channel::kApiTag;
    ChannelHandlerHold hold(m_handlerGate);
    m_channelEventHandler = handler;
}

}  // namespace rtc
