#include "adapters/agora/agora_channel_event_handler.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>

#include "adapters/agora/agora_channel_manager.h"
#include "adapters/agora/agora_channel_state.h"
#include "adapters/agora/agora_event_codes.h"
#include "adapters/agora/agora_rtc_engine.h"
#include "adapters/shared/text.h"
#include "common/log.h"
#include "diagnostics/system/system_info.h"
#include "diagnostics/telemetry/log_reporter.h"

namespace rtc {

namespace {

constexpr std::array<int, 3> kJoinFailures = {2, 3, 5};
constexpr int kFirstJoin = 0;
constexpr int kRejoin = 1;

using corvane::adapters::orEmpty;

std::int64_t nowMs() { return static_cast<std::int64_t>(getCurrentTimeMs()); }

}  // namespace

AgoraChannelInternalEvent::AgoraChannelInternalEvent() = default;
AgoraChannelInternalEvent::~AgoraChannelInternalEvent() = default;

bool AgoraChannelInternalEvent::eventsInProgress() { return m_events.busy(); }

void AgoraChannelInternalEvent::waitForEvents() { m_events.waitUntilIdle(); }

const char* AgoraChannelInternalEvent::idOf(agora::rtc::IChannel* channel) const {
    return channel != nullptr ? m_channelId.c_str() : nullptr;
}

void AgoraChannelInternalEvent::retire() {
    setEventCallBack(nullptr);
    endHeartbeat();
}

void AgoraChannelInternalEvent::endHeartbeat() { m_heartbeat.end(reporter(), m_channelId); }

void AgoraChannelInternalEvent::addHeartbeat() { m_heartbeat.add(reporter(), m_channelId, ""); }

void AgoraChannelInternalEvent::setEventCallBack(IRTCChannelEventHandler* handler) {
    LOG_INFO << "channel m_callBack=" << reinterpret_cast<std::uintptr_t>(handler);
    if (handler == nullptr) {
        std::lock_guard lock(m_stateMutex);
        m_followsChannel = false;
    }
    std::lock_guard lock(m_callBackMutex);
    m_callBack = handler;
}

void AgoraChannelInternalEvent::setChannelInfo(const std::string& channelId, unsigned uid,
                                               AgoraChannelManager* manager) {
    AgoraRtcEngine* owner = nullptr;
    if (manager != nullptr) {
        std::lock_guard lock(manager->m_vendor.mutex());
        owner = manager->m_vendor.owner();
    }
    std::lock_guard lock(m_stateMutex);
    m_channelId = channelId;
    m_uid = uid;
    m_channelManager = manager;
    m_followsChannel = manager != nullptr;
    m_owner = owner;
    m_joinStartMs = nowMs();
}

AgoraChannelManager* AgoraChannelInternalEvent::followedChannel() const {
    std::lock_guard lock(m_stateMutex);
    return m_followsChannel ? m_channelManager : nullptr;
}

// The channel's handler mutex is the one that registerChannelEventHandler takes; the channel's
// vendor lock is never taken here (see withEngine).
void AgoraChannelInternalEvent::deliver(const std::function<void(IRTCChannelEventHandler&)>& call) {
    if (AgoraChannelManager* channel = followedChannel()) {
        channel->withHandler(call);
        return;
    }
    std::lock_guard lock(m_callBackMutex);
    if (m_callBack != nullptr) {
        call(*m_callBack);
    }
}

bool AgoraChannelInternalEvent::hasCallBack() {
    bool found = false;
    deliver([&](IRTCChannelEventHandler&) { found = true; });
    return found;
}

logReport::LogReporter& AgoraChannelInternalEvent::reporter() const {
    AgoraRtcEngine* owner = nullptr;
    {
        std::lock_guard lock(m_stateMutex);
        owner = m_owner;
    }
    return owner != nullptr ? owner->reporter() : *logReport::LogReporter::getInstance();
}

// The channel's own lock is not taken here: the channel holds it while it installs or replaces
// this sink, and the vendor then waits for the event being delivered. The adapter outlives every
// event: it releases the vendor channel before it goes, and that release waits for the event.
void AgoraChannelInternalEvent::withEngine(const std::function<void(AgoraRtcEngine&)>& call) {
    AgoraRtcEngine* owner = nullptr;
    {
        std::lock_guard lock(m_stateMutex);
        owner = m_owner;
    }
    if (owner != nullptr) {
        call(*owner);
    }
}

std::string AgoraChannelInternalEvent::streamId() const {
    std::lock_guard lock(m_stateMutex);
    return m_streamId;
}

void AgoraChannelInternalEvent::readStreamId(agora::rtc::IChannel& channel) {
    agora::util::IText* text = channel.getStreamIdentifier();
    if (text == nullptr) {
        return;
    }
    const char* value = text->text();
    std::string id = orEmpty(value);
    text->release();
    std::lock_guard lock(m_stateMutex);
    m_streamId = std::move(id);
}

void AgoraChannelInternalEvent::reportJoin(const std::string& id, const char* msg, std::uint64_t delay,
                                           std::string sessionId, int joinType) {
    reporter().joinRoom({.code = 0,
                         .msg = msg,
                         .roomStr = id,
                         .delay = delay,
                         .sessionId = std::move(sessionId),
                         .streamId = streamId(),
                         .joinType = joinType});
}

void AgoraChannelInternalEvent::onChannelWarning(agora::rtc::IChannel* channel, int warn, const char* msg) {
    const EventScope scope(m_events);
    const char* id = idOf(channel);
    if (id == nullptr) {
        return;
    }
    const char* text = orEmpty(msg);
    LOG_INFO << "channelId:" << id << ", warn:" << warn << ", msg=" << text;
    const std::optional<int> mapped = agora_codes::mappedWarning(warn);
    deliver([&](IRTCChannelEventHandler& h) { h.onChannelWarning(id, warn, text); });
    // Delivered apart: the application may release the channel, or replace its handler, from
    // inside the first.
    if (mapped) {
        deliver([&](IRTCChannelEventHandler& h) { h.onChannelWarning(id, *mapped, text); });
    }
}

void AgoraChannelInternalEvent::onChannelError(agora::rtc::IChannel* channel, int err, const char* msg) {
    const EventScope scope(m_events);
    const char* id = idOf(channel);
    if (id == nullptr) {
        return;
    }
    LOG_INFO << "channelId:" << id << ", err:" << err << ", msg=" << orEmpty(msg);
    if (!hasCallBack()) {
        return;
    }
    const int code = agora_codes::mappedError(err);
    deliver([&](IRTCChannelEventHandler& h) { h.onChannelError(id, code, ""); });
    if (std::find(kJoinFailures.begin(), kJoinFailures.end(), err) != kJoinFailures.end()) {
        std::int64_t started = 0;
        {
            std::lock_guard lock(m_stateMutex);
            started = m_joinStartMs;
        }
        reporter().joinRoom({.code = 1,
                             .msg = "ErrorChannel_" + std::to_string(err),
                             .roomStr = id,
                             .delay = static_cast<std::uint64_t>(nowMs() - started),
                             .sessionId = agora_channel::callId(),
                             .streamId = streamId(),
                             .joinType = kFirstJoin});
    }
}

void AgoraChannelInternalEvent::onJoinChannelSuccess(agora::rtc::IChannel* channel, agora::rtc::uid_t uid,
                                                     int elapsed) {
    const EventScope scope(m_events);
    const char* id = idOf(channel);
    if (id == nullptr) {
        return;
    }
    LOG_INFO << "channelId:" << id << ", uid:" << uid << ", elapsed=" << elapsed;
    // Read first: the application may release the vendor channel from inside its handler.
    readStreamId(*channel);
    deliver([&](IRTCChannelEventHandler& h) { h.onJoinChannelSuccess(id, uid); });
    reportJoin(id, "SuccessChannel", static_cast<std::uint64_t>(elapsed), "", kFirstJoin);
    addHeartbeat();
}

void AgoraChannelInternalEvent::onRejoinChannelSuccess(agora::rtc::IChannel* channel, agora::rtc::uid_t uid,
                                                       int elapsed) {
    const EventScope scope(m_events);
    const char* id = idOf(channel);
    if (id == nullptr) {
        return;
    }
    LOG_INFO << "channelId=" << id << ", uid:" << uid << ", elapsed=" << elapsed;
    readStreamId(*channel);
    reportJoin(id, "SuccessChannel", static_cast<std::uint64_t>(elapsed), "", kRejoin);
    deliver([&](IRTCChannelEventHandler& h) { h.onJoinChannelSuccess(id, uid); });
}

void AgoraChannelInternalEvent::onLeaveChannel(agora::rtc::IChannel* channel, const agora::rtc::RtcStats&) {
    const EventScope scope(m_events);
    const char* id = idOf(channel);
    if (id == nullptr) {
        return;
    }
    LOG_INFO << "channelId=" << id;
    deliver([&](IRTCChannelEventHandler& h) { h.onLeaveChannel(id); });
}

void AgoraChannelInternalEvent::onClientRoleChanged(agora::rtc::IChannel* channel, int oldRole, int newRole) {
    const EventScope scope(m_events);
    const char* id = idOf(channel);
    if (id == nullptr) {
        return;
    }
    LOG_INFO << "channelId:" << id << ", oldRole=" << oldRole << ", newRole=" << newRole;
    deliver([&](IRTCChannelEventHandler& h) {
        h.onClientRoleChanged(id, static_cast<CLIENT_ROLE_TYPE>(oldRole),
                              static_cast<CLIENT_ROLE_TYPE>(newRole));
    });
}

void AgoraChannelInternalEvent::onUserJoined(agora::rtc::IChannel* channel, agora::rtc::uid_t uid,
                                             int elapsed) {
    const EventScope scope(m_events);
    const char* id = idOf(channel);
    if (id == nullptr) {
        return;
    }
    LOG_INFO << "channelId:" << id << ", uid:" << uid << ", elapsed=" << elapsed;
    deliver([&](IRTCChannelEventHandler& h) { h.onUserJoined(id, uid); });
    reporter().addRemoteUser(id, uid, agora_channel::callId());
    const std::string room = id;
    withEngine([&](AgoraRtcEngine& engine) { engine.userJoinedHook(uid, room); });
    agora_channel::setRemoteVideoMuted(uid, false);
}

void AgoraChannelInternalEvent::onUserOffline(agora::rtc::IChannel* channel, agora::rtc::uid_t uid, int) {
    const EventScope scope(m_events);
    const char* id = idOf(channel);
    if (id == nullptr) {
        return;
    }
    LOG_INFO << "channelId: " << id << ",uid:" << uid;
    deliver([&](IRTCChannelEventHandler& h) { h.onUserOffline(id, uid); });
    reporter().removeRemoteUser(id, uid);
    withEngine([&](AgoraRtcEngine& engine) { engine.userOfflineHook(uid); });
}

}  // namespace rtc
