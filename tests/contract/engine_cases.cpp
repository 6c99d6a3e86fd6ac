#include "contract/engine_cases.h"

namespace corvane::contract {
namespace {

constexpr EngineCase kEngineCases[] = {
    {.type = 1, .name = "Type1", .appIdKey = "attachAppid", .joinTokenKey = "attachToken",
     .joinCall = "joinChannel", .channelJoinCall = "IChannel::joinChannel", .logsJoinToken = true,
     .channelSends = true},
    {.type = 7, .name = "Type7", .appIdKey = "appid", .joinTokenKey = "token",
     .joinCall = "joinChannel", .channelJoinCall = "IChannel::joinChannel", .logsJoinToken = false,
     .channelSends = false},
};

}  // namespace

std::span<const EngineCase> engineCases() { return kEngineCases; }

std::string engineCaseName(const testing::TestParamInfo<EngineCase>& info) { return info.param.name; }

}  // namespace corvane::contract
