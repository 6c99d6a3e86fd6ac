// rtc::VolcChannelManager: construction, wiring to the adapter that made it, release, join and
// leave, and roles.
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

logReport::LogReporter& reporter() {
    return *logReport::LogReporter::getInstance();
}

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

const char* VolcChannelManager::channelId() {
    std::lock_guard lock(m_identityMutex);
    m_channelIdText = m_channelId;
    return m_channelIdText.c_str();
}

std::string VolcChannelManager::channelIdNow() const {
    std::lock_guard lock(m_identityMutex);
    return m_channelId;
}

unsigned VolcChannelManager::uidNow() const {
    std::lock_guard lock(m_identityMutex);
    return m_uid;
}

bool VolcChannelManager::hasEngine() {
    std::lock_guard lock(m_engineMutex);
    return m_rtcVideo != nullptr;
}

bool VolcChannelManager::withOwner(const std::function<void(VolcRtcEngine&)>& call) {
    VolcRtcEngine* owner = nullptr;
    {
        std::lock_guard lock(m_ownerMutex);
        if (m_owner == nullptr) {
            return false;
        }
        owner = m_owner;
        ++m_ownerUsers;
    }
    struct Leave {
        VolcChannelManager& self;
        ~Leave() {
            std::lock_guard lock(self.m_ownerMutex);
            if (--self.m_ownerUsers == 0) {
                self.m_ownerIdle.notify_all();
            }
        }
    } leave{*this};
    call(*owner);
    return true;
}

int VolcChannelManager::withRoom(int failure, const std::function<int(bytertc::IRTCRoom&)>& call) {
    std::lock_guard lock(m_channelMutex);
    return m_channel != nullptr ? call(*m_channel) : failure;
}

void VolcChannelManager::withHandler(const std::function<void(IRTCChannelEventHandler&)>& call) {
    if (!m_handlerGate.enter()) {
        return;
    }
    struct Leave {
        ChannelHandlerGate& gate;
        ~Leave() { gate.leave(); }
    } leave{m_handlerGate};
    if (m_channelEventHandler != nullptr) {
        call(*m_channelEventHandler);
    }
}

void VolcChannelManager::destroyRoom() {
    VolcRoomPtr room;
    {
        std::lock_guard lock(m_channelMutex);
        room = std::move(m_channel);
    }
    if (room != nullptr) {
        room->setRTCRoomEventHandler(nullptr);
        room.reset();
    }
}

void VolcChannelManager::endHeartbeat(const std::string& channelId) {
    if (!channelId.empty()) {
        reporter().removeChannel(channelId);
    }
}

void VolcChannelManager::setInfo(bytertc::IRTCVideo* engine, const char* token, unsigned uid,
                                 const char* channelId) {
    LOG_INFO << "";
    if (engine == nullptr || channelId == nullptr) {
        return;
    }
    {
        std::lock_guard lock(m_identityMutex);
        m_token = token != nullptr ? token : "";
        m_uid = uid;
        m_channelId = channelId;
    }
    if (*channelId == '\0') {
        return;
    }
    {
        std::lock_guard lock(m_engineMutex);
        m_rtcVideo = engine;
    }
    destroyRoom();
    // A refusal is not reported: every room operation then fails for lack of a room.
    VolcRoomPtr room(engine->createRTCRoom(channelId));
    // Before any join, and with no lock of ours held: the vendor takes its own lock of the handler,
    // which its events hold while they call this channel. A room that was never joined reports
    // nothing.
    if (room != nullptr) {
        room->setRTCRoomEventHandler(this);
    }
    std::lock_guard lock(m_channelMutex);
    m_channel = std::move(room);
}

void VolcChannelManager::setConnected(bool connected) {
    m_connected = connected;
}

void VolcChannelManager::ownerGoing() {
    {
        std::unique_lock lock(m_ownerMutex);
        m_owner = nullptr;
        m_ownerIdle.wait(lock, [this] { return m_ownerUsers == 0; });
    }
    {
        std::lock_guard lock(m_engineMutex);
        m_rtcVideo = nullptr;
    }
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
    const int result =
        m_channel->joinRoom(token.c_str(), user.info(), joinRoomConfig(m_roomConfig, m_roomConfig.room_profile_type));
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

const char* VolcChannelManager::getChannelCallId() {
    return nullptr;
}

void VolcChannelManager::registerChannelEventHandler(IRTCChannelEventHandler* handler) {
    LOG_INFO << volc_channel::kApiTag;
    ChannelHandlerHold hold(m_handlerGate);
    m_channelEventHandler = handler;
}

}  // namespace rtc
