#include "contract/engine_cases.h"

namespace corvane::contract {
namespace {

constexpr EngineCase kEngineCases[] = {
    {.type = 1, .name = "Type1", .appIdKey = "attachAppid", .joinTokenKey = "attachToken",
     .joinCall = "joinChannel", .channelJoinCall = "IChannel::joinChannel",
     .messageSendAnswersVendorResult = false, .channelMessagesRideMainVideo = false,
     .peerMessagesRideVideo = false, .overlongPeerMessagesDropped = false,
     .pushNeedsTranscoding = false, .relayReportsState = true, .audioFramesNeedFormats = false},
    {.type = 8, .name = "Type8", .appIdKey = "attachAppid", .joinTokenKey = "attachToken",
     .joinCall = "joinRoom", .channelJoinCall = "joinRoom",
     .messageSendAnswersVendorResult = true, .channelMessagesRideMainVideo = true,
     .peerMessagesRideVideo = true, .overlongPeerMessagesDropped = true,
     .pushNeedsTranscoding = true, .relayReportsState = false, .audioFramesNeedFormats = true},
};

}  // namespace

std::span<const EngineCase> engineCases() { return kEngineCases; }

std::string engineCaseName(const testing::TestParamInfo<EngineCase>& info) { return info.param.name; }

}  // namespace corvane::contract
