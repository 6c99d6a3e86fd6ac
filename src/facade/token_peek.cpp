#include "facade/token_peek.h"

#include <exception>
#include <string_view>

#include "common/json_integer.h"
#include "common/json_value.h"
#include "common/jwt.h"

namespace corvane::facade {
namespace {

std::optional<nlohmann::json> payloadOf(const char* token) {
    if (token == nullptr) {
        return std::nullopt;
    }
    try {
        return jwt::decode(token).payload;
    } catch (const std::exception&) {
        return std::nullopt;  // the caller says that the token was refused
    }
}

// The member `key` of `payload`, when there is one.
const nlohmann::json* memberOf(const nlohmann::json& payload, const char* key) {
    if (!payload.is_object()) {
        return nullptr;
    }
    const auto member = payload.find(key);
    return member == payload.end() ? nullptr : &*member;
}

// The member `key` of `payload` when it is an integer.
template <typename T>
std::optional<T> integerOf(const nlohmann::json& payload, const char* key) {
    const nlohmann::json* member = memberOf(payload, key);
    if (member == nullptr || !member->is_number_integer()) {
        return std::nullopt;
    }
    return member->get<T>();
}

std::optional<std::string> textOf(const nlohmann::json& payload, const char* key) {
    const nlohmann::json* member = memberOf(payload, key);
    if (member == nullptr || !member->is_string()) {
        return std::nullopt;
    }
    return member->get<std::string>();
}

}  // namespace

std::optional<EngineTokenPeek> peekEngineToken(const char* token) {
    const std::optional<nlohmann::json> payload = payloadOf(token);
    if (!payload) {
        return std::nullopt;
    }
    const std::optional<int> type = integerOf<int>(*payload, "type");
    const std::optional<std::string> room = textOf(*payload, "roomStr");
    const std::optional<std::uint32_t> user = integerOf<std::uint32_t>(*payload, "user");
    const std::optional<int> planId = integerOf<int>(*payload, "planid");
    if (!type || !room || !user || !planId) {
        return std::nullopt;
    }
    const nlohmann::json* config = memberOf(*payload, "engineConfig");
    return EngineTokenPeek{.type = *type,
                           .roomStr = *room,
                           .user = *user,
                           .planId = *planId,
                           .engineConfig = config == nullptr ? nlohmann::json{} : *config};
}

std::optional<int> peekTokenType(const char* token) {
    const std::optional<nlohmann::json> payload = payloadOf(token);
    return payload ? integerOf<int>(*payload, "type") : std::nullopt;
}

void PlanCheckSettings::read(const nlohmann::json& engineConfig) {
    getJsonValue(engineConfig, "adaptAppId", adaptAppId);
    getJsonValue(engineConfig, "checkEngineEnable", checkEngineEnable);
    getJsonInteger(engineConfig, "checkEngineInterval", checkEngineInterval);
    getJsonValue(engineConfig, "checkEngineSignKey", checkEngineSignKey);
    getJsonValue(engineConfig, "checkEngineUrl", checkEngineUrl);
}

std::string loggableEngineConfig(const nlohmann::json& engineConfig) {
    nlohmann::json shown = engineConfig;
    if (shown.is_object()) {
        shown.erase("checkEngineSignKey");
    }
    return shown.dump(-1, ' ', false, nlohmann::json::error_handler_t::ignore);
}

}  // namespace corvane::facade
