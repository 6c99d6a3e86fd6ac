#pragma once
// One simulated engine: the object a face wraps. It owns an event thread and a media thread; the
// camera and microphone deliver from construction on, and each joined room carries the echo user's
// pattern and tone.
//
// Every member may be called from any thread, including from inside an event or a frame callback,
// except `release` and the destructor, which must not run inside one of this engine's callbacks.
// No call waits for the network (there is none) and no call throws.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "sim/args.h"
#include "sim/devices.h"
#include "sim/events.h"
#include "sim/export.h"
#include "sim/frames.h"
#include "sim/media.h"

namespace sim {

struct EngineState;

class SIM_API Engine {
  public:
    // `face` names the vendor interface in front, for the call log.
    explicit Engine(std::string_view face);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    std::uint64_t id() const;
    // Stops both threads, drops what is queued and leaves every room without telling anyone here.
    // When it returns no handler or sink of this engine is called again. Calls made afterwards fail.
    void release();

    // Writes a call of the face into the log. Returns the result a test forced for it, if any, which
    // the face returns instead of doing the call.
    std::optional<int> record(std::string_view call, const Args& args = {});

    // Registers the handler of an event kind, replacing an earlier one; a null handler drops the
    // kind. Once it returns, the replaced handler is not called again (unless the replacement is
    // made from inside that handler, which then finishes).
    void on(std::string_view kind, EventHandler handler);
    // The same guarantee for the frame sink; null stops delivery.
    void setMediaSink(MediaSink* sink);

    // Returns once every event queued before the call has been handled. Returns at once on the
    // event thread, which cannot wait for itself, and once the engine is released.
    void deliverQueuedEvents();

    // Rooms. `join` yields the call id, or nothing when the room name is empty or this engine is
    // already in the room; user 0 asks for an id to be chosen. Joined, then the presence of the echo
    // user and of any other engine's user in the room, follow as events.
    std::optional<std::string> join(std::string_view room, UserId user);
    bool leave(std::string_view room);
    std::vector<std::string> rooms() const;
    // The user this engine is in the room as, or 0.
    UserId userIn(std::string_view room) const;
    // Messages and SEI reach the room and come back from the echo user.
    bool sendMessage(std::string_view room, const std::vector<std::uint8_t>& bytes);
    bool sendSei(std::string_view room, const std::vector<std::uint8_t>& bytes);
    // Frames a face pushes from an outside source; they reach the room's record.
    bool pushVideo(std::string_view room, const VideoView& frame);
    bool pushAudio(std::string_view room, const AudioView& frame);
    // Stream pushes and relays succeed and say so with an event.
    bool startPush(std::string_view room, std::string_view url);
    bool stopPush(std::string_view room, std::string_view url);
    bool startRelay(std::string_view room, const std::vector<std::string>& targets);
    bool stopRelay(std::string_view room);
    // Posts a snapshot event holding a picture of what the source shows now: the local camera
    // (user 0, any room) or the echo user in a joined room.
    bool snapshot(std::string_view room, UserId user);

    // The shape of the local camera's pictures and of the audio every source delivers.
    void setCameraShape(const VideoShape& shape);
    void setAudioShape(const AudioShape& shape);

    // Devices: the machine's lists, and this engine's choice (the first of each kind until chosen).
    DeviceList devices(DeviceKind kind) const;
    std::optional<Device> currentDevice(DeviceKind kind) const;
    bool selectDevice(DeviceKind kind, std::string_view id);

  private:
    std::shared_ptr<EngineState> state_;
};

}  // namespace sim
