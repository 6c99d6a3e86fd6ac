/*
 * Turns a stream's state change into a start or stop record, by the same two transitions for
 * publishing and for playing. The old and new states are judged together, and any other pair sends
 * nothing. A start record carries the elapsed time in one of its two delay fields; a stop record
 * is given no delay.
 */
#include "adapters/shared/media_records.h"

namespace corvane::adapters {

namespace {

// The old state counts too: a jump 1 -> 3 or a repeated 3 -> 3 is no start.
bool starts(const StreamChange& change) {
    return change.oldState == kStreamStarting && change.newState == kStreamLive;
}

// Falling back from 3 to 2 is no stop, so 3 -> 2 -> 3 sends a second start record with no stop
// between.
bool stops(const StreamChange& change) {
    return change.oldState == kStreamLive && change.newState == kStreamIdle;
}

// The conversion is modular: 250 stays 250, while -1 would become 4294967295.
std::uint32_t elapsedOf(const StreamChange& change) { return static_cast<std::uint32_t>(change.elapsed); }

}  // namespace

// A video change with elapsed 120 gives 0 here and 120 from videoDelayOf, so a start record can
// call both without testing the kind.
std::uint32_t audioDelayOf(const StreamChange& change) {
    return change.type == MediaType::Audio ? elapsedOf(change) : 0;
}

std::uint32_t videoDelayOf(const StreamChange& change) {
    return change.type == MediaType::Video ? elapsedOf(change) : 0;
}

void reportPublishChange(rtc::logReport::LogReporter& reporter, const StreamChange& change,
                         const std::string& sessionId, const std::string& streamId) {
    // The record carries the enumerator's number, 1 for audio and 2 for video, so renumbering
    // MediaType would change what is reported.
    const auto type = static_cast<std::uint32_t>(change.type);
    if (starts(change)) {
        // Designated initialisers must keep the order in which the record declares its fields, or
        // this does not compile.
        reporter.startPublish({.code = 0,
                               .msg = "StartPublish_Success",
                               .type = type,
                               .roomStr = change.roomId,
                               .audioDelay = audioDelayOf(change),
                               .videoDelay = videoDelayOf(change),
                               .sessionId = sessionId,
                               .streamId = streamId});
    } else if (stops(change)) {
        reporter.stopPublish({.code = 0,
                              .msg = "StopPublish_Success",
                              .type = type,
                              .roomStr = change.roomId,
                              .sessionId = sessionId,
                              .streamId = streamId});
    }
}

// Follows reportPublishChange, but identifies the stream by its sender instead of by session and
// stream ids.
void reportSubscribeChange(rtc::logReport::LogReporter& reporter, const StreamChange& change,
                           std::uint64_t senderId) {
    const auto type = static_cast<std::uint32_t>(change.type);
    if (starts(change)) {
        reporter.startPlay({.code = 0,
                            .msg = "StartPlay_Success",
                            .type = type,
                            .senderId = senderId,
                            .roomStr = change.roomId,
                            .audioDelay = audioDelayOf(change),
                            .videoDelay = videoDelayOf(change)});
    } else if (stops(change)) {
        reporter.stopPlay({.code = 0,
                           .msg = "StopPlay_Success",
                           .type = type,
                           .senderId = senderId,
                           .roomStr = change.roomId});
    }
}

}  // namespace corvane::adapters
