// Every event kind, the simulated engine's own and the interface's, and whom it reaches: the
// additional channel whose room it names, else the engine's handler.

#include "events.h"

#include <mutex>
#include <set>

#include "channel.h"
#include "core.h"
#include "event_args.h"
#include "event_tables.h"

namespace agora::face {

namespace {

void dispatch(Core& core, std::string_view kind, const sim::Event& event) {
    auto link = event.room.empty() ? nullptr : core.channelFor(event.room);
    if (!link && !event.room.empty() && core.isRetired(event.room)) return;
    if (link) {
        if (const auto* row = channelEvent(kind)) {
            link->deliver([&](rtc::IChannelEventHandler& handler, rtc::IChannel* channel) {
                row->deliver(core, handler, channel, event);
            });
            return;
        }
    }
    if (kind == sim::kind::Joined) {
        // The engine knows the call id of its room once it has joined, before anyone hears of it.
        std::lock_guard lock(core.mutex);
        if (core.room == event.room) core.callId = event.args.text("callId");
    }
    if (const auto* row = engineEvent(kind)) {
        core.handler.with([&](rtc::IRtcEngineEventHandler& handler) { row->deliver(core, handler, event); });
    }
}

}  // namespace

void registerEvents(Core& core) {
    std::set<std::string_view> kinds;
    for (const auto& row : engineEvents()) kinds.insert(row.kind);
    for (const auto& row : channelEvents()) kinds.insert(row.kind);
    for (auto kind : kinds) {
        core.engine.on(kind, [&core, kind](const sim::Event& event) { dispatch(core, kind, event); });
    }
}

}  // namespace agora::face
