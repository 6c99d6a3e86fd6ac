#pragma once
// Test controls. One mechanism for every face: a test reads the calls the faces made and what
// reached each room, forces results, raises events, plays a peer and drives the media clock.
// All of it is process-wide and thread-safe.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "sim/args.h"
#include "sim/devices.h"
#include "sim/events.h"
#include "sim/export.h"
#include "sim/frames.h"
#include "sim/live.h"

namespace sim::control {

struct EngineInfo {
    std::uint64_t id = 0;
    std::string face{};
};

struct Call {
    std::uint64_t engine = 0;
    std::string name{};
    std::string args{};  // as Args::toString gives them
};

enum class Reached { Message, Sei, Video, Audio, PushStarted, PushStopped, RelayStarted, RelayStopped };

struct Arrival {
    Reached what = Reached::Message;
    std::uint64_t engine = 0;  // 0 when a test delivered it
    UserId user = 0;
    std::vector<std::uint8_t> bytes{};  // messages and SEI
    std::string detail{};               // push address, relay source and targets
    VideoShape shape{};                 // video
    std::uint64_t fingerprint = 0;      // video and audio
};

enum class Times { Once, Always };

// Clears the call log, forced results, room records, devices (back to the two of each kind) and the
// clock mode. Engines still alive keep running.
SIM_API void reset();

// Engines not yet released, oldest first.
SIM_API std::vector<EngineInfo> engines();
SIM_API std::vector<Call> calls();
SIM_API std::vector<Call> calls(std::uint64_t engine);

// Makes the named call return `result` for any engine.
SIM_API void force(std::string_view call, int result, Times times = Times::Once);

// Makes one call fail by its place rather than its name: the nth call of any face recorded from now
// on (0 is the next) returns `result`, unless a result was forced for that call by name. Calls that
// give an object give none instead; calls that cannot fail are counted all the same.
SIM_API void failCall(std::size_t nth, int result = -1);
// Whether the failure set by failCall is still to come.
SIM_API bool failurePending();

// Posts an event of a kind the engine's face registered onto its event thread; false for an unknown
// engine or kind, or once the engine is being released.
SIM_API bool raise(std::uint64_t engine, Event event);

// What reached a room, in order.
SIM_API std::vector<Arrival> arrivals(std::string_view room);

// Plays a peer: what it sends reaches every engine in the room, and the room's record.
SIM_API void deliverMessage(std::string_view room, UserId from, const std::vector<std::uint8_t>& bytes);
SIM_API void deliverSei(std::string_view room, UserId from, const std::vector<std::uint8_t>& bytes);
SIM_API void deliverVideo(std::string_view room, UserId from, const VideoView& frame);
SIM_API void deliverAudio(std::string_view room, UserId from, const AudioView& frame);

// The media clock. Manual, engines step only when ticked (one step is 10 ms of audio; statistics
// come every 100 steps), for every engine, also those created later; otherwise in real time.
SIM_API void setManualClock(bool manual);
SIM_API void tick(std::uint64_t engine, int steps);
// Waits until the engine has run its ticks and delivered every event queued so far.
SIM_API void settle(std::uint64_t engine);

// The shape of the echo user's pictures in every room (640x360 until set).
SIM_API void setEchoVideoShape(const VideoShape& shape);

// Hot-plug: every engine is told with a device event.
SIM_API void addDevice(DeviceKind kind, const Device& device);
SIM_API bool removeDevice(DeviceKind kind, std::string_view id);

// Buffers the frame pools have had to allocate so far; steady in a steady stream.
SIM_API std::int64_t frameAllocations();

// The moving test pattern of a user at a frame index, and the tone; what the devices deliver.
SIM_API VideoRef pattern(const VideoShape& shape, UserId user, std::int64_t index);
SIM_API AudioRef tone(const AudioShape& shape, UserId user, std::int64_t index);

}  // namespace sim::control
