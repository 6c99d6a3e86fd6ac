#pragma once
// The engine configuration of a token: kept as compact JSON text, with two switches that it holds as
// JSON texts of their own.

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "common/log_site.h"

namespace rtc::token {

// What the configuration of one payload sets; an empty field leaves the engine's value.
struct ConfigFields {
    std::string text;  // "null" when the payload has no configuration
    std::optional<int> httpConfig{};
    std::optional<bool> httpDnsEnable{};
    std::optional<bool> httpDnsPreferred{};
};

// Reads "engineConfig" of `payload`. Nothing, after one WARN line, when a switch text is not JSON.
std::optional<ConfigFields> readEngineConfig(const nlohmann::json& payload, corvane::log::Site site);

}  // namespace rtc::token
