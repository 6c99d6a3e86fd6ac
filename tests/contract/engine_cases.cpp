#include "contract/engine_cases.h"

namespace corvane::contract {
namespace {

constexpr EngineCase kEngineCases[] = {
    {.type = 1,
     .name = "Type1",
     .appIdKey = "attachAppid",
     .joinTokenKey = "attachToken",
     .relayTokenKey = "attachToken",
     .joinCall = "joinChannel",
     .channelJoinCall = "IChannel::joinChannel",
     .logsJoinToken = true,
     .channelSends = true,
     .messageSendAnswersVendorResult = false,
     .channelMessagesRideMainVideo = false,
     .peerMessagesRideVideo = false,
     .overlongPeerMessagesDropped = false,
     .pushNeedsTranscoding = false,
     .relayReportsState = true,
     .relayCapsDestinations = true,
     .audioFramesNeedFormats = false},
    {.type = 7,
     .name = "Type7",
     .appIdKey = "appid",
     .joinTokenKey = "token",
     .relayTokenKey = "token",
     .joinCall = "joinChannel",
     .channelJoinCall = "IChannel::joinChannel",
     .logsJoinToken = false,
     .channelSends = false,
     .messageSendAnswersVendorResult = false,
     .channelMessagesRideMainVideo = false,
     .peerMessagesRideVideo = false,
     .overlongPeerMessagesDropped = false,
     .pushNeedsTranscoding = false,
     .relayReportsState = true,
     .relayCapsDestinations = true,
     .audioFramesNeedFormats = false},
    {.type = 8,
     .name = "Type8",
     .appIdKey = "attachAppid",
     .joinTokenKey = "attachToken",
     .relayTokenKey = "token",
     .joinCall = "joinRoom",
     .channelJoinCall = "joinRoom",
     .logsJoinToken = true,
     .channelSends = true,
     .messageSendAnswersVendorResult = true,
     .channelMessagesRideMainVideo = true,
     .peerMessagesRideVideo = true,
     .overlongPeerMessagesDropped = true,
     .pushNeedsTranscoding = true,
     .relayReportsState = false,
     .relayCapsDestinations = false,
     .audioFramesNeedFormats = true},
};

}  // namespace

std::span<const EngineCase> engineCases() { return kEngineCases; }

std::string engineCaseName(const testing::TestParamInfo<EngineCase>& info) { return info.param.name; }

}  // namespace corvane::contract
