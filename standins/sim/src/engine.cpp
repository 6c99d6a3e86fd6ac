// The engine's life, its call log and its callbacks.

#include "sim/engine.h"

#include <future>

#include "engine_state.h"
#include "world.h"

namespace sim {

Engine::Engine(std::string_view face) : state_(std::make_shared<EngineState>(world().newEngineId(), face)) {
    world().addEngine(state_);
    state_->events.start(nullptr);
    // The state owns the media thread, so a shared pointer in its step would form a cycle and the
    // state would never be freed.
    state_->media.start([weak = std::weak_ptr<EngineState>(state_)] {
        if (auto state = weak.lock()) state->runStep();
    });
}

Engine::~Engine() { release(); }

std::uint64_t Engine::id() const { return state_->id; }

// The body runs once: a second call, such as the destructor's after an explicit release, finds
// `released` set and returns. The rooms are taken out in the same locked block, so membership() is
// empty from then on, while the swapped copy still names the user to report as gone from each
// room.
void Engine::release() {
    std::map<std::string, Membership, std::less<>> rooms;
    {
        std::lock_guard lock(state_->mutex);
        if (state_->released) return;
        state_->released = true;
        rooms.swap(state_->rooms);
        ++state_->roomsVersion;
    }
    // The lock is dropped before this, since a step in progress needs it to finish. Media stops
    // before events because its steps post to them.
    state_->media.stop();
    state_->events.stop();
    state_->handlers.change([](HandlerTable& table) { return std::exchange(table, {}); });
    state_->sink.change([](MediaSink*& sink) { return std::exchange(sink, nullptr); });
    world().removeEngine(state_->id);
    for (const auto& [room, membership] : rooms) {
        for (const auto& other : world().exit(room, state_->id)) {
            if (auto peer = other.state.lock()) {
                peer->post({.kind = std::string(kind::UserLeft), .room = room, .user = membership.user});
            }
        }
    }
}

std::optional<int> Engine::record(std::string_view call, const Args& args) {
    return world().record(state_->id, call, args.toString());
}

// An empty handler removes the kind, after which knows() is false for it. The replaced handler is
// moved out and returned, not destroyed inside the change.
void Engine::on(std::string_view kind, EventHandler handler) {
    auto shared = handler ? std::make_shared<const EventHandler>(std::move(handler)) : nullptr;
    state_->handlers.change([&](HandlerTable& table) {
        std::shared_ptr<const EventHandler> replaced;
        auto found = table.find(kind);
        if (found != table.end()) {
            replaced = std::move(found->second);
            table.erase(found);
        }
        if (shared) table.emplace(std::string(kind), std::move(shared));
        return replaced;
    });
}

void Engine::setMediaSink(MediaSink* sink) {
    state_->sink.change([&](MediaSink*& current) { return std::exchange(current, sink); });
}

void Engine::deliverQueuedEvents() {
    // The job below runs on the event thread, so waiting for it there would never end.
    if (state_->events.onThread()) return;
    // A job dropped by a stop breaks the promise, which ends the wait as well.
    auto reached = std::make_shared<std::promise<void>>();
    std::future<void> done = reached->get_future();
    if (!state_->events.post([reached] { reached->set_value(); })) return;
    done.wait();
}

void Engine::setCameraShape(const VideoShape& shape) {
    // An invalid shape leaves the current one in place; a valid one is picked up by a later step.
    if (!shape.valid()) return;
    std::lock_guard lock(state_->mutex);
    state_->cameraShape = shape;
}

void Engine::setAudioShape(const AudioShape& shape) {
    if (!shape.valid()) return;
    std::lock_guard lock(state_->mutex);
    state_->audioShape = shape;
}

// The job holds the state weakly, so queued events do not keep it alive.
bool EngineState::post(Event event) {
    return events.post([weak = weak_from_this(), event = std::move(event)] {
        if (auto state = weak.lock()) state->dispatch(event);
    });
}

namespace {
// What peers of a room say; a room that was left hears none of it, also what was queued before.
bool isFromPeers(std::string_view what) {
    return what == kind::UserJoined || what == kind::UserLeft || what == kind::Message || what == kind::Sei;
}
}  // namespace

void EngineState::dispatch(const Event& event) {
    // Checked on delivery, not on posting: after leave() a queued Message is dropped, while Left
    // is not a peer event and still gets through.
    if (isFromPeers(event.kind) && !membership(event.room)) return;
    handlers.pass(
        [&](const HandlerTable& table) {
            auto found = table.find(event.kind);
            return found == table.end() ? nullptr : found->second;
        },
        [&](const std::shared_ptr<const EventHandler>& handler) { (*handler)(event); });
}

bool EngineState::knows(std::string_view kind) {
    return handlers.inspect([&](const HandlerTable& table) { return table.contains(kind); });
}

// Returns a copy, so that callers can use it without holding the lock.
std::optional<Membership> EngineState::membership(std::string_view room) const {
    std::lock_guard lock(mutex);
    auto found = rooms.find(room);
    if (released || found == rooms.end()) return std::nullopt;
    return found->second;
}

}  // namespace sim
