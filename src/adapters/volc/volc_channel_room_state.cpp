// rtc::VolcChannelManager: the room's state (joined, or why not) and the publish and subscribe
// notices, on the vendor's threads.
#include <array>
#include <optional>
#include <string>

#include "adapters/shared/media_records.h"
#include "adapters/shared/stream_state_delivery.h"
#include "adapters/volc/volc_channel_manager.h"
#include "adapters/volc/volc_channel_text.h"
#include "adapters/volc/volc_common.h"
#include "adapters/volc/volc_remote_states.h"
#include "adapters/volc/volc_room_join.h"
#include "adapters/volc/volc_rtc_engine.h"
#include "common/log.h"
#include "diagnostics/telemetry/log_reporter.h"

namespace rtc {

namespace {

using corvane::adapters::MediaType;
using corvane::adapters::StreamChange;
using volc_channel::kEventTag;

// The one state that onRoomStateChanged treats as a success; all others go to onJoinFailed.
constexpr int kJoined = bytertc::kRoomStateJoined;

// How a refused or lost room reaches the application.
struct RoomFailure {
    // The vendor's state, used as the key of the lookup; code and message are what the application
    // gets in its place.
    int state;
    int code;
    const char* message;
    bool warning;  // onChannelWarning rather than onChannelError
};
constexpr int kKickedOut = -1011;
// The states are unique but the codes are not: -1010 and -1000 both give 7. The size has to follow
// the number of rows, since a size that is too large adds rows with state 0 and a null message
// without any complaint from the compiler.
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
// Used for every state without a row, which therefore arrives as an error, not a warning, with
// code 0. The state itself is still in the log and is passed to joinFailureRecord.
constexpr RoomFailure kOtherFailure{.state = 0, .code = 0, .message = "", .warning = false};

// State -1009, for example, passes two rows and gives code 8, token expired, as an error. Table
// and fallback both live as long as the program, so the reference may be kept.
const RoomFailure& failureOf(int state) {
    for (const RoomFailure& failure : kRoomFailures) {
        if (failure.state == state) {
            return failure;
        }
    }
    return kOtherFailure;
}

logReport::LogReporter& reporter() { return *logReport::LogReporter::getInstance(); }

}  // namespace

// Returns a copy, so that callers can use the id after the lock is released. It is empty before
// the first join and again after onLeaveRoom.
std::string VolcChannelManager::sessionIdNow() const {
    std::lock_guard lock(m_identityMutex);
    return m_roomCallId;
}

void VolcChannelManager::onRoomStateChanged(const char* roomId, const char* uid, int state,
                                            const char* extraInfo) {
    const std::string room = orEmpty(roomId);
    const std::string user = orEmpty(uid);
    LOG_INFO << kEventTag << "user_id: " << user << ", room_id: " << room << " state: " << state
             << ",extra_info" << orEmpty(extraInfo);
    if (state == kJoined) {
        onJoinSucceeded(room, user, extraInfo, LOG_SITE());
    } else {
        onJoinFailed(room, state);
    }
}

void VolcChannelManager::onJoinSucceeded(const std::string& roomId, const std::string& uid,
                                         const char* extraInfo, corvane::log::Site site) {
    std::string sessionId;
    // The id is copied into a string while withRoom still has the room, so nothing depends on the
    // vendor's pointer afterwards. Without a room sessionId stays empty.
    withRoom(0, [&](bytertc::IRTCRoom& room) {
        sessionId = orEmpty(room.getCallId());
        return 0;
    });
    {
        // Stored before the application hears of the join, so that anything that asks sessionIdNow
        // from then on gets the id of this session and not of the last one. The lock is released
        // before the handler is called.
        std::lock_guard lock(m_identityMutex);
        m_roomCallId = sessionId;
    }
    const unsigned user = uidFromString(uid.c_str());
    const std::optional<JoinFacts> join = readJoinExtraInfo(extraInfo, site);
    // Without readable join facts neither the application nor the telemetry is told of the join,
    // though the session id above stays stored.
    if (!join) {
        return;
    }
    withHandler(
        [&](IRTCChannelEventHandler& handler) { handler.onJoinChannelSuccess(roomId.c_str(), user); });
    reporter().joinRoom({.code = 0,
                         .msg = "SuccessChannel",
                         .roomStr = roomId,
                         .delay = static_cast<std::uint64_t>(join->elapsed),
                         .sessionId = sessionId,
                         .joinType = join->joinType});
    // The channel is added under the same session id that the join record carries; onLeaveRoom
    // removes it again.
    reporter().addChannel(roomId, sessionId);
}

void VolcChannelManager::onJoinFailed(const std::string& roomId, int state) {
    const RoomFailure& failure = failureOf(state);
    // Being removed from the room concerns the owning engine too, so it is told before the
    // application gets its error.
    if (state == kKickedOut) {
        withOwner([](VolcRtcEngine& owner) { owner.notifyEngineChange(); });
    }
    // Not every state has to give a record; without one the telemetry is skipped, but the
    // application is still told below.
    if (const auto record = joinFailureRecord(state, roomId, sessionIdNow())) {
        reporter().joinRoom(*record);
    }
    // The application gets the channel's own id, while the record above carries the room id from
    // the vendor's event.
    const std::string channelId = channelIdNow();
    withHandler([&](IRTCChannelEventHandler& handler) {
        // State -2001 goes out as warning 1050, state -1010 as error 7.
        if (failure.warning) {
            handler.onChannelWarning(channelId.c_str(), failure.code, failure.message);
        } else {
            handler.onChannelError(channelId.c_str(), failure.code, failure.message);
        }
    });
}

// Common path of both media: the telemetry is recorded first, then the log, then the application.
// The site comes from the caller, so that the log line points to the video or the audio method and
// not to this one.
void VolcChannelManager::notifyPublishState(MediaType media, int oldState, int newState,
                                            corvane::log::Site site) {
    const std::string channelId = channelIdNow();
    recordPublishNotice(reporter(), {.media = media,
                                     .roomId = channelId,
                                     .move = {.oldState = oldState, .newState = newState},
                                     .order = PublishTelemetryOrder::StateFirst});
    const char* notice =
        media == MediaType::Video ? "NotifyVideoPublishStateChange" : "NotifyAudioPublishStateChange";
    LOG_AT(site, corvane::log::Level::Info)
        << kEventTag << notice << " roomid=" << channelId << ",uid=" << uidNow() << ", oldState=" << oldState
        << ", newState=" << newState << ", elapseSinceLastState=" << 0;
    withHandler([&](IRTCChannelEventHandler& handler) {
        // The time since the last state is given as 0, as in the log line, because none is
        // measured here.
        corvane::adapters::deliverPublishState(handler, media, channelId.c_str(), oldState, newState, 0);
    });
}

void VolcChannelManager::NotifyVideoPublishStateChange(int oldState, int newState) {
    notifyPublishState(MediaType::Video, oldState, newState, LOG_SITE());
}

void VolcChannelManager::NotifyAudioPublishStateChange(int oldState, int newState) {
    notifyPublishState(MediaType::Audio, oldState, newState, LOG_SITE());
}

// Also ordered as telemetry, log, application. Unlike a publish notice, it carries the remote
// user's uid and takes the room from the change and not from the channel.
void VolcChannelManager::notifySubscribeState(const StreamChange& change, unsigned uid,
                                              corvane::log::Site site) {
    recordSubscribeNotice(reporter(), {.media = change.type,
                                       .roomId = change.roomId,
                                       .uid = uid,
                                       .move = {.oldState = change.oldState, .newState = change.newState},
                                       .elapsed = change.elapsed});
    LOG_AT(site, corvane::log::Level::Info)
        << kEventTag << "channelId=" << change.roomId << ", uid=" << uid << ", oldState=" << change.oldState
        << ", newState=" << change.newState << ", elapseSinceLastState=" << change.elapsed;
    // The change owns its room id as a string, so the pointer handed to the handler stays valid
    // for the whole delivery.
    withHandler([&](IRTCChannelEventHandler& handler) {
        corvane::adapters::deliverSubscribeState(handler, change.type, change.roomId.c_str(), uid,
                                                 change.oldState, change.newState, change.elapsed);
    });
}

void VolcChannelManager::NotifyVideoSubscribeStateChange(const char* channelId, unsigned uid, int oldState,
                                                         int newState, int elapsed) {
    // A null channel id means this channel's own room. The test is needed because a std::string
    // must not be built from null; an empty id is not null and is passed on as it is.
    notifySubscribeState({.type = MediaType::Video,
                          .roomId = channelId != nullptr ? std::string(channelId) : channelIdNow(),
                          .oldState = oldState,
                          .newState = newState,
                          .elapsed = elapsed},
                         uid, LOG_SITE());
}

void VolcChannelManager::NotifyAudioSubscribeStateChange(const char* channelId, unsigned uid, int oldState,
                                                         int newState, int elapsed) {
    // Follows the same rule for a null id as the video method; only the media type and the log
    // site differ.
    notifySubscribeState({.type = MediaType::Audio,
                          .roomId = channelId != nullptr ? std::string(channelId) : channelIdNow(),
                          .oldState = oldState,
                          .newState = newState,
                          .elapsed = elapsed},
                         uid, LOG_SITE());
}

}  // namespace rtc
