// Relays, pushes and mixing layouts of a room: checked, then handed to the simulated engine, which
// reports success with an event.

#include "rooms.h"

#include <vector>

#include "text.h"

namespace kestova {

int relayIn(Core& core, std::string_view name, const std::string& room,
            const ChannelMediaRelayConfiguration& configuration, sim::Args args) {
    const auto* source = configuration.srcInfo;
    args.set("source", source ? orEmpty(source->channelName) : std::string_view())
        .set("destinations", describeTargets(configuration))
        .set("destCount", configuration.destCount);
    return core.call(name, args, [&] {
        std::vector<std::string> targets;
        if (!relayTargets(configuration, targets)) return failure(ERR_INVALID_ARGUMENT);
        if (room.empty()) return failure(ERR_NOT_IN_CHANNEL);
        return core.engine.startRelay(room, targets) ? 0 : failure(ERR_REFUSED);
    });
}

int stopRelayIn(Core& core, std::string_view name, const std::string& room, sim::Args args) {
    return core.call(name, args, [&] {
        if (room.empty()) return failure(ERR_NOT_IN_CHANNEL);
        return core.engine.stopRelay(room) ? 0 : failure(ERR_REFUSED);
    });
}

int pushIn(Core& core, std::string_view name, const std::string& room, const char* url, bool start,
           sim::Args args) {
    return core.call(name, args.set("url", orEmpty(url)), [&] {
        if (orEmpty(url).empty()) return failure(ERR_INVALID_ARGUMENT);
        if (room.empty()) return failure(ERR_NOT_IN_CHANNEL);
        const bool done = start ? core.engine.startPush(room, url) : core.engine.stopPush(room, url);
        return done ? 0 : failure(ERR_REFUSED);
    });
}

int transcodeIn(Core& core, std::string_view name, const LiveTranscoding* transcoding, sim::Args args) {
    if (transcoding) {
        std::string users;
        for (unsigned index = 0; transcoding->transcodingUsers && index < transcoding->userCount; ++index) {
            if (!users.empty()) users += ';';
            users += std::to_string(transcoding->transcodingUsers[index].uid);
        }
        args.set("width", transcoding->width)
            .set("height", transcoding->height)
            .set("videoBitrate", transcoding->videoBitrate)
            .set("videoCodecProfile", transcoding->videoCodecProfile)
            .set("userCount", transcoding->userCount)
            .set("users", users)
            .set("watermark",
                 transcoding->watermark ? orEmpty(transcoding->watermark->url) : std::string_view())
            .set("backgroundImage", transcoding->backgroundImage ? orEmpty(transcoding->backgroundImage->url)
                                                                 : std::string_view());
    }
    return core.call(name, args, [&] {
        if (!transcoding || (transcoding->userCount > 0 && !transcoding->transcodingUsers)) {
            return failure(ERR_INVALID_ARGUMENT);
        }
        return 0;
    });
}

}  // namespace kestova
