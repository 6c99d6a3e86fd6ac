/*
 * Keeps the simulated surroundings that all engines in the process share: the engines themselves,
 * the log of calls, imposed results, room members, arrivals and devices. One mutex guards this
 * state, and lookups return copies, so callers can go on without the lock. Engines are held weakly
 * and turned into strong references only while in use. A call passes through record, which logs it
 * and says whether a result is imposed on it.
 */
#include "world.h"

#include <algorithm>
#include <cstdio>

#include "engine_state.h"

namespace sim {

namespace {
// Ids the engine picks for a user who joins as 0 start above any small id a test would choose.
constexpr UserId kFirstChosenUser = 100000;

struct DefaultDevice {
    DeviceKind kind;
    const char* id;
    const char* name;
};

constexpr DefaultDevice kDefaultDevices[] = {
    {DeviceKind::Microphone, "mic-1", "Built-in Microphone"},
    {DeviceKind::Microphone, "mic-2", "USB Headset Microphone"},
    {DeviceKind::Speaker, "speaker-1", "Built-in Speakers"},
    {DeviceKind::Speaker, "speaker-2", "USB Headset"},
    {DeviceKind::Camera, "camera-1", "Integrated Camera"},
    {DeviceKind::Camera, "camera-2", "USB Camera"},
};

// The enum value is the array index, so each kind must lie between 0 and 2.
std::size_t slot(DeviceKind kind) { return static_cast<std::size_t>(kind); }
}  // namespace

World& world() {
    static auto* shared = new World();  // engines' threads may use it until the process ends
    return *shared;
}

std::array<std::vector<Device>, 3> World::defaultDevices() {
    std::array<std::vector<Device>, 3> devices;
    for (const auto& device : kDefaultDevices)
        devices[slot(device.kind)].push_back({.id = device.id, .name = device.name});
    return devices;
}

void World::addEngine(const std::shared_ptr<EngineState>& engine) {
    std::lock_guard lock(mutex_);
    // Set under the same lock as World::setManual, so a change of clock cannot slip in between and
    // miss the new engine. The worker's own mutex is taken inside this one; taking them in the
    // other order could deadlock.
    engine->media.setManual(manual_);
    engines_.push_back(engine);
}

void World::removeEngine(std::uint64_t id) {
    std::lock_guard lock(mutex_);
    std::erase_if(engines_, [&](const auto& weak) {
        auto engine = weak.lock();
        // Entries whose engine has already ended are swept out along the way.
        return !engine || engine->id == id;
    });
}

std::vector<std::shared_ptr<EngineState>> World::engines() {
    std::lock_guard lock(mutex_);
    std::vector<std::shared_ptr<EngineState>> live;
    for (const auto& weak : engines_) {
        if (auto engine = weak.lock()) live.push_back(std::move(engine));
    }
    return live;
}

// Searches the copy from engines(), which does the locking, and returns a strong reference that
// keeps the engine alive for the caller.
std::shared_ptr<EngineState> World::engine(std::uint64_t id) {
    for (auto& engine : engines()) {
        if (engine->id == id) return engine;
    }
    return nullptr;
}

std::uint64_t World::newEngineId() {
    std::lock_guard lock(mutex_);
    return ++lastEngine_;
}

UserId World::newUserId() {
    std::lock_guard lock(mutex_);
    return kFirstChosenUser + ++lastUser_;
}

std::string World::newCallId() {
    std::uint64_t high = 0;
    std::uint64_t low = 0;
    {
        std::lock_guard lock(mutex_);
        high = random_();
        low = random_();
    }
    constexpr std::size_t kCallIdLength = 32;
    char text[kCallIdLength + 1];
    // Zero padding keeps the length at 32 hex digits even when a number is small; the extra byte
    // in the buffer holds the terminator.
    std::snprintf(text, sizeof text, "%016llx%016llx", static_cast<unsigned long long>(high),
                  static_cast<unsigned long long>(low));
    return text;
}

// Logs the call even when a failure is imposed. A result forced by name comes first, and such a
// call does not use up the countdown of failCall. An empty return means that no result is imposed.
std::optional<int> World::record(std::uint64_t engine, std::string_view call, const std::string& args) {
    std::lock_guard lock(mutex_);
    calls_.push_back({.engine = engine, .name = std::string(call), .args = args});
    auto forced = forced_.find(call);
    if (forced == forced_.end()) return countedFailure();
    // Copied out before the erase, which invalidates the iterator.
    int result = forced->second.result;
    if (forced->second.times == control::Times::Once) forced_.erase(forced);
    return result;
}

std::vector<control::Call> World::calls() {
    std::lock_guard lock(mutex_);
    return calls_;
}

// The caller must hold mutex_. With failAfter_ at 2, two calls pass and the third gets
// failResult_; at 0 the next call does. The countdown then disarms itself, so it fails one call
// only.
std::optional<int> World::countedFailure() {
    if (!failAfter_) return std::nullopt;
    if (*failAfter_ > 0) {
        --*failAfter_;
        return std::nullopt;
    }
    failAfter_.reset();
    return failResult_;
}

void World::failCall(std::size_t nth, int result) {
    std::lock_guard lock(mutex_);
    failAfter_ = nth;
    failResult_ = result;
}

bool World::failurePending() {
    std::lock_guard lock(mutex_);
    return failAfter_.has_value();
}

void World::force(std::string_view call, Forced forced) {
    std::lock_guard lock(mutex_);
    forced_.insert_or_assign(std::string(call), forced);
}

// Returns who was there before the newcomer, copied ahead of the push. Duplicates are not checked:
// an engine that enters twice is listed twice, and exit removes both entries.
std::vector<Member> World::enter(std::string_view room, const Member& member) {
    std::lock_guard lock(mutex_);
    auto& present = members_[std::string(room)];
    auto others = present;
    present.push_back(member);
    return others;
}

std::vector<Member> World::exit(std::string_view room, std::uint64_t engine) {
    std::lock_guard lock(mutex_);
    auto found = members_.find(room);
    if (found == members_.end()) return {};
    std::erase_if(found->second, [&](const Member& member) { return member.engine == engine; });
    // Copied before the room may be erased, since that destroys the list. Rooms left empty are
    // dropped from the map.
    auto others = found->second;
    if (others.empty()) members_.erase(found);
    return others;
}

std::vector<Member> World::members(std::string_view room) {
    std::lock_guard lock(mutex_);
    auto found = members_.find(room);
    return found == members_.end() ? std::vector<Member>{} : found->second;
}

void World::arrive(std::string_view room, control::Arrival arrival) {
    std::lock_guard lock(mutex_);
    arrivals_[std::string(room)].push_back(std::move(arrival));
}

// Reading does not consume the arrivals; they stay listed until reset.
std::vector<control::Arrival> World::arrivals(std::string_view room) {
    std::lock_guard lock(mutex_);
    auto found = arrivals_.find(room);
    return found == arrivals_.end() ? std::vector<control::Arrival>{} : found->second;
}

std::vector<Device> World::devices(DeviceKind kind) {
    std::lock_guard lock(mutex_);
    return devices_[slot(kind)];
}

// The id is the key within a kind: a known device is replaced in place and keeps its position, a
// new one goes to the end.
void World::addDevice(DeviceKind kind, const Device& device) {
    std::lock_guard lock(mutex_);
    auto& list = devices_[slot(kind)];
    auto same =
        std::find_if(list.begin(), list.end(), [&](const Device& known) { return known.id == device.id; });
    if (same != list.end()) {
        *same = device;
    } else {
        list.push_back(device);
    }
}

bool World::removeDevice(DeviceKind kind, std::string_view id) {
    std::lock_guard lock(mutex_);
    return std::erase_if(devices_[slot(kind)], [&](const Device& device) { return device.id == id; }) > 0;
}

void World::setManual(bool manual) {
    std::lock_guard lock(mutex_);
    manual_ = manual;
    for (const auto& weak : engines_) {
        if (auto engine = weak.lock()) engine->media.setManual(manual);
    }
}

VideoShape World::echoShape() {
    std::lock_guard lock(mutex_);
    return echoShape_;
}

void World::setEchoShape(const VideoShape& shape) {
    std::lock_guard lock(mutex_);
    echoShape_ = shape;
}

// Engines, room members, the clock mode and the id counters are left alone, so running engines
// stay registered and new ids do not repeat earlier ones.
void World::reset() {
    std::lock_guard lock(mutex_);
    calls_.clear();
    forced_.clear();
    failAfter_.reset();
    arrivals_.clear();
    devices_ = defaultDevices();
    echoShape_ = {};
}

}  // namespace sim
