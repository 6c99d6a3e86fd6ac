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

// Reads "engineConfig" of `payload` as text, and its HTTPS switch. Nothing, after one WARN line, when
// the switch text is not JSON.
std::optional<ConfigFields> readHttpsSwitch(const nlohmann::json& payload, corvane::log::Site site);

// Adds the HTTP DNS switch of "engineConfig" to `fields`. False, after one WARN line, when its text
// is not JSON.
bool readHttpDns(const nlohmann::json& payload, ConfigFields& fields, corvane::log::Site site);

}  // namespace rtc::token
