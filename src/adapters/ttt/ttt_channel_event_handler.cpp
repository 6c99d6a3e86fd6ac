/*
 * Turns the room, user, connection, kick and error events of one vendor channel into calls on the
 * application's handler and into telemetry records, and attaches and detaches the sink that
 * receives them. setChannelInfo has to come first, since events read the id, engine and start time
 * it stores without a lock. A typical event opens an EventScope, takes a stable id from idOf,
 * logs, calls the handler through deliver and then writes its record through reporter. The call id
 * of the latest join is shared by the whole process under its own mutex: a join sets it, a leave
 * empties it.
 */
#include "adapters/ttt/ttt_channel_event_handler.h"

#include <array>
#include <utility>

#include "adapters/shared/code_map.h"
#include "adapters/shared/text.h"
#include "adapters/ttt/ttt_channel_manager.h"
#include "adapters/ttt/ttt_engine.h"
#include "common/log.h"
#include "diagnostics/system/system_info.h"
#include "diagnostics/telemetry/log_reporter.h"

namespace rtc {

namespace {

using corvane::adapters::CodeRange;

// The joinType of a join record. A failed join is recorded as kFirstJoin as well.
constexpr int kFirstJoin = 0;
constexpr int kRejoin = 1;
constexpr int kJoinFailed = 1;
// The vendor error that ends a channel's join.
constexpr int kJoinFailure = 203;
constexpr int kOtherError = 1;
// Vendor codes, as the two ends of a range, and the code the application gets. Error 203 arrives
// as 7 and error 101 as 1060; a code in no row, such as 110, becomes kOtherError.
constexpr std::array<CodeRange, 6> kChannelErrors = {{
    {0, 0, 0},
    {3, 3, 7},
    {101, 101, 1060},
    {102, 102, 1080},
    {105, 105, 1060},
    {203, 203, 7},
}};
// Not passed on: the channel left abnormally.
constexpr int kConnectionAborted = 4;
// A kick that asks the application to move to another engine, and the kick it is told of.
constexpr int kEngineChangeReason = 402;
constexpr int kEngineChangeKickTime = 7200;
// Compared with the reason of a kick, not with the error codes in the table above, and handed to
// onKick unchanged.
constexpr int kKickReason = 105;

// Process-wide: the call id of the channel that joined last.
std::mutex g_callIdMutex;
std::string g_callId;  // guarded by g_callIdMutex

using corvane::adapters::orEmpty;

// Keeps the lower half of a 64-bit user id, as the application's ids have 32 bits: 4294967301
// (2^32 + 5) becomes 5. Telemetry records take the full id instead.
unsigned low32(TTTRtc::UserId uid) { return static_cast<unsigned>(static_cast<std::uint64_t>(uid)); }

std::uintptr_t address(const void* pointer) { return reinterpret_cast<std::uintptr_t>(pointer); }

std::int64_t nowMs() { return static_cast<std::int64_t>(getCurrentTimeMs()); }

// Returns a string of its own, so the id can still be used once the vendor channel is gone.
std::string callIdOf(TTTRtc::IChannel& channel) { return orEmpty(channel.getCallId()); }

}  // namespace

// Returns a copy made under the lock; a reference would let a caller read the string while another
// thread replaces it.
std::string tttChannelCallId() {
    std::lock_guard lock(g_callIdMutex);
    return g_callId;
}

void setTttChannelCallId(std::string callId) {
    std::lock_guard lock(g_callIdMutex);
    g_callId = std::move(callId);
}

TTTChannelInternalEvent::TTTChannelInternalEvent(TTTChannelManager& channel) : m_owner(channel) {}
TTTChannelInternalEvent::~TTTChannelInternalEvent() = default;

bool TTTChannelInternalEvent::eventsInProgress() { return m_events.busy(); }

// An event that called this would wait for its own EventScope to close, and so for ever.
void TTTChannelInternalEvent::waitForEvents() { m_events.waitUntilIdle(); }

// Detaching takes the handler mutex, so it first waits for a delivery that is running on another
// thread. After it, deliver finds no callback and drops whatever still arrives.
void TTTChannelInternalEvent::retire() {
    setEventCallBack(nullptr, {});
    endHeartbeat();
}

void TTTChannelInternalEvent::endHeartbeat() { m_heartbeat.end(reporter(), m_channelId); }

// The callback doubles as the attached flag that deliver tests: a handler given with an empty
// callback receives nothing. A handler may get here from inside its own delivery by releasing the
// channel, so the same thread must be able to lock m_handlerMutex again.
void TTTChannelInternalEvent::setEventCallBack(IRTCChannelEventHandler* handler,
                                               StreamMessageCallback callback) {
    std::lock_guard lock(m_owner.m_handlerMutex);
    LOG_INFO << "channel m_callBack=" << address(m_callBack) << ", callback=" << address(handler);
    m_callBack = handler;
    m_streamMessageCallback = std::move(callback);
}

// The vendor lock covers only the read of the owner. The start time is taken here so that a failed
// join can report how long it lasted.
void TTTChannelInternalEvent::setChannelInfo(const std::string& channelId, std::uint64_t uid) {
    {
        std::lock_guard lock(m_owner.m_vendor.mutex());
        m_engine = m_owner.m_vendor.owner();
    }
    m_channelId = channelId;
    m_uid = uid;
    m_joinStartMs = nowMs();
}

// The pointer stays valid as long as the sink does. A null result tells the caller to drop the
// event.
const char* TTTChannelInternalEvent::idOf(TTTRtc::IChannel* channel) const {
    return channel != nullptr ? m_channelId.c_str() : nullptr;
}

// The channel's handler mutex is the one that registerChannelEventHandler and release take; the
// channel's vendor lock is never taken here.
void TTTChannelInternalEvent::deliver(const std::function<void(IRTCChannelEventHandler&)>& call) {
    std::lock_guard lock(m_owner.m_handlerMutex);
    // The handler comes from the owning channel at the moment of the call, not from m_callBack,
    // which serves the log alone. The lock is held while the handler runs, so replacing the
    // handler waits until it returns.
    if (m_streamMessageCallback && m_owner.m_handlerCallBack != nullptr) {
        call(*m_owner.m_handlerCallBack);
    }
}

// The answer can be out of date once the lock is released, which is why onChannelError still goes
// through deliver afterwards.
bool TTTChannelInternalEvent::hasCallBack() {
    bool found = false;
    deliver([&](IRTCChannelEventHandler&) { found = true; });
    return found;
}

// Falls back to the process-wide reporter when setChannelInfo has not run or found no owner.
logReport::LogReporter& TTTChannelInternalEvent::reporter() const {
    return m_engine != nullptr ? m_engine->reporter() : *logReport::LogReporter::getInstance();
}

void TTTChannelInternalEvent::withEngine(const std::function<void(TTTEngine&)>& call) {
    if (m_engine != nullptr) {
        call(*m_engine);
    }
}

// Serves first joins and rejoins alike; joinType alone tells the two records apart.
void TTTChannelInternalEvent::reportJoin(const std::string& id, std::uint64_t delay, std::string callId,
                                         int joinType) {
    reporter().joinRoom({.code = 0,
                         .msg = "SuccessChannel",
                         .roomStr = id,
                         .delay = delay,
                         .sessionId = std::move(callId),
                         .joinType = joinType});
}

void TTTChannelInternalEvent::onChannelWarning(TTTRtc::IChannel* channel, int warn, const char* msg) {
    // Opened before anything else in each event, so that it closes last, after the handler has
    // returned and the locks are released. Work placed ahead of it would be invisible to
    // waitForEvents.
    const EventScope scope(m_events);
    if (const char* id = idOf(channel)) {
        LOG_INFO << "channelId:" << id << ", warn:" << warn << ", msg:" << orEmpty(msg)
                 << "; m_callback:" << address(m_callBack);
    }
}

void TTTChannelInternalEvent::onChannelError(TTTRtc::IChannel* channel, int err, const char* msg) {
    const EventScope scope(m_events);
    const char* id = idOf(channel);
    if (id == nullptr) {
        return;
    }
    LOG_INFO << "channelId:" << id << ", err:" << err << ", msg:" << orEmpty(msg)
             << "; m_callback:" << address(m_callBack);
    // A detached sink stops here, so its failed join leaves no telemetry record either.
    if (!hasCallBack()) {
        return;
    }
    // Recorded before the handler runs, because the call id is read from the vendor channel, which
    // the handler may release. With a join started at 10000 ms and failing at 13500 ms, the delay
    // is 3500.
    if (err == kJoinFailure) {
        reporter().joinRoom({.code = kJoinFailed,
                             .msg = "ErrorChannel_" + std::to_string(err),
                             .roomStr = m_channelId,
                             .delay = static_cast<std::uint64_t>(nowMs() - m_joinStartMs),
                             .sessionId = callIdOf(*channel),
                             .joinType = kFirstJoin});
    }
    // The application gets the mapped code; the vendor's own code and text go to the log.
    const int code = corvane::adapters::mapCode(kChannelErrors, err, kOtherError);
    deliver([&](IRTCChannelEventHandler& h) { h.onChannelError(id, code, ""); });
}

void TTTChannelInternalEvent::onJoinChannelSuccess(TTTRtc::IChannel* channel, TTTRtc::UserId uid,
                                                   int elapsed) {
    const EventScope scope(m_events);
    const char* id = idOf(channel);
    if (id == nullptr) {
        return;
    }
    LOG_INFO << "channelId:" << id << ", uid:" << uid << ", elapsed=" << elapsed
             << "; m_callback:" << address(m_callBack);
    // Read first: the application may release the vendor channel from inside its handler.
    std::string callId = callIdOf(*channel);
    deliver([&](IRTCChannelEventHandler& h) { h.onJoinChannelSuccess(id, low32(uid)); });
    reportJoin(id, static_cast<std::uint64_t>(elapsed), callId, kFirstJoin);
    setTttChannelCallId(callId);
    // Comes after the handler, which may already have released the channel; the heartbeat has then
    // ended and this adds none.
    m_heartbeat.add(reporter(), m_channelId, callId);
}

// The application sees a rejoin as another onJoinChannelSuccess. Unlike a first join, it neither
// touches the shared call id nor adds a heartbeat.
void TTTChannelInternalEvent::onRejoinChannelSuccess(TTTRtc::IChannel* channel, TTTRtc::UserId uid,
                                                     int elapsed) {
    const EventScope scope(m_events);
    const char* id = idOf(channel);
    if (id == nullptr) {
        return;
    }
    LOG_INFO << "channelId=" << id << ", uid:" << uid << ", elapsed=" << elapsed
             << "; m_callback:" << address(m_callBack);
    std::string callId = callIdOf(*channel);
    deliver([&](IRTCChannelEventHandler& h) { h.onJoinChannelSuccess(id, low32(uid)); });
    reportJoin(id, static_cast<std::uint64_t>(elapsed), std::move(callId), kRejoin);
}

void TTTChannelInternalEvent::onLeaveChannel(TTTRtc::IChannel* channel, const TTTRtc::RtcStats&) {
    const EventScope scope(m_events);
    const char* id = idOf(channel);
    if (id == nullptr) {
        return;
    }
    LOG_INFO << "channelId=" << id << "; m_callback:" << address(m_callBack);
    deliver([&](IRTCChannelEventHandler& h) { h.onLeaveChannel(id); });
    // The channel's senders go with it, so that no heartbeat reports on a channel that was left.
    reporter().leaveRoom({.code = 0,
                          .msg = "Leaveroom_Success",
                          .roomStr = m_channelId,
                          .senderRoomId = m_channelId,
                          .delay = 0,
                          .sessionId = tttChannelCallId()});
    // Emptied only after the leave record above has read it.
    setTttChannelCallId({});
}

void TTTChannelInternalEvent::onClientRoleChanged(TTTRtc::IChannel* channel, int oldRole, int newRole) {
    const EventScope scope(m_events);
    const char* id = idOf(channel);
    if (id == nullptr) {
        return;
    }
    LOG_INFO << "channelId:" << id << ", oldRole=" << oldRole << ", newRole=" << newRole
             << "; m_callback:" << address(m_callBack);
    // Roles are cast as they come, with no table or range check, unlike error codes.
    deliver([&](IRTCChannelEventHandler& h) {
        h.onClientRoleChanged(id, static_cast<CLIENT_ROLE_TYPE>(oldRole),
                              static_cast<CLIENT_ROLE_TYPE>(newRole));
    });
}

void TTTChannelInternalEvent::onUserJoined(TTTRtc::IChannel* channel, TTTRtc::UserId uid, int elapsed) {
    const EventScope scope(m_events);
    const char* id = idOf(channel);
    if (id == nullptr) {
        return;
    }
    LOG_INFO << "channelId:" << id << ", uid:" << uid << ", elapsed=" << elapsed
             << "; m_callback:" << address(m_callBack);
    // The handler and the engine get the 32-bit id, the reporter the full one. The engine is told
    // even when no handler is attached.
    deliver([&](IRTCChannelEventHandler& h) { h.onUserJoined(id, low32(uid)); });
    reporter().addRemoteUser(m_channelId, static_cast<std::uint64_t>(uid), tttChannelCallId());
    withEngine([&](TTTEngine& engine) { engine.userJoinedJamReport(low32(uid), m_channelId); });
}

// Undoes in the reporter what onUserJoined added, under the same channel and full user id. The
// vendor's reason is neither logged nor passed on.
void TTTChannelInternalEvent::onUserOffline(TTTRtc::IChannel* channel, TTTRtc::UserId uid, int) {
    const EventScope scope(m_events);
    const char* id = idOf(channel);
    if (id == nullptr) {
        return;
    }
    LOG_INFO << "channelId: " << id << ",uid:" << uid << "; m_callback:" << address(m_callBack);
    deliver([&](IRTCChannelEventHandler& h) { h.onUserOffline(id, low32(uid)); });
    reporter().removeRemoteUser(m_channelId, static_cast<std::uint64_t>(uid));
    withEngine([&](TTTEngine& engine) { engine.userOfflineHook(low32(uid)); });
}

void TTTChannelInternalEvent::onConnectionStateChanged(TTTRtc::IChannel* channel, int state, int reason) {
    const EventScope scope(m_events);
    const char* id = idOf(channel);
    if (id == nullptr) {
        return;
    }
    LOG_INFO << "channelId:" << id << " state:" << state << "reason:" << reason
             << "; m_callback:" << address(m_callBack);
    if (state == kConnectionAborted) {
        LOG_INFO << "abnormally leave channelId:" << id << " state:" << state << "reason:" << reason;
        return;
    }
    deliver([&](IRTCChannelEventHandler& h) {
        h.onConnectionStateChanged(id, static_cast<RTC_CONNECTION_STATE_TYPE>(state),
                                   static_cast<CONNECTION_CHANGED_REASON_TYPE>(reason));
    });
}

// The vendor names no channel here, so there is no null check and m_channelId is used directly.
void TTTChannelInternalEvent::onUserKicked(TTTRtc::UserId uid, int reason, int kickTime) {
    const EventScope scope(m_events);
    LOG_INFO << "channelId:" << m_channelId << "userID:" << uid << "reason:" << reason
             << "kickTime:" << kickTime;
    // Both values must match. Reason 402 with any other kick time is only logged, while reason 105
    // reaches onKick whatever the time.
    if (kickTime == kEngineChangeKickTime && reason == kEngineChangeReason) {
        // The application decides whether to switch engines; the library never does.
        LOG_INFO << "onEngineChangeNotify! channelId:" << m_channelId << "; userID:" << uid;
        // Goes to the engine's handler rather than the channel's, so it does not depend on this
        // sink being attached.
        withEngine([](TTTEngine& engine) {
            engine.notify([](IRTCEngineEventHandler& h) { h.onEngineChangeNotify(); });
        });
    } else if (reason == kKickReason) {
        LOG_INFO << "channelId:" << m_channelId << "userID:" << uid << "m_callBack:" << address(m_callBack);
        deliver([&](IRTCChannelEventHandler& h) { h.onKick(m_channelId.c_str(), kKickReason); });
    }
}

}  // namespace rtc
