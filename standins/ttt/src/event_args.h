#pragma once
// Reading an event's fields as the handler arguments they stand for, and the tables of event kinds.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "core.h"
#include "sim/events.h"

namespace kestova {

inline UserId uidOf(const sim::Event& event) { return static_cast<UserId>(event.user); }

inline int intOf(const sim::Event& event, std::string_view name, int fallback = 0) {
    return static_cast<int>(event.args.integer(name, fallback));
}

inline bool flagOf(const sim::Event& event, std::string_view name) { return event.args.flag(name); }

// A text field that may be absent; `get` gives null for an absent one.
class TextArg {
  public:
    TextArg(const sim::Event& event, std::string_view name)
        : value_(event.args.has(name) ? std::optional<std::string>(event.args.text(name)) : std::nullopt) {}
    const char* get() const { return value_ ? value_->c_str() : nullptr; }

  private:
    std::optional<std::string> value_;
};

inline const char* bytesOf(const sim::Event& event) {
    return reinterpret_cast<const char*>(event.bytes.data());
}

RtcStats callStatsOf(const sim::Event& event);
RemoteVideoStats remoteVideoStatsOf(const sim::Event& event);
RemoteAudioStats remoteAudioStatsOf(const sim::Event& event);
RemoteAudioStreamStats remoteAudioStreamStatsOf(const sim::Event& event);

struct EngineEvent {
    std::string_view kind;
    void (*deliver)(Core& core, IRtcEngineEventHandler& handler, const sim::Event& event);
};

struct ChannelEvent {
    std::string_view kind;
    void (*deliver)(Core& core, IChannelEventHandler& handler, IChannel* channel, const sim::Event& event);
};

std::span<const EngineEvent> engineEvents();
std::span<const ChannelEvent> channelEvents();

}  // namespace kestova
