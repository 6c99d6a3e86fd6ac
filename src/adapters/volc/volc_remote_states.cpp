#include "adapters/volc/volc_remote_states.h"

namespace rtc {

namespace {

using corvane::adapters::MediaType;

constexpr int kStopped = 0;
constexpr int kDecoding = 2;
constexpr int kFrozen = 3;
constexpr int kFailed = 4;

constexpr int kReasonInternal = 0;
constexpr int kReasonMutedHere = 3;
constexpr int kReasonUnmutedHere = 4;
constexpr int kReasonSenderUnmuted = 6;

constexpr int kVendorPublished = 0;
constexpr int kVendorSubscribed = 0;
// Subscribe reasons of the vendor that tell a subscription began or ended.
constexpr int kSubscribeReasonSubscribed = 0;
constexpr int kSubscribeReasonResubscribed = 2;
constexpr int kSubscribeReasonUnsubscribed = 1;
constexpr int kSubscribeReasonRemoteGone = 3;

constexpr int kIdle = corvane::adapters::kStreamIdle;
constexpr int kStarting = corvane::adapters::kStreamStarting;
constexpr int kLive = corvane::adapters::kStreamLive;

// A mute or unmute here says nothing of what the sender does, so it is not the user's state.
bool countsAsState(int reason) { return reason != kReasonMutedHere && reason != kReasonUnmutedHere; }

bool mutedByApplication(const RemoteMediaMaps& maps, unsigned uid) {
    const auto found = maps.wanted.find(uid);
    return found != maps.wanted.end() && !found->second;
}

void countState(RemoteMediaMaps& maps, unsigned uid, int state, int reason) {
    if (countsAsState(reason)) {
        maps.lastState[uid] = state;
    }
}

void setPublishState(logReport::LogReporter& reporter, MediaType media, const std::string& roomId,
                     int state) {
    if (media == MediaType::Audio) {
        reporter.setPublishSubscribeAudioStates(roomId, state);
    } else {
        reporter.setPublishSubscribeVideoStates(roomId, state);
    }
}

void sendPublishRecord(logReport::LogReporter& reporter, const PublishNotice& notice, bool started) {
    const logReport::PublishInfo record{.code = 0,
                                        .msg = started ? "StartPublish_Success" : "StopPublish_Success",
                                        .type = static_cast<std::uint32_t>(notice.media),
                                        .roomStr = notice.roomId,
                                        .sessionId = notice.sessionId};
    if (started) {
        reporter.startPublish(record);
    } else {
        reporter.stopPublish(record);
    }
}

}  // namespace

RemoteStateReport filterRemoteAudioState(RemoteMediaMaps maps, unsigned uid, int state, int reason) {
    countState(maps, uid, state, reason);
    if (state == kDecoding && mutedByApplication(maps, uid)) {
        return {.report = true, .state = kStopped, .reason = kReasonMutedHere};
    }
    return {.report = true, .state = state, .reason = reason};
}

RemoteStateReport filterRemoteVideoState(RemoteMediaMaps maps, unsigned uid, int state, int reason) {
    countState(maps, uid, state, reason);
    return {
        .report = !(state == kDecoding && mutedByApplication(maps, uid)), .state = state, .reason = reason};
}

void setRemoteWanted(RemoteMediaMaps maps, unsigned uid, bool wanted) { maps.wanted[uid] = wanted; }

std::optional<int> lastRemoteState(RemoteMediaMaps maps, unsigned uid) {
    const auto found = maps.lastState.find(uid);
    if (found == maps.lastState.end()) {
        return std::nullopt;
    }
    return found->second;
}

BufferingChange updateVideoBuffering(std::unordered_map<unsigned, bool>& buffering, unsigned uid, int state) {
    const auto found = buffering.find(uid);
    const bool open = found != buffering.end() && found->second;
    if (!open && (state == kFrozen || state == kFailed)) {
        buffering[uid] = true;
        return BufferingChange::Started;
    }
    if (open && state == kDecoding) {
        found->second = false;
        return BufferingChange::Ended;
    }
    return BufferingChange::None;
}

StateFollowUp followUpOf(int state, int reason, bool restartOnUnmute) {
    if (state != kDecoding) {
        return StateFollowUp::None;
    }
    if (reason == kReasonInternal) {
        return StateFollowUp::FirstFrame;
    }
    if (reason == kReasonSenderUnmuted || (restartOnUnmute && reason == kReasonUnmutedHere)) {
        return StateFollowUp::Restart;
    }
    return StateFollowUp::None;
}

StateMove publishMoveOf(int vendorState) {
    if (vendorState == kVendorPublished) {
        return {.oldState = kIdle, .newState = kLive};
    }
    return {.oldState = kLive, .newState = kIdle};
}

std::optional<StateMove> subscribeMoveOf(int vendorState, int reason) {
    if (vendorState == kVendorSubscribed &&
        (reason == kSubscribeReasonSubscribed || reason == kSubscribeReasonResubscribed)) {
        return StateMove{.oldState = kStarting, .newState = kLive};
    }
    if (vendorState != kVendorSubscribed &&
        (reason == kSubscribeReasonUnsubscribed || reason == kSubscribeReasonRemoteGone)) {
        return StateMove{.oldState = kLive, .newState = kIdle};
    }
    return std::nullopt;
}

void recordPublishNotice(logReport::LogReporter& reporter, const PublishNotice& notice) {
    const bool started = notice.move.newState == kLive;
    if (!started && notice.move.newState != kIdle) {
        return;
    }
    const int publishing = started ? 1 : 0;
    if (notice.order == PublishTelemetryOrder::StateFirst) {
        setPublishState(reporter, notice.media, notice.roomId, publishing);
        sendPublishRecord(reporter, notice, started);
    } else {
        sendPublishRecord(reporter, notice, started);
        setPublishState(reporter, notice.media, notice.roomId, publishing);
    }
}

void recordSubscribeNotice(logReport::LogReporter& reporter, const SubscribeNotice& notice) {
    const corvane::adapters::StreamChange change{.type = notice.media,
                                                 .roomId = notice.roomId,
                                                 .oldState = notice.move.oldState,
                                                 .newState = notice.move.newState,
                                                 .elapsed = notice.elapsed};
    const bool starts = change.oldState == kStarting && change.newState == kLive;
    const bool stops = change.oldState == kLive && change.newState == kIdle;
    if (!starts && !stops) {
        return;
    }
    corvane::adapters::reportSubscribeChange(reporter, change, notice.uid);
    const int subscribed = starts ? 1 : 0;
    if (notice.media == MediaType::Audio) {
        reporter.setSubscribeAudiostates(notice.roomId, notice.uid, subscribed);
    } else {
        reporter.setSubscribeVideostates(notice.roomId, notice.uid, subscribed);
    }
}

}  // namespace rtc
