// rtc::VolcChannelManager: the room's state (joined, or why not) and the publish and subscribe
// notices, on the vendor's threads.
#include "adapters/volc/volc_channel_manager.h"

#include <array>
#include <optional>
#include <nlohmann/json.hpp>
#include <string>

#include "adapters/shared/media_records.h"
#include "adapters/volc/volc_channel_text.h"
#include "adapters/volc/volc_common.h"
#include "adapters/volc/volc_rtc_engine.h"
#include "common/json_value.h"
#include "common/log.h"
#include "diagnostics/telemetry/log_reporter.h"

namespace rtc {

namespace {

using volc_channel::kEventTag;
using volc_channel::textOf;

constexpr int kJoined = bytertc::kRoomStateJoined;
constexpr int kFirstJoin = 0;
constexpr int kRejoin = 1;
constexpr int kPublishLive = PUBLISH_STATE_PUBLISHED;
constexpr int kPublishStopped = PUBLISH_STATE_NO_PUBLISHED;
constexpr int kSubscribing = SUBSCRIBE_STATE_SUBSCRIBING;
constexpr int kSubscribed = SUBSCRIBE_STATE_SUBSCRIBED;
constexpr int kNotSubscribed = SUBSCRIBE_STATE_NO_SUBSCRIBED;

// The subscribe state telemetry keeps after a notice: 1 once receiving began, 0 once it ended.
std::optional<int> subscribedAfter(int oldState, int newState) {
    if (oldState == kSubscribing && newState == kSubscribed) {
        return 1;
    }
    if (oldState == kSubscribed && newState == kNotSubscribed) {
        return 0;
    }
    return std::nullopt;
}

// How a refused or lost room reaches the application.
struct RoomFailure {
    int state;
    int code;
    const char* message;
    bool warning;  // onChannelWarning rather than onChannelError
};
constexpr int kKickedOut = -1011;
constexpr std::array<RoomFailure, 8> kRoomFailures{{
    {.state = kKickedOut, .code = 0, .message = "user kick out", .warning = false},
    {.state = -1010, .code = 7, .message = "invalid token", .warning = false},
    {.state = -1009, .code = 8, .message = "token expired", .warning = false},
    {.state = -1000, .code = 7, .message = "invalid token", .warning = false},
    {.state = -2001, .code = 1050, .message = "timeout to join room", .warning = true},
    {.state = -2002, .code = 1080, .message = "fail to publish stream", .warning = true},
    {.state = -2003, .code = 1082, .message = "fail to subscribe stream", .warning = true},
    {.state = -2004, .code = 1082, .message = "fail to subscribe stream", .warning = true},
}};
constexpr RoomFailure kOtherFailure{.state = 0, .code = 0, .message = "", .warning = false};

const RoomFailure& failureOf(int state) {
    for (const RoomFailure& failure : kRoomFailures) {
        if (failure.state == state) {
            return failure;
        }
    }
    return kOtherFailure;
}

logReport::LogReporter& reporter() {
    return *logReport::LogReporter::getInstance();
}

}  // namespace

std::string VolcChannelManager::sessionIdNow() const {
    std::lock_guard lock(m_identityMutex);
    return m_roomCallId;
}

void VolcChannelManager::onRoomStateChanged(const char* roomId, const char* uid, int state, const char* extraInfo) {
    const std::string room = textOf(roomId);
    const std::string user = textOf(uid);
    LOG_INFO << kEventTag << "user_id: " << user << ", room_id: " << room << " state: " << state << ",extra_info"
             << textOf(extraInfo);
    if (state == kJoined) {
        onJoinSucceeded(room, user, extraInfo);
    } else {
        onJoinFailed(room, state);
    }
}

void VolcChannelManager::onJoinSucceeded(const std::string& roomId, const std::string& uid, const char* extraInfo) {
    std::string sessionId;
    withRoom(0, [&](bytertc::IRTCRoom& room) {
        sessionId = textOf(room.getCallId());
        return 0;
    });
    {
        std::lock_guard lock(m_identityMutex);
        m_roomCallId = sessionId;
    }
    const unsigned user = uidFromString(uid.c_str());
    // Extra information that is not JSON lacks "elapsed" as well.
    const nlohmann::json extra = nlohmann::json::parse(textOf(extraInfo), nullptr, false);
    int elapsed = 0;
    if (!getJsonValue(extra, "elapsed", elapsed)) {
        LOG_WARN << "elapsed is null";
        return;
    }
    int joinType = 0;
    if (!getJsonValue(extra, "join_type", joinType)) {
        LOG_WARN << "join_type is null";
        return;
    }
    if (joinType != kFirstJoin && joinType != kRejoin) {
        LOG_ERROR << "join_type is invalid " << joinType;
        return;
    }
    withHandler([&](IRTCChannelEventHandler& handler) { handler.onJoinChannelSuccess(roomId.c_str(), user); });
    reporter().joinRoom({.code = 0,
                         .msg = "SuccessChannel",
                         .roomStr = roomId,
                         .delay = static_cast<std::uint64_t>(elapsed),
                         .sessionId = sessionId,
                         .joinType = joinType});
    reporter().addChannel(roomId, sessionId);
}

void VolcChannelManager::onJoinFailed(const std::string& roomId, int state) {
    const RoomFailure& failure = failureOf(state);
    if (state == kKickedOut) {
        withOwner([](VolcRtcEngine& owner) { owner.notifyEngineChange(); });
    }
    if (isJoinRoomFailureCode(state)) {
        reporter().joinRoom({.code = 1,
                             .msg = "ErrorChannel_" + std::to_string(state),
                             .roomStr = roomId,
                             .delay = 0,
                             .sessionId = sessionIdNow()});
    }
    const std::string channelId = channelIdNow();
    withHandler([&](IRTCChannelEventHandler& handler) {
        if (failure.warning) {
            handler.onChannelWarning(channelId.c_str(), failure.code, failure.message);
        } else {
            handler.onChannelError(channelId.c_str(), failure.code, failure.message);
        }
    });
}

void VolcChannelManager::NotifyVideoPublishStateChange(int oldState, int newState) {
    const std::string channelId = channelIdNow();
    const logReport::PublishInfo record{.code = 0,
                                        .msg = newState == kPublishLive ? "StartPublish_Success" : "StopPublish_Success",
                                        .type = static_cast<std::uint32_t>(corvane::adapters::MediaType::Video),
                                        .roomStr = channelId};
    if (newState == kPublishLive) {
        reporter().setPublishSubscribeVideoStates(channelId, 1);
        reporter().startPublish(record);
    } else if (newState == kPublishStopped) {
        reporter().setPublishSubscribeVideoStates(channelId, 0);
        reporter().stopPublish(record);
    }
    LOG_INFO << kEventTag << "NotifyVideoPublishStateChange roomid=" << channelId << ",uid=" << uidNow()
             << ", oldState=" << oldState << ", newState=" << newState << ", elapseSinceLastState=" << 0;
    withHandler([&](IRTCChannelEventHandler& handler) {
        handler.onVideoPublishStateChange(channelId.c_str(), static_cast<STREAM_PUBLISH_STATE>(oldState),
                                          static_cast<STREAM_PUBLISH_STATE>(newState), 0);
    });
}

void VolcChannelManager::NotifyAudioPublishStateChange(int oldState, int newState) {
    const std::string channelId = channelIdNow();
    const logReport::PublishInfo record{.code = 0,
                                        .msg = newState == kPublishLive ? "StartPublish_Success" : "StopPublish_Success",
                                        .type = static_cast<std::uint32_t>(corvane::adapters::MediaType::Audio),
                                        .roomStr = channelId};
    if (newState == kPublishLive) {
        reporter().setPublishSubscribeAudioStates(channelId, 1);
        reporter().startPublish(record);
    } else if (newState == kPublishStopped) {
        reporter().setPublishSubscribeAudioStates(channelId, 0);
        reporter().stopPublish(record);
    }
    LOG_INFO << kEventTag << "NotifyAudioPublishStateChange roomid=" << channelId << ",uid=" << uidNow()
             << ", oldState=" << oldState << ", newState=" << newState << ", elapseSinceLastState=" << 0;
    withHandler([&](IRTCChannelEventHandler& handler) {
        handler.onAudioPublishStateChange(channelId.c_str(), static_cast<STREAM_PUBLISH_STATE>(oldState),
                                          static_cast<STREAM_PUBLISH_STATE>(newState), 0);
    });
}

void VolcChannelManager::NotifyVideoSubscribeStateChange(const char* channelId, unsigned uid, int oldState,
                                                         int newState, int elapsed) {
    const std::string room = channelId != nullptr ? std::string(channelId) : channelIdNow();
    const corvane::adapters::StreamChange change{.type = corvane::adapters::MediaType::Video,
                                                 .roomId = room,
                                                 .oldState = oldState,
                                                 .newState = newState,
                                                 .elapsed = elapsed};
    corvane::adapters::reportSubscribeChange(reporter(), change, uid);
    if (const std::optional<int> subscribed = subscribedAfter(oldState, newState)) {
        reporter().setSubscribeVideostates(room, uid, *subscribed);
    }
    LOG_INFO << kEventTag << "channelId=" << room << ", uid=" << uid << ", oldState=" << oldState
             << ", newState=" << newState << ", elapseSinceLastState=" << elapsed;
    withHandler([&](IRTCChannelEventHandler& handler) {
        handler.onVideoSubscribeStateChange(room.c_str(), uid, static_cast<STREAM_SUBSCRIBE_STATE>(oldState),
                                            static_cast<STREAM_SUBSCRIBE_STATE>(newState), elapsed);
    });
}

void VolcChannelManager::NotifyAudioSubscribeStateChange(const char* channelId, unsigned uid, int oldState,
                                                         int newState, int elapsed) {
    const std::string room = channelId != nullptr ? std::string(channelId) : channelIdNow();
    const corvane::adapters::StreamChange change{.type = corvane::adapters::MediaType::Audio,
                                                 .roomId = room,
                                                 .oldState = oldState,
                                                 .newState = newState,
                                                 .elapsed = elapsed};
    corvane::adapters::reportSubscribeChange(reporter(), change, uid);
    if (const std::optional<int> subscribed = subscribedAfter(oldState, newState)) {
        reporter().setSubscribeAudiostates(room, uid, *subscribed);
    }
    LOG_INFO << kEventTag << "channelId=" << room << ", uid=" << uid << ", oldState=" << oldState
             << ", newState=" << newState << ", elapseSinceLastState=" << elapsed;
    withHandler([&](IRTCChannelEventHandler& handler) {
        handler.onAudioSubscribeStateChange(room.c_str(), uid, static_cast<STREAM_SUBSCRIBE_STATE>(oldState),
                                            static_cast<STREAM_SUBSCRIBE_STATE>(newState), elapsed);
    });
}

}  // namespace rtc
