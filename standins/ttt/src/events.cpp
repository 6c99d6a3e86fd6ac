// Every event kind, the simulated engine's own and the interface's, and whom it reaches: the
// additional channel whose room it names, else the engine's handler. A line for the log callback
// is a kind of its own.

#include "events.h"

#include <set>

#include "channel.h"
#include "event_args.h"

namespace kestova {

namespace {

constexpr std::string_view kLogKind = "log";  // args: level, text

const ChannelEvent* channelEvent(std::string_view kind) {
    for (const auto& row : channelEvents()) {
        if (row.kind == kind) return &row;
    }
    return nullptr;
}

const EngineEvent* engineEvent(std::string_view kind) {
    for (const auto& row : engineEvents()) {
        if (row.kind == kind) return &row;
    }
    return nullptr;
}

void dispatch(Core& core, std::string_view kind, const sim::Event& event) {
    auto link = event.room.empty() ? nullptr : core.channelFor(event.room);
    if (!link && !event.room.empty() && core.isRetired(event.room)) return;
    if (link) {
        // The channel knows its call id once it has joined, before anyone hears of the join.
        if (kind == sim::kind::Joined) link->setCallId(event.args.text("callId"));
        if (const auto* row = channelEvent(kind)) {
            link->deliver([&](IChannelEventHandler& handler, IChannel* channel) {
                row->deliver(core, handler, channel, event);
            });
            return;
        }
    }
    if (const auto* row = engineEvent(kind)) {
        core.handler.with([&](IRtcEngineEventHandler& handler) { row->deliver(core, handler, event); });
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
    core.engine.on(kLogKind, [&core](const sim::Event& event) {
        core.log(static_cast<int>(event.args.integer("level")), event.args.text("text"));
    });
}

}  // namespace kestova
