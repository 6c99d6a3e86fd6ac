// rtc::VolcChannelManager: forwarding this room's media into other rooms, and the push operations
// that only the engine serves.
#include "adapters/volc/volc_channel_manager.h"

#include <string>
#include <vector>

#include "adapters/shared/relay_tokens.h"
#include "adapters/volc/volc_channel_text.h"
#include "adapters/volc/volc_rtc_engine.h"
#include "common/log.h"

namespace rtc {

namespace {

using corvane::adapters::RelayDecodeStatus;

constexpr int kPushAnswer = 0;

}  // namespace

int VolcChannelManager::startChannelMediaRelay(const char* srcToken, const char** destTokens, int nDstCount) {
    if (withRoom(volc_channel::kFailure, [](bytertc::IRTCRoom&) { return 0; }) != 0) {
        LOG_WARN << "not joinChannel.";
        return volc_channel::kFailure;
    }
    const int result = channelMediaRelay(srcToken, destTokens, nDstCount);
    LOG_INFO << "nDstCount=" << nDstCount << " nRet=" << result;
    return result;
}

// The vendor is given the whole list again, as on a start.
int VolcChannelManager::updateChannelMediaRelay(const char* srcToken, const char** destTokens, int nDstCount) {
    if (withRoom(volc_channel::kFailure, [](bytertc::IRTCRoom&) { return 0; }) != 0) {
        LOG_WARN << "not joinChannel.";
        return volc_channel::kFailure;
    }
    const int result = channelMediaRelay(srcToken, destTokens, nDstCount);
    LOG_INFO << "nDstCount=" << nDstCount << " nRet=" << result;
    return result;
}

int VolcChannelManager::stopChannelMediaRelay() {
    if (withRoom(volc_channel::kFailure, [](bytertc::IRTCRoom&) { return 0; }) != 0) {
        LOG_WARN << "not joinChannel.";
        return volc_channel::kFailure;
    }
    const std::string channelId = channelIdNow();
    withOwner([&](VolcRtcEngine& owner) { owner.removeRelayInfo(channelId); });
    const int result = withRoom(volc_channel::kFailure,
                                [](bytertc::IRTCRoom& room) { return room.stopForwardStreamToRooms(); });
    LOG_INFO << "nRet=" << result;
    return result;
}

int VolcChannelManager::channelMediaRelay(const char* srcToken, const char** destTokens, int nDstCount) {
    if (srcToken == nullptr || destTokens == nullptr || nDstCount <= 0) {
        LOG_WARN << "invaild param ";
        return volc_channel::kFailure;
    }
    corvane::adapters::RelayRooms rooms;
    rooms.status = RelayDecodeStatus::BadSource;  // what a gone adapter leaves
    withOwner([&](VolcRtcEngine& owner) {
        // The vendor takes a list of any length.
        rooms = corvane::adapters::decodeRelayTokens(owner, srcToken, destTokens, nDstCount,
                                                     corvane::adapters::kAnyRelayDestinations);
    });
    switch (rooms.status) {
        case RelayDecodeStatus::Decoded:
            break;
        case RelayDecodeStatus::Refused:
            LOG_WARN << "invaild param ";
            return volc_channel::kFailure;
        case RelayDecodeStatus::BadSource:
            return volc_channel::kFailure;
        case RelayDecodeStatus::BadDestination:
            LOG_WARN << "parseTokenAll failed.";
            return volc_channel::kFailure;
        case RelayDecodeStatus::SameRoom:
            LOG_ERROR << "channelMediaRelay failed: destination room ID [" << rooms.clashingRoom
                      << "] equals source room ID [" << rooms.source.roomId << "]";
            return corvane::adapters::relayResultOf(rooms.status);
    }
    std::vector<bytertc::ForwardStreamInfo> destinations;
    for (const corvane::adapters::RelayRoom& room : rooms.destinations) {
        destinations.push_back({.room_id = room.roomId.c_str(), .token = room.realToken.c_str()});
        LOG_INFO << "channelMediaRelay, room_id:" << room.roomId;
    }
    const bytertc::ForwardStreamConfiguration configuration{.forward_stream_dests = destinations.data(),
                                                            .dest_count = static_cast<int>(destinations.size())};
    return withRoom(volc_channel::kFailure, [&](bytertc::IRTCRoom& room) {
        return room.startForwardStreamToRooms(configuration);
    });
}

int VolcChannelManager::addPublishStreamUrl(const char*, bool) {
    LOG_WARN << volc_channel::kApiTag << "only supported in engine";
    return kPushAnswer;
}

int VolcChannelManager::removePublishStreamUrl(const char*) {
    LOG_WARN << volc_channel::kApiTag << "only supported in engine";
    return kPushAnswer;
}

int VolcChannelManager::setLiveTranscoding(const LiveTranscoding*, int) {
    LOG_WARN << volc_channel::kApiTag << "only supported in engine";
    return kPushAnswer;
}

}  // namespace rtc
