#pragma once
// The state behind one `sim::Engine`. Jobs on its threads hold it weakly, and the world's registry
// holds it weakly, so that it ends with the engine.

#include <array>
#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "gate.h"
#include "sim/engine.h"
#include "worker.h"

namespace sim {

struct Membership {
    UserId user = 0;
    std::int64_t joinedStep = 0;
    std::vector<std::string> relayTargets{};
};

struct Traffic {
    std::uint64_t txBytes = 0;
    std::uint64_t rxBytes = 0;
};

// What only the media thread touches.
struct MediaCursor {
    std::uint64_t roomsSeen = ~std::uint64_t{0};
    std::vector<std::string> rooms{};
    std::map<std::string, Traffic, std::less<>> traffic{};
    int micPeak = 0;
    int echoPeak = 0;
};

using HandlerTable = std::map<std::string, std::shared_ptr<const EventHandler>, std::less<>>;

struct EngineState : std::enable_shared_from_this<EngineState> {
    EngineState(std::uint64_t engineId, std::string_view faceName) : id(engineId), face(faceName) {}

    // False once the engine stopped.
    bool post(Event event);
    void dispatch(const Event& event);
    bool knows(std::string_view kind);

    // Media thread.
    void runStep();
    void deliverVideo(const MediaSource& source, const VideoRef& frame);
    void deliverAudio(const MediaSource& source, const AudioRef& frame);

    // The membership of a joined room, copied; nothing when released or not joined.
    std::optional<Membership> membership(std::string_view room) const;

    const std::uint64_t id;
    const std::string face;
    Worker events;
    Worker media;
    Gate<HandlerTable> handlers;
    Gate<MediaSink*> sink;

    mutable std::mutex mutex;
    // Guarded by mutex: whether released, the rooms joined, the media shapes and device choices.
    bool released = false;
    std::map<std::string, Membership, std::less<>> rooms;
    VideoShape cameraShape;
    AudioShape audioShape;
    std::array<std::string, 3> chosenDevices;  // by DeviceKind; empty means the default

    std::atomic<std::uint64_t> roomsVersion{0};
    std::atomic<std::int64_t> steps{0};  // media steps run so far
    MediaCursor cursor;

  private:
    void refreshRooms();
    void postStats();
};

std::int64_t videoIndexAt(std::int64_t step);

}  // namespace sim
