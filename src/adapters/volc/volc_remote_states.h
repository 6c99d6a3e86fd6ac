#pragma once
// What the main room and the additional rooms of engine type 8 do alike with their remote users'
// streams: the last state and the application's wish for each user, video buffering, the events
// that follow a state, and the publish and subscribe notices with their telemetry.
//
// The vendor numbers remote states 0 stopped, 1 starting, 2 decoding, 3 frozen, 4 failed, and
// their reasons 0 internal, 3 muted here, 4 unmuted here, 5 muted by the sender, 6 unmuted by it.

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>

#include "adapters/shared/media_records.h"
#include "diagnostics/telemetry/log_reporter.h"

namespace rtc {

// The remote audio or the remote video of one room's users. The owner guards both maps with one
// mutex, holds it around every call that takes them, and calls the application without it.
struct RemoteMediaMaps {
    std::unordered_map<unsigned, int>& lastState;  // reasons 3 and 4 are not counted
    std::unordered_map<unsigned, bool>& wanted;    // false once the application muted the user
};

// What a vendor's remote state event becomes for the application.
struct RemoteStateReport {
    bool report = true;  // false: nothing is told, and nothing follows
    int state = 0;
    int reason = 0;
};

// Audio: counts the state; a muted user's decoding is told as stopped by the mute (0, reason 3).
RemoteStateReport filterRemoteAudioState(RemoteMediaMaps maps, unsigned uid, int state, int reason);
// Video: counts the state; a muted user's decoding is not told at all.
RemoteStateReport filterRemoteVideoState(RemoteMediaMaps maps, unsigned uid, int state, int reason);
// For the remote mutes: the application's wish, and the last state counted for the user.
void setRemoteWanted(RemoteMediaMaps maps, unsigned uid, bool wanted);
std::optional<int> lastRemoteState(RemoteMediaMaps maps, unsigned uid);

enum class BufferingChange { None, Started, Ended };
// Video buffering of a user, by the video states as the vendor reports them: 3 or 4 opens a period,
// the next 2 closes it. The owner guards the map as the others.
BufferingChange updateVideoBuffering(std::unordered_map<unsigned, bool>& buffering, unsigned uid, int state);

// What a remote state event is followed by, once: nothing; a first frame; or a restart, the states
// 1 and then 2 with reason 0, of which the second brings the first frame.
enum class StateFollowUp { None, FirstFrame, Restart };
// Decoding for an internal reason brings a first frame; decoding after the sender unmuted brings a
// restart, and so does decoding after an unmute here when `restartOnUnmute`.
StateFollowUp followUpOf(int state, int reason, bool restartOnUnmute);
inline constexpr int kFollowUpStarting = 1;
inline constexpr int kFollowUpDecoding = 2;
inline constexpr int kFollowUpReason = 0;
// The size of a first remote frame that a follow-up reports.
inline constexpr int kFollowUpFrameWidth = 640;
inline constexpr int kFollowUpFrameHeight = 360;

// A notice's move between the interface's publish or subscribe states (1 idle, 2 in progress,
// 3 publishing or subscribed).
struct StateMove {
    int oldState = 0;
    int newState = 0;
};
// A vendor publish state: 0 is published (1 -> 3), any other is not (3 -> 1).
StateMove publishMoveOf(int vendorState);
// A vendor subscribe state with its reason: subscribed for reason 0 or 2 (2 -> 3); any other state
// for reason 1 or 3 ends it (3 -> 1); no notice for the rest.
std::optional<StateMove> subscribeMoveOf(int vendorState, int reason);

// The main room records a publish notice before it stores the room's publish state; a channel
// stores the state first.
enum class PublishTelemetryOrder { RecordFirst, StateFirst };

struct PublishNotice {
    corvane::adapters::MediaType media = corvane::adapters::MediaType::Audio;
    std::string roomId{};
    std::string sessionId{};
    StateMove move{};
    PublishTelemetryOrder order = PublishTelemetryOrder::RecordFirst;
};
// "StartPublish_Success" for a move to 3, "StopPublish_Success" for a move to 1, each with the
// room's publish state 1 or 0; nothing for another move.
void recordPublishNotice(logReport::LogReporter& reporter, const PublishNotice& notice);

struct SubscribeNotice {
    corvane::adapters::MediaType media = corvane::adapters::MediaType::Audio;
    std::string roomId{};
    unsigned uid = 0;
    StateMove move{};
    int elapsed = 0;  // the delay of a start record
};
// "StartPlay_Success" for 2 -> 3, "StopPlay_Success" for 3 -> 1, each followed by the sender's
// subscribe state 1 or 0; nothing for another move.
void recordSubscribeNotice(logReport::LogReporter& reporter, const SubscribeNotice& notice);

}  // namespace rtc
