#include "base/token_engine_config.h"

#include "common/json_integer.h"
#include "common/json_value.h"
#include "common/log.h"

namespace rtc::token {
namespace {

using corvane::log::Level;
using corvane::log::Site;

constexpr int kFlagOn = 1;

// The member `key` of the configuration holds JSON as text. Parsed without exceptions, whose
// messages would quote it.
std::optional<nlohmann::json> embeddedJson(const nlohmann::json& config, const char* key, bool& present,
                                           Site site) {
    std::string text;
    present = getJsonValue(config, key, text);
    if (!present) {
        return nlohmann::json{};
    }
    nlohmann::json value = nlohmann::json::parse(text, nullptr, false);
    if (value.is_discarded()) {
        LOG_AT(site, Level::Warn) << "Exception: " << key << " is not JSON";
        return std::nullopt;
    }
    return value;
}

nlohmann::json engineConfigOf(const nlohmann::json& payload) {
    nlohmann::json config;
    getJsonValue(payload, "engineConfig", config);
    return config;
}

}  // namespace

std::optional<ConfigFields> readHttpsSwitch(const nlohmann::json& payload, Site site) {
    const nlohmann::json config = engineConfigOf(payload);
    ConfigFields fields{.text = config.dump(-1, ' ', false, nlohmann::json::error_handler_t::ignore)};
    bool present = false;
    const std::optional<nlohmann::json> https = embeddedJson(config, "pcEnableHttps", present, site);
    if (!https) {
        return std::nullopt;
    }
    int enable = 0;
    if (!present) {
        fields.httpConfig = 0;
    } else if (getJsonInteger(*https, "enable", enable)) {
        fields.httpConfig = enable;
    }
    return fields;
}

bool readHttpDns(const nlohmann::json& payload, ConfigFields& fields, Site site) {
    bool present = false;
    const std::optional<nlohmann::json> dns = embeddedJson(engineConfigOf(payload), "httpDns", present, site);
    if (!dns) {
        return false;
    }
    if (present) {
        int dnsEnable = 0;
        int preferred = 0;
        getJsonInteger(*dns, "enable", dnsEnable);
        getJsonInteger(*dns, "preferred", preferred);
        fields.httpDnsEnable = dnsEnable == kFlagOn;
        fields.httpDnsPreferred = preferred == kFlagOn;
    }
    return true;
}

}  // namespace rtc::token
