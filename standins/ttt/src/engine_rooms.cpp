// The main room: joining and leaving, data streams, pushes and relays.

#include <vector>

#include "engine.h"
#include "rooms.h"
#include "text.h"

namespace kestova {

namespace {

// The most a stream message may carry.
constexpr std::size_t kMaxStreamMessage = 1024;

}  // namespace

int RtcEngine::joinChannel(const char* token, const char* channelName, const char* info, UserId uid) {
    // The token is a secret: the log only shows whether one was given.
    auto args = sim::Args().set("token", !orEmpty(token).empty()).set("channelName", orEmpty(channelName));
    args.set("info", orEmpty(info)).set("uid", static_cast<std::int64_t>(uid));
    return core_->callStarted("joinChannel", args, [&] {
        std::string name(orEmpty(channelName));
        if (name.empty() || uid < 0 || core_->channelFor(name)) return failure(ERR_INVALID_ARGUMENT);
        if (!room().empty()) return failure(ERR_REFUSED);
        {
            // A room that a released channel left becomes the main room: its events count again.
            // The room is ours before the join: its callback may run, and leave, before join returns.
            std::lock_guard lock(core_->mutex);
            core_->retired.erase(name);
            core_->room = name;
        }
        auto callId = core_->engine.join(name, static_cast<sim::UserId>(uid));
        std::lock_guard lock(core_->mutex);
        if (!callId) {
            core_->room.clear();
            return failure(ERR_REFUSED);
        }
        // Unless the callback left already.
        if (core_->room == name) core_->callId = *callId;
        return 0;
    });
}

int RtcEngine::leaveChannel() {
    return core_->call("leaveChannel", {}, [&] {
        std::string name;
        {
            std::lock_guard lock(core_->mutex);
            name = std::exchange(core_->room, {});
            core_->callId.clear();
        }
        if (name.empty()) return failure(ERR_NOT_IN_CHANNEL);
        return core_->engine.leave(name) ? 0 : failure(ERR_NOT_IN_CHANNEL);
    });
}

int RtcEngine::createDataStream(int* streamId, int reliable, int ordered) {
    return core_->callStarted("createDataStream",
                              sim::Args().set("reliable", reliable).set("ordered", ordered), [&] {
                                  if (!streamId) return failure(ERR_INVALID_ARGUMENT);
                                  std::lock_guard lock(core_->mutex);
                                  *streamId = core_->nextStream++;
                                  core_->streams.insert(*streamId);
                                  core_->latestStream = *streamId;
                                  return 0;
                              });
}

int RtcEngine::sendStreamMessage(int streamId, const char* data, std::size_t length) {
    auto args = sim::Args().set("streamId", streamId).set("length", static_cast<std::uint64_t>(length));
    return core_->callStarted("sendStreamMessage", args, [&] {
        if (!data || length == 0) return failure(ERR_INVALID_ARGUMENT);
        if (length > kMaxStreamMessage) return failure(ERR_SIZE_TOO_LARGE);
        std::string name;
        {
            std::lock_guard lock(core_->mutex);
            if (!core_->streams.count(streamId)) return failure(ERR_INVALID_ARGUMENT);
            name = core_->room;
        }
        if (name.empty()) return failure(ERR_NOT_IN_CHANNEL);
        const auto* bytes = reinterpret_cast<const std::uint8_t*>(data);
        return core_->engine.sendMessage(name, std::vector<std::uint8_t>(bytes, bytes + length))
                   ? 0
                   : failure(ERR_REFUSED);
    });
}

int RtcEngine::addPublishStreamUrl(const char* url, bool transcodingEnabled, int reserved) {
    auto args = sim::Args().set("transcodingEnabled", transcodingEnabled).set("reserved", reserved);
    return pushIn(*core_, "addPublishStreamUrl", room(), url, true, args);
}

int RtcEngine::removePublishStreamUrl(const char* url) {
    return pushIn(*core_, "removePublishStreamUrl", room(), url, false, {});
}

int RtcEngine::setLiveTranscoding(const LiveTranscoding* transcoding, const char* extraInfo) {
    return transcodeIn(*core_, "setLiveTranscoding", transcoding,
                       sim::Args().set("extraInfo", orEmpty(extraInfo)));
}

int RtcEngine::startChannelMediaRelay(const ChannelMediaRelayConfiguration& configuration) {
    return relayIn(*core_, "startChannelMediaRelay", room(), configuration, {});
}

int RtcEngine::updateChannelMediaRelay(const ChannelMediaRelayConfiguration& configuration) {
    return relayIn(*core_, "updateChannelMediaRelay", room(), configuration, {});
}

int RtcEngine::stopChannelMediaRelay() { return stopRelayIn(*core_, "stopChannelMediaRelay", room(), {}); }

}  // namespace kestova
