// The shared state of one engine: its rooms, data streams and channels.

#include "core.h"

#include "channel.h"
#include "events.h"

namespace agora::face {

Core::Core() = default;

// Covers a core that was never released by hand; after an earlier release this call does nothing.
Core::~Core() { release(); }

void Core::start() {
    registerEvents(*this);
    engine.setMediaSink(this);
}

void Core::release() {
    // The exchange lets exactly one caller through, so an explicit release followed by the
    // destructor tears down once.
    if (released_.exchange(true)) return;
    // Stops the simulated engine's threads first: from here on no event or frame is delivered.
    engine.release();
    handler.set(nullptr);
    audioObserver.set(nullptr);
    videoObserver.set(nullptr);
    encodedObserver.set(nullptr);
    std::lock_guard lock(mutex);
    room.clear();
    streams.clear();
    // A link can outlive the map through other holders, so it is marked as not joined before it is
    // dropped. The core's mutex is taken before the link's; code that nests them the other way
    // round could deadlock with this loop.
    for (auto& [id, link] : channels) {
        std::lock_guard channelLock(link->mutex);
        link->joined = false;
    }
    channels.clear();
    snapshots.clear();
}

std::string Core::mainRoom() const {
    std::lock_guard lock(mutex);
    return room;
}

std::shared_ptr<ChannelLink> Core::channelFor(std::string_view name) const {
    std::lock_guard lock(mutex);
    auto found = channels.find(name);
    return found == channels.end() ? nullptr : found->second;
}

void Core::addChannel(const std::string& name, std::shared_ptr<ChannelLink> link) {
    std::lock_guard lock(mutex);
    // Replaces a link already stored under the name. Erasing the retired mark makes the name live
    // again for a recreated channel.
    channels[name] = std::move(link);
    retired.erase(name);
}

bool Core::isRetired(std::string_view name) const {
    std::lock_guard lock(mutex);
    // A retired name stops counting as retired while the main channel is in that room.
    return retired.contains(name) && room != name;
}

void Core::removeChannel(const std::string& name) {
    std::lock_guard lock(mutex);
    if (channels.erase(name) > 0) retired.insert(name);
    std::erase_if(streams, [&](const auto& entry) { return entry.second.owner == name; });
}

int Core::openStream(const std::string& owner) {
    std::lock_guard lock(mutex);
    auto id = nextStream++;
    streams[id] = {.owner = owner};
    return id;
}

std::optional<std::string> Core::streamRoom(int id, const std::string& owner) const {
    std::lock_guard lock(mutex);
    auto found = streams.find(id);
    // A stream is visible to its own owner only: if stream 1 belongs to "a", asking for it with an
    // empty owner gives nothing.
    if (found == streams.end() || found->second.owner != owner) return std::nullopt;
    // For the main channel this is an empty string, not nullopt, while no room is joined.
    return owner.empty() ? room : owner;
}

int Core::firstStreamOf(const std::string& owner) const {
    std::lock_guard lock(mutex);
    for (const auto& [id, stream] : streams) {
        if (stream.owner == owner) return id;
    }
    // Ids start at 1, so 0 can stand for "no stream". The ordered map makes the id returned above
    // the lowest one.
    return 0;
}

}  // namespace agora::face
