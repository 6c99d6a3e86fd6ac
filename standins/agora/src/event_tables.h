#pragma once
// The event tables: for each kind, how an event of it becomes a handler call.

#include <span>
#include <string_view>

#include "agora/rtc_engine.h"
#include "sim/events.h"

namespace agora::face {

class Core;

struct EngineEvent {
    std::string_view kind;
    void (*deliver)(Core& core, rtc::IRtcEngineEventHandler& handler, const sim::Event& event);
};

struct ChannelEvent {
    std::string_view kind;
    void (*deliver)(Core& core, rtc::IChannelEventHandler& handler, rtc::IChannel* channel,
                    const sim::Event& event);
};

std::span<const EngineEvent> engineEvents();
std::span<const ChannelEvent> channelEvents();
const EngineEvent* engineEvent(std::string_view kind);
const ChannelEvent* channelEvent(std::string_view kind);

// What the engine does with a snapshot: writes the picture to the file asked for, then reports.
void deliverSnapshot(Core& core, rtc::IRtcEngineEventHandler& handler, const sim::Event& event);

}  // namespace agora::face
