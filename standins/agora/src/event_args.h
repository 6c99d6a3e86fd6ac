#pragma once
// Reading an event's fields as the handler arguments they stand for.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "agora/rtc_records.h"
#include "sim/events.h"

namespace agora::face {

inline rtc::uid_t uidOf(const sim::Event& event) { return static_cast<rtc::uid_t>(event.user); }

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

// The room of a channel event as the handler's channel text.
inline const char* roomOf(const sim::Event& event) { return event.room.c_str(); }

rtc::RtcStats callStatsOf(const sim::Event& event);
rtc::RemoteVideoStats remoteVideoStatsOf(const sim::Event& event);
rtc::RemoteAudioStats remoteAudioStatsOf(const sim::Event& event);
rtc::LocalVideoStats localVideoStatsOf(const sim::Event& event);
rtc::LocalAudioStats localAudioStatsOf(const sim::Event& event);

}  // namespace agora::face
