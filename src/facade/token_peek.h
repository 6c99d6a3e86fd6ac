#pragma once
// What the facade reads of a token for itself, before and besides the engine's own reading: the
// engine type, the room, user and plan, and the plan-check members of the engine configuration.
// Nothing here writes a log line with the token's text or its keys.

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace corvane::facade {

struct EngineTokenPeek {
    int type = 0;
    std::string roomStr{};
    std::uint32_t user = 0;
    int planId = 0;
    nlohmann::json engineConfig{};  // null when the token has none
};

// The keys that initialisation needs. Nothing, writing no line, when the token does not decode or
// lacks "type", "roomStr", "user" or "planid" (or has one of another JSON type).
std::optional<EngineTokenPeek> peekEngineToken(const char* token);

// The engine type of a token; nothing, writing no line, when it does not decode or has none.
std::optional<int> peekTokenType(const char* token);

// The plan-check members of engine configurations, kept across tokens: a member that a later
// configuration lacks, or gives of another type, keeps its earlier value.
struct PlanCheckSettings {
    std::string adaptAppId{};
    bool checkEngineEnable = false;
    int checkEngineInterval = 0;  // seconds
    std::string checkEngineSignKey{};
    std::string checkEngineUrl{};

    void read(const nlohmann::json& engineConfig);
};

// The configuration as a log line may show it: compact JSON without the sign key.
std::string loggableEngineConfig(const nlohmann::json& engineConfig);

}  // namespace corvane::facade
