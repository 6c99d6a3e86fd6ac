// The shared state's life, its rooms and channels, and the engine's log callback.

#include "core.h"

#include "channel.h"
#include "events.h"

namespace kestova {

Core::Core() {
    registerEvents(*this);
    engine.setMediaSink(this);
}

Core::~Core() { release(); }

void Core::release() {
    if (released_.exchange(true)) return;
    engine.release();
    setLogCallback(nullptr);
}

void Core::log(int level, const std::string& text) {
    std::lock_guard lock(logMutex_);
    if (!logCallback_) return;
    try {
        logCallback_(level, text.c_str());
    } catch (...) {
    }
}

void Core::setLogCallback(LogCallback callback) {
    std::lock_guard lock(logMutex_);
    logCallback_ = callback;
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
    retired.erase(name);
    channels[name] = std::move(link);
}

void Core::retireChannel(const std::string& name) {
    std::lock_guard lock(mutex);
    channels.erase(name);
    retired.insert(name);
}

bool Core::isRetired(std::string_view name) const {
    std::lock_guard lock(mutex);
    return retired.count(name) > 0;
}

}  // namespace kestova
