/*
 * Drives the simulated world from outside the engines and reads back what they did. Lookups go
 * through world(), by engine id or by room. An injected message or frame is first recorded as an
 * arrival in its room and then handed to the engines that are members. Messages and device changes
 * travel through an engine's event queue and frames through its media queue, so a call here can
 * return before handlers or sinks have run; settle() waits for both.
 */
#include "sim/control.h"

#include <algorithm>

#include "engine_state.h"
#include "live_counters.h"
#include "world.h"

namespace sim::control {

namespace {
void tellDeviceChange(DeviceKind kind, const Device& device, std::string_view change) {
    for (const auto& engine : world().engines()) {
        Event event{.kind = std::string(sim::kind::DeviceChanged)};
        event.args.set("kind", deviceKindName(kind))
            .set("id", device.id)
            .set("name", device.name)
            .set("state", change);
        engine->post(std::move(event));
    }
}

// `from` need not belong to an engine: the arrival names none, and every member gets its own copy
// of the event.
void deliverInBand(std::string_view what, Reached reached, std::string_view room, UserId from,
                   const std::vector<std::uint8_t>& bytes) {
    world().arrive(room, {.what = reached, .user = from, .bytes = bytes});
    Event event{.kind = std::string(what), .room = std::string(room), .user = from, .bytes = bytes};
    for (const auto& member : world().members(room)) {
        if (auto engine = member.state.lock()) engine->post(event);
    }
}

// Hands the frame to the media thread of every engine in the room.
template <typename Ref, typename Deliver>
void deliverFrame(std::string_view room, UserId from, const Ref& frame, Deliver deliver) {
    for (const auto& member : world().members(room)) {
        auto engine = member.state.lock();
        if (!engine) continue;
        // The job outlives this call, so it owns the room name that MediaSource only views, and
        // shares the one copied frame. It holds the engine weakly, so a queued frame does not keep
        // a dropped engine alive.
        engine->media.post([weak = member.state, name = std::string(room), from, frame, deliver] {
            if (auto target = weak.lock()) deliver(*target, MediaSource{.room = name, .user = from}, frame);
        });
    }
}
}  // namespace

void reset() {
    world().reset();
    world().setManual(false);
}

std::vector<EngineInfo> engines() {
    std::vector<EngineInfo> infos;
    for (const auto& engine : world().engines()) infos.push_back({.id = engine->id, .face = engine->face});
    return infos;
}

std::vector<Call> calls() { return world().calls(); }

std::vector<Call> calls(std::uint64_t engine) {
    auto all = world().calls();
    std::erase_if(all, [&](const Call& call) { return call.engine != engine; });
    return all;
}

void force(std::string_view call, int result, Times times) {
    world().force(call, {.result = result, .times = times});
}

void failCall(std::size_t nth, int result) { world().failCall(nth, result); }

bool failurePending() { return world().failurePending(); }

bool raise(std::uint64_t engine, Event event) {
    auto target = world().engine(engine);
    // Without a handler of that kind the event would go nowhere, so it is refused. True means
    // queued, not handled: dispatch() still drops a peer event for a room the engine is not in.
    if (!target || !target->knows(event.kind)) return false;
    return target->post(std::move(event));
}

std::vector<Arrival> arrivals(std::string_view room) { return world().arrivals(room); }

void deliverMessage(std::string_view room, UserId from, const std::vector<std::uint8_t>& bytes) {
    deliverInBand(kind::Message, Reached::Message, room, from, bytes);
}

void deliverSei(std::string_view room, UserId from, const std::vector<std::uint8_t>& bytes) {
    deliverInBand(kind::Sei, Reached::Sei, room, from, bytes);
}

void deliverVideo(std::string_view room, UserId from, const VideoView& view) {
    // The copy lets the frame outlast the caller's view; when there is none, no arrival is
    // recorded either.
    auto frame = copyVideo(view);
    if (!frame) return;
    world().arrive(
        room, {.what = Reached::Video, .user = from, .shape = view.shape, .fingerprint = fingerprint(view)});
    deliverFrame(room, from, frame, [](EngineState& engine, const MediaSource& source, const VideoRef& copy) {
        engine.deliverVideo(source, copy);
    });
}

void deliverAudio(std::string_view room, UserId from, const AudioView& view) {
    auto frame = copyAudio(view);
    if (!frame) return;
    world().arrive(room, {.what = Reached::Audio, .user = from, .fingerprint = fingerprint(view)});
    deliverFrame(room, from, frame, [](EngineState& engine, const MediaSource& source, const AudioRef& copy) {
        engine.deliverAudio(source, copy);
    });
}

void setManualClock(bool manual) { world().setManual(manual); }

void tick(std::uint64_t engine, int steps) {
    if (auto target = world().engine(engine)) target->media.addTicks(steps);
}

void settle(std::uint64_t engine) {
    auto target = world().engine(engine);
    if (!target) return;
    // Media goes first because its steps post events; the other way round, events of the last step
    // could still be waiting on return.
    target->media.waitIdle();
    target->events.waitIdle();
}

void setEchoVideoShape(const VideoShape& shape) {
    if (shape.valid()) world().setEchoShape(shape);
}

void addDevice(DeviceKind kind, const Device& device) {
    // The device is added before the engines are told, so that a handler asking for the list can
    // find it.
    world().addDevice(kind, device);
    tellDeviceChange(kind, device, state::Added);
}

bool removeDevice(DeviceKind kind, std::string_view id) {
    // This copy of the list keeps the device's name for the event once world() has dropped it.
    auto list = world().devices(kind);
    auto found =
        std::find_if(list.begin(), list.end(), [&](const Device& device) { return device.id == id; });
    if (found == list.end() || !world().removeDevice(kind, id)) return false;
    tellDeviceChange(kind, *found, state::Removed);
    return true;
}

std::int64_t frameAllocations() { return liveCounters().frameAllocations.load(); }

}  // namespace sim::control
