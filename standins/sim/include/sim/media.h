#pragma once
// Where an engine's frames go: the local camera and microphone, and every remote user it receives.
// Frames arrive on the engine's media thread, never on the event thread and never inside a call.

#include <string_view>

#include "sim/frames.h"

namespace sim {

struct MediaSource {
    std::string_view room;  // empty for the local devices
    UserId user = 0;        // 0 for the local devices
};

class MediaSink {
  public:
    virtual ~MediaSink() = default;
    // The reference may be copied to keep the frame past the call.
    virtual void onVideo(const MediaSource& source, const VideoRef& frame) = 0;
    virtual void onAudio(const MediaSource& source, const AudioRef& frame) = 0;
};

// The user who is already in every room, publishing a test pattern and a tone and echoing every
// message.
inline constexpr UserId kEchoUser = 9000;

}  // namespace sim
