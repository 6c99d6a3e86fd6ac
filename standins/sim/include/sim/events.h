#pragma once
// What an engine tells its face. Every event arrives on the engine's event thread, in the order it
// was posted, and never after the engine is released.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "sim/args.h"
#include "sim/frames.h"

namespace sim {

struct Volume {
    UserId user = 0;  // 0 is the local microphone
    int level = 0;    // 0 to 255
};

struct Event {
    std::string kind{};
    std::string room{};  // empty for events of the whole engine
    UserId user = 0;
    Args args{};
    std::vector<std::uint8_t> bytes{};  // messages and SEI
    VideoRef frame{};                   // snapshots
    std::vector<Volume> volumes{};
};

using EventHandler = std::function<void(const Event&)>;

// The kinds the engine posts by itself. A face may register any other kind for a test to raise.
namespace kind {
inline constexpr std::string_view Joined = "joined";  // args: callId, elapsedMs
inline constexpr std::string_view Left = "left";
inline constexpr std::string_view UserJoined = "userJoined";
inline constexpr std::string_view UserLeft = "userLeft";
inline constexpr std::string_view Message = "message";  // bytes; user is the sender
inline constexpr std::string_view Sei = "sei";          // bytes; user is the sender
inline constexpr std::string_view Stats = "stats";      // args: durationSec, txBytes, rxBytes, users
inline constexpr std::string_view Volumes = "volumes";  // volumes, about once a second
inline constexpr std::string_view Second = "second";    // once a second, in a room or not; no room
inline constexpr std::string_view DeviceChanged = "deviceChanged";  // args: kind, id, name, state
inline constexpr std::string_view PushState = "pushState";          // args: url, state, code
inline constexpr std::string_view RelayState = "relayState";        // args: rooms, state, code
inline constexpr std::string_view Snapshot = "snapshot";            // frame; user 0 is the local camera
}  // namespace kind

// Values of the "state" field.
namespace state {
inline constexpr std::string_view Added = "added";
inline constexpr std::string_view Removed = "removed";
inline constexpr std::string_view Started = "started";
inline constexpr std::string_view Stopped = "stopped";
}  // namespace state

}  // namespace sim
