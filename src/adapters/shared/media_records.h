#pragma once
// Publish and subscribe records: a vendor's state change of a local or remote stream becomes a
// start or stop record, when it is one. States are numbered 1 idle, 2 in progress, 3 publishing or
// subscribed; an adapter whose vendor numbers them otherwise converts them first.

#include <cstdint>
#include <string>

#include "diagnostics/telemetry/log_reporter.h"

namespace corvane::adapters {

enum class MediaType : std::uint32_t { Audio = 1, Video = 2 };

constexpr int kStreamIdle = 1;
constexpr int kStreamStarting = 2;
constexpr int kStreamLive = 3;

struct StreamChange {
    MediaType type = MediaType::Audio;
    std::string roomId{};
    int oldState = 0;
    int newState = 0;
    int elapsed = 0;
};

// The two delays of a start record: the elapsed time goes to the field of the stream's own kind.
std::uint32_t audioDelayOf(const StreamChange& change);
std::uint32_t videoDelayOf(const StreamChange& change);

// "StartPublish_Success" on 2 -> 3, "StopPublish_Success" on 3 -> 1; nothing otherwise.
void reportPublishChange(rtc::logReport::LogReporter& reporter, const StreamChange& change,
                         const std::string& sessionId, const std::string& streamId);
// "StartPlay_Success" on 2 -> 3, "StopPlay_Success" on 3 -> 1 for the sender; nothing otherwise.
void reportSubscribeChange(rtc::logReport::LogReporter& reporter, const StreamChange& change,
                           std::uint64_t senderId);

}  // namespace corvane::adapters
