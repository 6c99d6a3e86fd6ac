// Rooms: presence, in-band messages, pushed frames, stream pushes and relays.

#include "engine_state.h"
#include "sim/engine.h"
#include "world.h"

namespace sim {

namespace {
constexpr std::int64_t kJoinElapsedMs = 0;

// The names "a" and "b" give "a,b"; an empty list gives an empty text.
std::string joined(const std::vector<std::string>& names) {
    std::string text;
    for (const auto& name : names) text += (text.empty() ? "" : ",") + name;
    return text;
}

Event roomEvent(std::string_view what, std::string_view room, UserId user) {
    return {.kind = std::string(what), .room = std::string(room), .user = user};
}

// Tells every other engine in the room, from `user`.
void tellOthers(std::uint64_t self, std::string_view room, const Event& event) {
    for (const auto& member : world().members(room)) {
        // The sender is skipped by engine, not by user, since two engines may pass the same user
        // to join().
        if (member.engine == self) continue;
        if (auto peer = member.state.lock()) peer->post(event);
    }
}
}  // namespace

// The result is empty for an empty room name, a released engine or a room already joined. The room
// is stored before anything is posted, because dispatch() drops UserJoined for a room that is not
// there. Joined is queued first, then the echo user, then the users world() names as others, so a
// handler hears of its own join before theirs.
std::optional<std::string> Engine::join(std::string_view room, UserId user) {
    if (room.empty()) return std::nullopt;
    // Drawn before the checks below, so a join that is then refused has taken an id as well.
    if (user == 0) user = world().newUserId();
    {
        std::lock_guard lock(state_->mutex);
        if (state_->released || state_->rooms.contains(room)) return std::nullopt;
        state_->rooms.emplace(std::string(room),
                              Membership{.user = user, .joinedStep = state_->steps.load()});
        ++state_->roomsVersion;
    }
    auto callId = world().newCallId();
    auto others = world().enter(room, {.engine = state_->id, .user = user, .state = state_});
    auto event = roomEvent(kind::Joined, room, user);
    event.args.set("callId", callId).set("elapsedMs", kJoinElapsedMs);
    state_->post(std::move(event));
    state_->post(roomEvent(kind::UserJoined, room, kEchoUser));
    for (const auto& other : others) {
        state_->post(roomEvent(kind::UserJoined, room, other.user));
        if (auto peer = other.state.lock()) peer->post(roomEvent(kind::UserJoined, room, user));
    }
    return callId;
}

// Erasing under the lock decides between two leaves at once: only one finds the room and tells the
// peers. The calls to world() and to the peers come after the lock is dropped.
bool Engine::leave(std::string_view room) {
    UserId user = 0;
    {
        std::lock_guard lock(state_->mutex);
        auto found = state_->rooms.find(room);
        if (state_->released || found == state_->rooms.end()) return false;
        user = found->second.user;
        state_->rooms.erase(found);
        ++state_->roomsVersion;
    }
    for (const auto& other : world().exit(room, state_->id)) {
        if (auto peer = other.state.lock()) peer->post(roomEvent(kind::UserLeft, room, user));
    }
    state_->post(roomEvent(kind::Left, room, user));
    return true;
}

std::vector<std::string> Engine::rooms() const {
    std::lock_guard lock(state_->mutex);
    std::vector<std::string> names;
    for (const auto& [name, membership] : state_->rooms) names.push_back(name);
    return names;
}

// 0 means that the room is not joined; join() replaces a requested 0 by a new id.
UserId Engine::userIn(std::string_view room) const {
    auto membership = state_->membership(room);
    return membership ? membership->user : 0;
}

namespace {
// Records the arrival, then plays both receivers: this engine gets the bytes back as if from the
// echo user, and the same event, relabelled with the sender's user, goes to the other engines.
// When user 7 sends, its own handler sees 9000 and the peers see 7.
bool sendInBand(EngineState& state, std::string_view what, control::Reached reached, std::string_view room,
                const std::vector<std::uint8_t>& bytes) {
    auto membership = state.membership(room);
    if (!membership) return false;
    world().arrive(room, {.what = reached, .engine = state.id, .user = membership->user, .bytes = bytes});
    auto echo = roomEvent(what, room, kEchoUser);
    echo.bytes = bytes;
    state.post(echo);
    echo.user = membership->user;
    tellOthers(state.id, room, echo);
    return true;
}
}  // namespace

bool Engine::sendMessage(std::string_view room, const std::vector<std::uint8_t>& bytes) {
    return sendInBand(*state_, kind::Message, control::Reached::Message, room, bytes);
}

bool Engine::sendSei(std::string_view room, const std::vector<std::uint8_t>& bytes) {
    return sendInBand(*state_, kind::Sei, control::Reached::Sei, room, bytes);
}

// Peers are not given a pushed frame: its shape and fingerprint are recorded as an arrival, so a
// test can compare it with the source without the picture being kept. A fingerprint of 0 refuses
// the frame.
bool Engine::pushVideo(std::string_view room, const VideoView& frame) {
    auto membership = state_->membership(room);
    auto print = fingerprint(frame);
    if (!membership || print == 0) return false;
    world().arrive(room, {.what = control::Reached::Video,
                          .engine = state_->id,
                          .user = membership->user,
                          .shape = frame.shape,
                          .fingerprint = print});
    return true;
}

// Works as for video, but the arrival carries no shape.
bool Engine::pushAudio(std::string_view room, const AudioView& frame) {
    auto membership = state_->membership(room);
    auto print = fingerprint(frame);
    if (!membership || print == 0) return false;
    world().arrive(room, {.what = control::Reached::Audio,
                          .engine = state_->id,
                          .user = membership->user,
                          .fingerprint = print});
    return true;
}

namespace {
// Leaves an arrival with the url as its detail and posts PushState to this engine alone. No list
// of running pushes is kept here, so a stop is reported without looking for its start.
bool reportPush(EngineState& state, control::Reached reached, std::string_view room, std::string_view url) {
    auto membership = state.membership(room);
    if (!membership || url.empty()) return false;
    world().arrive(
        room, {.what = reached, .engine = state.id, .user = membership->user, .detail = std::string(url)});
    auto event = roomEvent(kind::PushState, room, membership->user);
    auto started = reached == control::Reached::PushStarted;
    event.args.set("url", url).set("state", started ? state::Started : state::Stopped).set("code", 0);
    state.post(std::move(event));
    return true;
}

// The arrivals are recorded in the target rooms with the source room as their detail, while a
// single event goes to the relaying engine. A relay from "a" to "b" and "c" records two arrivals
// and posts one RelayState whose rooms are "b,c".
void reportRelay(EngineState& state, std::string_view room, UserId user,
                 const std::vector<std::string>& targets, bool started) {
    auto reached = started ? control::Reached::RelayStarted : control::Reached::RelayStopped;
    for (const auto& target : targets) {
        world().arrive(target,
                       {.what = reached, .engine = state.id, .user = user, .detail = std::string(room)});
    }
    auto event = roomEvent(kind::RelayState, room, user);
    event.args.set("rooms", joined(targets))
        .set("state", started ? state::Started : state::Stopped)
        .set("code", 0);
    state.post(std::move(event));
}
}  // namespace

bool Engine::startPush(std::string_view room, std::string_view url) {
    return reportPush(*state_, control::Reached::PushStarted, room, url);
}

bool Engine::stopPush(std::string_view room, std::string_view url) {
    return reportPush(*state_, control::Reached::PushStopped, room, url);
}

bool Engine::startRelay(std::string_view room, const std::vector<std::string>& targets) {
    UserId user = 0;
    {
        std::lock_guard lock(state_->mutex);
        auto found = state_->rooms.find(room);
        if (state_->released || found == state_->rooms.end() || targets.empty()) return false;
        // A second start replaces the list, so stopRelay() reports only the targets of the latest
        // start.
        found->second.relayTargets = targets;
        user = found->second.user;
    }
    reportRelay(*state_, room, user, targets, true);
    return true;
}

bool Engine::stopRelay(std::string_view room) {
    std::vector<std::string> targets;
    UserId user = 0;
    {
        std::lock_guard lock(state_->mutex);
        auto found = state_->rooms.find(room);
        if (state_->released || found == state_->rooms.end() || found->second.relayTargets.empty())
            return false;
        // The swap empties the stored list, so a second stop finds nothing to end and returns
        // false. It also keeps the targets for the report, which is made once the lock is dropped.
        targets.swap(found->second.relayTargets);
        user = found->second.user;
    }
    reportRelay(*state_, room, user, targets, false);
    return true;
}

}  // namespace sim
