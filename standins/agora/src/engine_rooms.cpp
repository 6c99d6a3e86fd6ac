// The main channel: joining and leaving, data streams, pushes, relays and snapshots.

#include <vector>

#include "engine.h"
#include "text.h"

namespace agora::face {

// Carries out the room operations of the main channel. Each public method packs its arguments into
// sim::Args and gives the core the call's name, those arguments and a lambda that does the work
// and returns 0 or a failure code. Helpers that take an owner or a room do the checks and the
// engine call for streams, pushes and relays. The room, call id, retired rooms and pending
// snapshots live in the core and are changed under its mutex. Pushes and relays act on the room
// that joinChannel stored.
int sendIn(Core& core, const std::string& owner, int streamId, const char* data, size_t length) {
    // Null data with length 0 passes and is sent as an empty message; null with a length above 0
    // is refused.
    if (!data && length > 0) return failure(rtc::ERR_INVALID_ARGUMENT);
    auto room = core.streamRoom(streamId, owner);
    if (!room) return failure(rtc::ERR_NOT_FOUND);
    // Two different misses: no value means the owner has no such stream, while an empty room means
    // the stream exists but its room is not joined. The first must be tested before the value is
    // read.
    if (room->empty()) return failure(rtc::ERR_NOT_READY);
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(data);
    return core.engine.sendMessage(*room, {bytes, bytes + length}) ? 0 : failure(rtc::ERR_NOT_READY);
}

int pushIn(Core& core, const std::string& room, const char* url, bool start) {
    // Null and empty addresses fail alike, so the pointer handed to the engine below is never
    // null.
    if (orEmpty(url).empty()) return failure(rtc::ERR_INVALID_ARGUMENT);
    const bool done = start ? core.engine.startPush(room, url) : core.engine.stopPush(room, url);
    return done ? 0 : failure(rtc::ERR_NOT_READY);
}

int startRelayIn(Core& core, const std::string& room,
                 const rtc::ChannelMediaRelayConfiguration& configuration) {
    std::vector<std::string> targets;
    // The target list is filled and checked before the engine is asked, so a bad configuration
    // starts nothing.
    if (!relayTargets(configuration, targets)) return failure(rtc::ERR_INVALID_ARGUMENT);
    return core.engine.startRelay(room, targets) ? 0 : failure(rtc::ERR_NOT_READY);
}

int RtcEngine::joinChannel(const char* token, const char* channelId, const char* info, rtc::uid_t uid) {
    sim::Args args;
    args.set("token", orEmpty(token))
        .set("channelId", orEmpty(channelId))
        .set("info", orEmpty(info))
        .set("uid", uid);
    return core_->callStarted("joinChannel", args, [&] {
        std::string room(orEmpty(channelId));
        if (room.empty()) return failure(rtc::ERR_INVALID_ARGUMENT);
        // Any main room blocks a second join, even one to the same name. A room held by an
        // additional channel is refused too, since dispatch routes events by room name and would
        // give them to that channel.
        if (!core_->mainRoom().empty() || core_->channelFor(room)) return failure(rtc::ERR_ALREADY_IN_USE);
        {
            // The room is ours before the join: its callback may run, and leave, before join returns.
            std::lock_guard lock(core_->mutex);
            core_->room = room;
            // dispatch drops events of a retired room that has no channel, so without this a room
            // used earlier would join without its callbacks.
            core_->retired.erase(room);
        }
        // Runs after the block above has released the mutex, because dispatch takes the same mutex
        // when it handles the joined event.
        auto callId = core_->engine.join(room, uid);
        std::lock_guard lock(core_->mutex);
        if (!callId) {
            // Undoes the claim only if it is still this one. If a callback left room "a" and
            // joined "b" meanwhile, "b" stays.
            if (core_->room == room) core_->room.clear();
            return failure(rtc::ERR_ALREADY_IN_USE);
        }
        // Unless the callback left already.
        if (core_->room == room) core_->callId = *callId;
        return 0;
    });
}

int RtcEngine::leaveChannel() {
    return core_->call("leaveChannel", {}, [&] {
        auto room = core_->mainRoom();
        // Leaving without a room counts as success, so a repeated leave does no harm.
        if (room.empty()) return 0;
        // The room is cleared only after the engine has left, so events raised during the leave
        // still find it as the main room. The call id is not cleared here.
        core_->engine.leave(room);
        std::lock_guard lock(core_->mutex);
        core_->room.clear();
        return 0;
    });
}

int RtcEngine::getCallId(char* callId, unsigned int length) {
    return core_->call("getCallId", {}, [&] {
        // Held through the copy, since a join on another thread may replace the text.
        std::lock_guard lock(core_->mutex);
        return copyText(core_->callId, callId, length) ? 0 : failure(rtc::ERR_INVALID_ARGUMENT);
    });
}

int RtcEngine::createDataStream(int* streamId, bool reliable, bool ordered) {
    sim::Args args;
    // Both flags appear only in the call's arguments; the stream is opened the same way whatever
    // they say.
    args.set("reliable", reliable).set("ordered", ordered);
    return core_->callStarted("createDataStream", args, [&] {
        if (!streamId) return failure(rtc::ERR_INVALID_ARGUMENT);
        *streamId = core_->openStream({});
        return 0;
    });
}

int RtcEngine::sendStreamMessage(int streamId, const char* data, size_t length) {
    sim::Args args;
    args.set("streamId", streamId).set("length", static_cast<std::uint64_t>(length));
    return core_->callStarted("sendStreamMessage", args,
                              [&] { return sendIn(*core_, {}, streamId, data, length); });
}

int RtcEngine::addPublishStreamUrl(const char* url, bool transcodingEnabled) {
    sim::Args args;
    args.set("url", orEmpty(url)).set("transcodingEnabled", transcodingEnabled);
    return core_->callStarted("addPublishStreamUrl", args,
                              [&] { return pushIn(*core_, core_->mainRoom(), url, true); });
}

int RtcEngine::removePublishStreamUrl(const char* url) {
    return core_->callStarted("removePublishStreamUrl", sim::Args().set("url", orEmpty(url)),
                              [&] { return pushIn(*core_, core_->mainRoom(), url, false); });
}

int RtcEngine::setLiveTranscoding(const rtc::LiveTranscoding& transcoding) {
    sim::Args args;
    args.set("width", transcoding.width)
        .set("height", transcoding.height)
        .set("videoBitrate", transcoding.videoBitrate);
    args.set("audioSampleRate", transcoding.audioSampleRate).set("audioChannels", transcoding.audioChannels);
    args.set("userCount", transcoding.userCount);
    return core_->call("setLiveTranscoding", args, [&] {
        // Checks the list without applying a layout: 0 users with a null list is accepted, 2 users
        // with a null list is refused.
        const bool usersGiven = transcoding.userCount == 0 || transcoding.transcodingUsers;
        return usersGiven ? 0 : failure(rtc::ERR_INVALID_ARGUMENT);
    });
}

int RtcEngine::relay(std::string_view name, const rtc::ChannelMediaRelayConfiguration& configuration) {
    sim::Args args;
    // The source name is passed on for the record only; the relay always starts from the main
    // room. A missing srcInfo gives an empty text.
    args.set("source",
             configuration.srcInfo ? orEmpty(configuration.srcInfo->channelName) : std::string_view());
    args.set("destinations", joinedTargets(configuration)).set("destCount", configuration.destCount);
    return core_->callStarted(name, args,
                              [&] { return startRelayIn(*core_, core_->mainRoom(), configuration); });
}

int RtcEngine::startChannelMediaRelay(const rtc::ChannelMediaRelayConfiguration& configuration) {
    return relay("startChannelMediaRelay", configuration);
}

// Takes the same path as a start, so the configuration must hold the full list of targets, not
// just the changes.
int RtcEngine::updateChannelMediaRelay(const rtc::ChannelMediaRelayConfiguration& configuration) {
    return relay("updateChannelMediaRelay", configuration);
}

int RtcEngine::stopChannelMediaRelay() {
    return core_->callStarted("stopChannelMediaRelay", {}, [&] {
        return core_->engine.stopRelay(core_->mainRoom()) ? 0 : failure(rtc::ERR_NOT_READY);
    });
}

int RtcEngine::takeSnapshot(const char* channel, rtc::uid_t uid, const char* filePath) {
    sim::Args args;
    args.set("channel", orEmpty(channel)).set("uid", uid).set("filePath", orEmpty(filePath));
    return core_->callStarted("takeSnapshot", args, [&] {
        if (orEmpty(filePath).empty()) return failure(rtc::ERR_INVALID_ARGUMENT);
        // Covers both the request and the stored entry, so no other holder of the mutex sees an
        // accepted snapshot without its path.
        std::lock_guard lock(core_->mutex);
        // The local camera shows in any channel; a remote user only in a joined one.
        const std::string room = uid == 0 ? std::string() : std::string(orEmpty(channel));
        if (!core_->engine.snapshot(room, uid)) return failure(rtc::ERR_NOT_READY);
        // Keeps the channel text as the caller gave it, even for uid 0, where the engine was given
        // an empty room.
        core_->snapshots.push_back({.channel = std::string(orEmpty(channel)), .uid = uid, .path = filePath});
        return 0;
    });
}

int RtcEngine::enableContentInspect(bool enabled, const rtc::ContentInspectConfig& config) {
    sim::Args args;
    args.set("enabled", enabled)
        .set("extraInfo", orEmpty(config.extraInfo))
        .set("moduleCount", config.moduleCount);
    return core_->call("enableContentInspect", args, [&] {
        // Both ends are allowed, from 0 to kMaxModules. The count is checked even when enabled is
        // false.
        const bool fits =
            config.moduleCount >= 0 && config.moduleCount <= rtc::ContentInspectConfig::kMaxModules;
        return fits ? 0 : failure(rtc::ERR_INVALID_ARGUMENT);
    });
}

}  // namespace agora::face
