#include "adapters/agora/agora_channel_event_handler.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>

#include "adapters/agora/agora_channel_manager.h"
#include "adapters/agora/agora_channel_state.h"
#include "adapters/agora/agora_event_codes.h"
#include "adapters/agora/agora_rtc_engine.h"
#include "adapters/shared/log_thinning.h"
#include "common/log.h"
#include "diagnostics/system/system_info.h"
#include "diagnostics/telemetry/log_reporter.h"

namespace rtc {

namespace {

constexpr std::array<int, 3> kJoinFailures = {2, 3, 5};
constexpr int kFirstJoin = 0;
constexpr int kRejoin = 1;
constexpr int kReasonBanned = 3;
constexpr std::uint64_t kNetworkQualityLogPeriod = 100;

// One counter for the sinks of every channel of the process.
corvane::adapters::EveryNth& networkQualityLines() {
    static corvane::adapters::EveryNth counter(kNetworkQualityLogPeriod);
    return counter;
}

const char* orEmpty(const char* text) {
    return text != nullptr ? text : "";
}

std::int64_t nowMs() {
    return static_cast<std::int64_t>(getCurrentTimeMs());
}

// The id of an event's channel; null for a channel object that is absent or has none.
const char* idOf(agora::rtc::IChannel* channel) {
    return channel != nullptr ? channel->channelId() : nullptr;
}

}  // namespace

AgoraChannelInternalEvent::AgoraChannelInternalEvent() = default;
AgoraChannelInternalEvent::~AgoraChannelInternalEvent() = default;

void AgoraChannelInternalEvent::setEventCallBack(IRTCChannelEventHandler* handler) {
    LOG_INFO << "channel m_callBack=" << reinterpret_cast<std::uintptr_t>(handler);
    std::lock_guard lock(m_callBackMutex);
    m_callBack = handler;
}

void AgoraChannelInternalEvent::setChannelInfo(const std::string& channelId, unsigned uid,
                                               AgoraChannelManager* manager) {
    std::lock_guard lock(m_stateMutex);
    m_channelId = channelId;
    m_uid = uid;
    m_channelManager = manager;
    m_joinStartMs = nowMs();
}

void AgoraChannelInternalEvent::deliver(const std::function<void(IRTCChannelEventHandler&)>& call) {
    std::lock_guard lock(m_callBackMutex);
    if (m_callBack != nullptr) {
        call(*m_callBack);
    }
}

bool AgoraChannelInternalEvent::hasCallBack() {
    std::lock_guard lock(m_callBackMutex);
    return m_callBack != nullptr;
}

void AgoraChannelInternalEvent::withEngine(const std::function<void(AgoraRtcEngine&)>& call) {
    AgoraChannelManager* manager = nullptr;
    {
        std::lock_guard lock(m_stateMutex);
        manager = m_channelManager;
    }
    if (manager == nullptr) {
        return;
    }
    // Read under the channel's lock but used outside it, so that the engine's own handler mutex is
    // never taken while the channel's is held. The adapter cannot go meanwhile: it releases the
    // vendor channel first, and that release waits for the event being delivered.
    AgoraRtcEngine* owner = nullptr;
    {
        std::lock_guard lock(manager->m_vendorMutex);
        owner = manager->m_owner;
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
    logReport::LogReporter::getInstance()->joinRoom({.code = 0,
                                                      .msg = msg,
                                                      .roomStr = id,
                                                      .delay = delay,
                                                      .sessionId = std::move(sessionId),
                                                      .streamId = streamId(),
                                                      .joinType = joinType});
}

void AgoraChannelInternalEvent::onChannelWarning(agora::rtc::IChannel* channel, int warn, const char* msg) {
    const char* id = idOf(channel);
    if (id == nullptr) {
        return;
    }
    LOG_INFO << "channelId:" << id << ", warn:" << warn << ", msg=" << orEmpty(msg);
    const std::optional<int> mapped = agora_codes::mappedWarning(warn);
    deliver([&](IRTCChannelEventHandler& h) {
        h.onChannelWarning(id, warn, msg);
        if (mapped) {
            h.onChannelWarning(id, *mapped, msg);
        }
    });
}

void AgoraChannelInternalEvent::onChannelError(agora::rtc::IChannel* channel, int err, const char* msg) {
    const char* id = idOf(channel);
    if (id == nullptr) {
        return;
    }
    LOG_INFO << "channelId:" << id << ", err:" << err << ", msg=" << orEmpty(msg);
    if (!hasCallBack()) {
        return;
    }
    if (std::find(kJoinFailures.begin(), kJoinFailures.end(), err) != kJoinFailures.end()) {
        std::int64_t started = 0;
        {
            std::lock_guard lock(m_stateMutex);
            started = m_joinStartMs;
        }
        logReport::LogReporter::getInstance()->joinRoom({.code = 1,
                                                          .msg = "ErrorChannel_" + std::to_string(err),
                                                          .roomStr = id,
                                                          .delay = static_cast<std::uint64_t>(nowMs() - started),
                                                          .sessionId = agora_channel::callId(),
                                                          .streamId = streamId(),
                                                          .joinType = kFirstJoin});
    }
    const int code = agora_codes::mappedError(err);
    deliver([&](IRTCChannelEventHandler& h) { h.onChannelError(id, code, ""); });
}

void AgoraChannelInternalEvent::onJoinChannelSuccess(agora::rtc::IChannel* channel, agora::rtc::uid_t uid,
                                                     int elapsed) {
    const char* id = idOf(channel);
    if (id == nullptr) {
        return;
    }
    LOG_INFO << "channelId:" << id << ", uid:" << uid << ", elapsed=" << elapsed;
    // Read first: the application may release the vendor channel from inside its handler.
    readStreamId(*channel);
    deliver([&](IRTCChannelEventHandler& h) { h.onJoinChannelSuccess(id, uid); });
    reportJoin(id, "SuccessChannel", static_cast<std::uint64_t>(elapsed), "", kFirstJoin);
    logReport::LogReporter::getInstance()->addChannel(id, "");
}

void AgoraChannelInternalEvent::onRejoinChannelSuccess(agora::rtc::IChannel* channel, agora::rtc::uid_t uid,
                                                       int elapsed) {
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
    const char* id = idOf(channel);
    if (id == nullptr) {
        return;
    }
    LOG_INFO << "channelId=" << id;
    deliver([&](IRTCChannelEventHandler& h) { h.onLeaveChannel(id); });
}

void AgoraChannelInternalEvent::onClientRoleChanged(agora::rtc::IChannel* channel, int oldRole, int newRole) {
    const char* id = idOf(channel);
    if (id == nullptr) {
        return;
    }
    LOG_INFO << "channelId:" << id << ", oldRole=" << oldRole << ", newRole=" << newRole;
    deliver([&](IRTCChannelEventHandler& h) {
        h.onClientRoleChanged(id, static_cast<CLIENT_ROLE_TYPE>(oldRole), static_cast<CLIENT_ROLE_TYPE>(newRole));
    });
}

void AgoraChannelInternalEvent::onUserJoined(agora::rtc::IChannel* channel, agora::rtc::uid_t uid, int elapsed) {
    const char* id = idOf(channel);
    if (id == nullptr) {
        return;
    }
    LOG_INFO << "channelId:" << id << ", uid:" << uid << ", elapsed=" << elapsed;
    deliver([&](IRTCChannelEventHandler& h) { h.onUserJoined(id, uid); });
    logReport::LogReporter::getInstance()->addRemoteUser(id, uid, agora_channel::callId());
    const std::string room = id;
    withEngine([&](AgoraRtcEngine& engine) { engine.userJoinedHook(uid, room); });
    agora_channel::setRemoteVideoMuted(uid, false);
}

void AgoraChannelInternalEvent::onUserOffline(agora::rtc::IChannel* channel, agora::rtc::uid_t uid, int) {
    const char* id = idOf(channel);
    if (id == nullptr) {
        return;
    }
    LOG_INFO << "channelId: " << id << ",uid:" << uid;
    deliver([&](IRTCChannelEventHandler& h) { h.onUserOffline(id, uid); });
    logReport::LogReporter::getInstance()->removeRemoteUser(id, uid);
    withEngine([&](AgoraRtcEngine& engine) { engine.userOfflineHook(uid); });
}

void AgoraChannelInternalEvent::onNetworkQuality(agora::rtc::IChannel* channel, agora::rtc::uid_t uid,
                                                 int txQuality, int rxQuality) {
    const char* id = idOf(channel);
    if (id == nullptr) {
        return;
    }
    if (networkQualityLines().next()) {
        LOG_INFO << "onNetworkQuality: rtcChannel:" << id << ",uid:" << uid << ", txQuality:" << txQuality
                 << ", rxQuality:" << rxQuality;
    }
    deliver([&](IRTCChannelEventHandler& h) { h.onNetworkQuality(id, uid, txQuality, rxQuality); });
}

void AgoraChannelInternalEvent::onRtmpStreamingStateChanged(agora::rtc::IChannel* channel, const char* url,
                                                            int state, int errCode) {
    const char* id = idOf(channel);
    if (id == nullptr) {
        return;
    }
    LOG_INFO << "onRtmpStreamingStateChanged: rtcChannel:" << id << ",url:" << orEmpty(url) << ", state:" << state
             << ", errCode:" << errCode;
    deliver([&](IRTCChannelEventHandler& h) {
        h.onRtmpStreamingStateChanged(id, url, static_cast<RTMP_STREAM_PUBLISH_STATE>(state),
                                      static_cast<RTMP_STREAM_PUBLISH_ERROR>(errCode));
    });
}

void AgoraChannelInternalEvent::onConnectionStateChanged(agora::rtc::IChannel* channel, int state, int reason) {
    const char* id = idOf(channel);
    if (id == nullptr || !hasCallBack()) {
        return;
    }
    LOG_INFO << "channelId:" << id << " state:" << state << "reason:" << reason;
    if (reason == kReasonBanned) {
        // The application decides whether to switch engines, through its engine handler.
        LOG_INFO << "onEngineChangeNotify! channel = " << id;
        withEngine([](AgoraRtcEngine& engine) {
            engine.notify([](IRTCEngineEventHandler& h) { h.onEngineChangeNotify(); });
        });
        return;
    }
    deliver([&](IRTCChannelEventHandler& h) {
        h.onConnectionStateChanged(id, static_cast<RTC_CONNECTION_STATE_TYPE>(state),
                                   static_cast<CONNECTION_CHANGED_REASON_TYPE>(reason));
    });
}

void AgoraChannelInternalEvent::onChannelCallIdUpdated(agora::rtc::IChannel* channel, const char* callId,
                                                       int error) {
    const char* id = idOf(channel);
    if (id == nullptr) {
        return;
    }
    LOG_INFO << "channelId=" << id << "channelCallId: " << (callId != nullptr ? callId : "(null)")
             << " error: " << error;
    agora_channel::setCallId(callId);
}

void AgoraChannelInternalEvent::onChannelMediaRelayStateChanged(int state, int code) {
    LOG_INFO << "state=" << state << " code=" << code;
    deliver([&](IRTCChannelEventHandler& h) {
        h.onChannelMediaRelayStateChanged(static_cast<CHANNEL_MEDIA_RELAY_STATE>(state),
                                          static_cast<CHANNEL_MEDIA_RELAY_ERROR>(code));
    });
}

void AgoraChannelInternalEvent::onChannelMediaRelayEvent(int code) {
    LOG_INFO << "code=" << code;
    deliver([&](IRTCChannelEventHandler& h) {
        h.onChannelMediaRelayEvent(static_cast<CHANNEL_MEDIA_RELAY_EVENT>(code));
    });
}

}  // namespace rtc
