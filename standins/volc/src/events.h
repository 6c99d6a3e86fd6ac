#pragma once
// Turns the simulation's events into calls of the engine's and the rooms' handlers. Every vendor
// callback is also an event kind of its own name, which a test may raise with its arguments as fields.

#include <string>
#include <string_view>

#include "sim/events.h"

namespace bytertc::engine {

class Core;

void registerEvents(Core& core);
// The vendor kinds, raised with fields named after the callbacks' arguments.
void registerVendorEvents(Core& core);
std::string_view firstFrameKind(bool local, bool video);

// Texts of an event that must outlive the callback's arguments.
struct EventTexts {
    explicit EventTexts(const sim::Event& event)
        : room(event.room), user(event.args.text("uid", std::to_string(event.user))) {}
    std::string room;
    std::string user;
};

}  // namespace bytertc::engine
