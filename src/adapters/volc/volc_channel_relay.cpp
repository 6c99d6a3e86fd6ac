// rtc::VolcChannelManager: forwarding this room's media into other rooms, and the push operations
// that only the engine serves.
#include <string>
#include <vector>

#include "adapters/shared/relay_tokens.h"
#include "adapters/volc/volc_channel_manager.h"
#include "adapters/volc/volc_channel_text.h"
#include "adapters/volc/volc_relay_decode.h"
#include "adapters/volc/volc_rtc_engine.h"
#include "common/log.h"

namespace rtc {

namespace {

using corvane::adapters::RelayDecodeStatus;

// The answer of the push operations, which do nothing here but log a warning. The result alone
// does not show that to the caller.
constexpr int kPushAnswer = 0;

}  // namespace

int VolcChannelManager::startChannelMediaRelay(const char* srcToken, const char** destTokens, int nDstCount) {
    return relayIfJoined(srcToken, destTokens, nDstCount);
}

// The vendor is given the whole list again, as on a start.
int VolcChannelManager::updateChannelMediaRelay(const char* srcToken, const char** destTokens,
                                                int nDstCount) {
    return relayIfJoined(srcToken, destTokens, nDstCount);
}

int VolcChannelManager::stopChannelMediaRelay() {
    // Asked first, so that a channel without a room leaves the owner's relay record alone.
    if (withRoom(volc_channel::kFailure, [](bytertc::IRTCRoom&) { return 0; }) != 0) {
        LOG_WARN << "not joinChannel.";
        return volc_channel::kFailure;
    }
    const std::string channelId = channelIdNow();
    // The record goes before the vendor is asked to stop, so it is gone even when the stop then
    // fails.
    withOwner([&](VolcRtcEngine& owner) { owner.removeRelayInfo(channelId); });
    // The room is looked up a second time, because it may have gone since the first check; the
    // result is then kFailure.
    const int result = withRoom(volc_channel::kFailure,
                                [](bytertc::IRTCRoom& room) { return room.stopForwardStreamToRooms(); });
    LOG_INFO << "nRet=" << result;
    return result;
}

int VolcChannelManager::relayIfJoined(const char* srcToken, const char** destTokens, int nDstCount,
                                      corvane::log::Site site) {
    // An early exit before any token is decoded. It does not replace the lookup in
    // channelMediaRelay, which goes through withRoom again for the start itself.
    if (withRoom(volc_channel::kFailure, [](bytertc::IRTCRoom&) { return 0; }) != 0) {
        LOG_AT(site, corvane::log::Level::Warn) << "not joinChannel.";
        return volc_channel::kFailure;
    }
    const int result = channelMediaRelay(srcToken, destTokens, nDstCount);
    LOG_AT(site, corvane::log::Level::Info) << "nDstCount=" << nDstCount << " nRet=" << result;
    return result;
}

// Decodes the tokens into rooms first and calls the vendor only when decodeRelay answers 0. Any
// other answer goes back to the caller unchanged, with no forwarding started.
int VolcChannelManager::channelMediaRelay(const char* srcToken, const char** destTokens, int nDstCount) {
    corvane::adapters::RelayRooms rooms;
    const int refused = volc_relay::decodeRelay(
        srcToken, destTokens, nDstCount,
        [&] {
            corvane::adapters::RelayRooms decoded;
            decoded.status = RelayDecodeStatus::BadSource;  // what a gone adapter leaves
            withOwner([&](VolcRtcEngine& owner) {
                // The vendor takes a list of any length.
                decoded = corvane::adapters::decodeRelayTokens(owner, srcToken, destTokens, nDstCount,
                                                               corvane::adapters::kAnyRelayDestinations);
            });
            return decoded;
        },
        rooms);
    if (refused != 0) {
        return refused;
    }
    // The entries hold bare pointers into the strings of rooms, so rooms must stay alive and
    // unchanged until the vendor call returns.
    std::vector<bytertc::ForwardStreamInfo> destinations;
    for (const corvane::adapters::RelayRoom& room : rooms.destinations) {
        destinations.push_back({.room_id = room.roomId.c_str(), .token = room.realToken.c_str()});
        // The log names the destination room but leaves its token out.
        LOG_INFO << "channelMediaRelay, room_id:" << room.roomId;
    }
    // The address is taken only after the last push_back: a vector that grows moves its entries,
    // and an earlier pointer would dangle.
    const bytertc::ForwardStreamConfiguration configuration{
        .forward_stream_dests = destinations.data(), .dest_count = static_cast<int>(destinations.size())};
    return withRoom(volc_channel::kFailure,
                    [&](bytertc::IRTCRoom& room) { return room.startForwardStreamToRooms(configuration); });
}

// The arguments are ignored, here and in the two operations below, so even a null one is harmless
// to these methods.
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
