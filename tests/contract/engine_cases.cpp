#include "contract/engine_cases.h"

namespace corvane::contract {
namespace {

constexpr EngineCase kEngineCases[] = {
    {.type = 1, .name = "Type1", .appIdKey = "attachAppid", .joinTokenKey = "attachToken",
     .joinCall = "joinChannel", .channelJoinCall = "IChannel::joinChannel"},
    {.type = 8, .name = "Type8", .appIdKey = "attachAppid", .joinTokenKey = "attachToken",
     .joinCall = "joinRoom", .channelJoinCall = "joinRoom"},
};

}  // namespace

std::span<const EngineCase> engineCases() { return kEngineCases; }

std::string engineCaseName(const testing::TestParamInfo<EngineCase>& info) { return info.param.name; }

}  // namespace corvane::contract
