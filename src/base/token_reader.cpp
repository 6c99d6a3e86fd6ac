#include "base/token_reader.h"

#include <cstring>
#include <exception>
#include <nlohmann/json.hpp>
#include <span>
#include <string_view>

#include "base/token_rows.h"
#include "common/json_value.h"
#include "common/jwt.h"
#include "common/log.h"

namespace rtc::token {
namespace {

using corvane::log::Level;
using corvane::log::Site;
using F = PayloadFields;
using K = JsonKind;

constexpr std::size_t kMaxRoomLength = 64;
// The HTTPS switch value that keeps the service addresses as the token gives them.
constexpr int kKeepPlainHttp = 2;
constexpr int kFlagOn = 1;

constexpr FieldRow kEngineIdentityRows[] = {
    {.key = "roomStr",
     .accepts = K::String,
     .destination = &F::roomStr,
     .refusal = "roomid int is null",
     .maxLength = kMaxRoomLength},
    {.key = "user", .accepts = K::Integer, .destination = &F::user, .refusal = "userid is null"},
};
constexpr FieldRow kChannelIdentityRows[] = {
    {.key = "roomStr",
     .accepts = K::String,
     .destination = &F::roomStr,
     .refusal = "roomid is null",
     .maxLength = kMaxRoomLength},
    {.key = "user", .accepts = K::Integer, .destination = &F::user, .refusal = "userid is null"},
};
constexpr FieldRow kRelayIdentityRows[] = {
    {.key = "roomStr",
     .accepts = K::String,
     .destination = &F::roomStr,
     .refusal = "roomid is null",
     .maxLength = kMaxRoomLength},
    {.key = "user", .accepts = K::Integer, .destination = &F::relayUser, .refusal = "userid is null"},
};

// Read by engine and channel tokens alike.
constexpr FieldRow kSharedRows[] = {
    {.key = "planid", .accepts = K::Integer, .destination = &F::planId},
    {.key = "fullLogPc", .accepts = K::String, .destination = &F::fullLogPc, .parent = "urls"},
    {.key = "logUpload", .accepts = K::String, .destination = &F::logUpload, .parent = "urls"},
    {.key = "kibana", .accepts = K::String, .destination = &F::kibana, .parent = "urls"},
    {.key = "inspect", .accepts = K::String, .destination = &F::inspect, .parent = "urls"},
    {.key = "coreSlb", .accepts = K::String, .destination = &F::coreSlb, .parent = "urls"},
    {.key = "coreSlbBackup", .accepts = K::String, .destination = &F::coreSlbBackup, .parent = "urls"},
    {.key = "coreServerLog", .accepts = K::String, .destination = &F::coreServerLog, .parent = "urls"},
    {.key = "reportImage", .accepts = K::Boolean, .destination = &F::reportImage},
};

constexpr FieldRow kTypeRows[] = {
    {.key = "type",
     .accepts = K::Integer,
     .destination = &F::type,
     .refusal = "Exception: engine type is missing or not an integer"},
};

constexpr FieldRow kPsUserRows[] = {
    {.key = "psuser", .accepts = K::String, .destination = &F::psUser},
};

// Vendor ids, by engine type.
constexpr FieldRow kAttachedAppId = {
    .key = "attachAppid", .accepts = K::String, .destination = &F::appId, .fallback = "appid"};
constexpr FieldRow kPlainAppId = {.key = "appid", .accepts = K::String, .destination = &F::appId};
constexpr FieldRow kAttachedToken = {
    .key = "attachToken", .accepts = K::String, .destination = &F::joinToken, .fallback = "token"};
constexpr FieldRow kPlainToken = {.key = "token", .accepts = K::String, .destination = &F::joinToken};
constexpr FieldRow kUploadLogLevel = {
    .key = "uploadLogLevel", .accepts = K::Integer, .destination = &F::uploadLogLevel};
constexpr FieldRow kIsUserLog = {.key = "isUserLog", .accepts = K::Boolean, .destination = &F::isUserLog};

constexpr FieldRow kAttachedIds[] = {kAttachedAppId, kAttachedToken};
constexpr FieldRow kPlainIds[] = {kPlainAppId, kPlainToken};
constexpr FieldRow kAttachedAppPlainToken[] = {kAttachedAppId, kPlainToken};
constexpr FieldRow kPlainIdsWithLog[] = {kPlainAppId, kPlainToken, kUploadLogLevel, kIsUserLog};
constexpr FieldRow kAttachedIdsWithLog[] = {kAttachedAppId, kAttachedToken, kUploadLogLevel, kIsUserLog};
constexpr FieldRow kAttachedTokenOnly[] = {kAttachedToken};
constexpr FieldRow kPlainTokenOnly[] = {kPlainToken};

struct VendorRows {
    int type;
    std::span<const FieldRow> rows;
};

constexpr VendorRows kEngineVendorRows[] = {
    {1, kAttachedIds}, {3, kPlainIds}, {4, kAttachedAppPlainToken}, {7, kPlainIdsWithLog}, {8, kAttachedIds},
};
constexpr VendorRows kChannelVendorRows[] = {
    {1, kAttachedIds},
    {7, kPlainIdsWithLog},
    {8, kAttachedIdsWithLog},
};
constexpr VendorRows kRelayVendorRows[] = {
    {1, kAttachedTokenOnly},
    {7, kPlainTokenOnly},
    {8, kPlainTokenOnly},
};

// The rows of `type`; empty for a type that carries no vendor ids.
std::span<const FieldRow> vendorRowsOf(std::span<const VendorRows> table, int type) {
    for (const VendorRows& entry : table) {
        if (entry.type == type) {
            return entry.rows;
        }
    }
    return {};
}

// What the engine configuration of one payload sets.
struct ConfigFields {
    std::string text;
    std::optional<int> httpConfig{};
    std::optional<bool> httpDnsEnable{};
    std::optional<bool> httpDnsPreferred{};
};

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

std::optional<ConfigFields> readEngineConfig(const nlohmann::json& payload, Site site) {
    nlohmann::json config;
    getJsonValue(payload, "engineConfig", config);
    ConfigFields fields{.text = config.dump(-1, ' ', false, nlohmann::json::error_handler_t::ignore)};
    bool present = false;
    const std::optional<nlohmann::json> https = embeddedJson(config, "pcEnableHttps", present, site);
    if (!https) {
        return std::nullopt;
    }
    int enable = 0;
    if (!present) {
        fields.httpConfig = 0;
    } else if (getJsonValue(*https, "enable", enable)) {
        fields.httpConfig = enable;
    }
    const std::optional<nlohmann::json> dns = embeddedJson(config, "httpDns", present, site);
    if (!dns) {
        return std::nullopt;
    }
    if (present) {
        int dnsEnable = 0;
        int preferred = 0;
        getJsonValue(*dns, "enable", dnsEnable);
        getJsonValue(*dns, "preferred", preferred);
        fields.httpDnsEnable = dnsEnable == kFlagOn;
        fields.httpDnsPreferred = preferred == kFlagOn;
    }
    return fields;
}

std::optional<nlohmann::json> decodePayload(const char* text, Site site) {
    try {
        return corvane::jwt::decode(text == nullptr ? std::string_view{} : std::string_view{text}).payload;
    } catch (const std::exception& e) {
        LOG_AT(site, Level::Warn) << "Exception: " << e.what();
    }
    return std::nullopt;
}

// Everything that one engine or channel token supplies, or nothing when it is refused.
struct EngineRead {
    PayloadFields fields;
    ConfigFields config;
    bool readsVendorIds = false;
};

std::optional<EngineRead> readPayload(const nlohmann::json& payload, std::span<const FieldRow> identityRows,
                                      std::span<const VendorRows> vendorTable, bool readsPsUser, Site site) {
    EngineRead read;
    if (!readRows(payload, identityRows, read.fields, site) ||
        !readRows(payload, kSharedRows, read.fields, site)) {
        return std::nullopt;
    }
    std::optional<ConfigFields> config = readEngineConfig(payload, site);
    if (!config || !readRows(payload, kTypeRows, read.fields, site)) {
        return std::nullopt;
    }
    read.config = std::move(*config);
    const std::span<const FieldRow> vendorRows = vendorRowsOf(vendorTable, *read.fields.type);
    read.readsVendorIds = !vendorRows.empty();
    readRows(payload, vendorRows, read.fields, site);
    if (readsPsUser) {
        readRows(payload, kPsUserRows, read.fields, site);
    }
    return read;
}

template <typename T>
void keep(T& member, const std::optional<T>& value) {
    if (value) {
        member = *value;
    }
}

void storeShared(TokenState& state, const EngineRead& read) {
    const PayloadFields& f = read.fields;
    keep(state.myUserId, f.user);
    keep(state.planId, f.planId);
    state.engineConfig = read.config.text;
    keep(state.fulllog, f.fullLogPc);
    keep(state.logupload, f.logUpload);
    keep(state.kibana, f.kibana);
    keep(state.inspect, f.inspect);
    keep(state.coreslb, f.coreSlb);
    keep(state.coreslbbackup, f.coreSlbBackup);
    keep(state.coreserverlog, f.coreServerLog);
    keep(state.isReportImage, f.reportImage);
    keep(state.httpConfig, read.config.httpConfig);
    keep(state.httpDnsEnable, read.config.httpDnsEnable);
    keep(state.httpDnsPreferred, read.config.httpDnsPreferred);
    keep(state.engineType, f.type);
    keep(state.appId, f.appId);
    keep(state.uploadLogLevel, f.uploadLogLevel);
    keep(state.isUserLog, f.isUserLog);
}

// Only the addresses of our own services move to HTTPS; the others are the vendors'.
void applyHttpsSwitch(TokenState& state, Site site) {
    if (state.httpConfig != kKeepPlainHttp) {
        for (std::string* url : {&state.logupload, &state.kibana, &state.inspect}) {
            replaceFirst(*url, "http:", "https:");
        }
    }
    LOG_AT(site, Level::Info) << "chanage http to https,m_fulllog: " << state.fulllog
                              << ", m_logupload: " << state.logupload << ", m_kibana: " << state.kibana
                              << ", m_inspect: " << state.inspect << ", m_coreslb: " << state.coreslb
                              << ", m_coreslbbackup: " << state.coreslbbackup
                              << ", m_coreserverlog: " << state.coreserverlog
                              << ", m_httpConfig: " << state.httpConfig;
}

bool emptyText(const char* text) { return text == nullptr || *text == '\0'; }

}  // namespace

std::optional<TokenState> readEngineToken(const TokenState& current, const char* text, Site site) {
    if (emptyText(text)) {
        LOG_AT(site, Level::Error) << "token is empty!";
        return std::nullopt;
    }
    const std::optional<nlohmann::json> payload = decodePayload(text, site);
    if (!payload) {
        return std::nullopt;
    }
    LOG_AT(site, Level::Info) << "m_token: " << std::strlen(text);
    const std::optional<EngineRead> read =
        readPayload(*payload, kEngineIdentityRows, kEngineVendorRows, true, site);
    if (!read) {
        return std::nullopt;
    }
    TokenState state = current;
    state.token = text;
    keep(state.roomId, read->fields.roomStr);
    storeShared(state, *read);
    keep(state.psUser, read->fields.psUser);
    // Without a join token of its own the token joins with its application id, never with a
    // credential left from an earlier token.
    if (read->readsVendorIds) {
        const std::optional<std::string>& joinToken = read->fields.joinToken;
        state.realToken = joinToken && !joinToken->empty() ? *joinToken : read->fields.appId.value_or("");
    }
    applyHttpsSwitch(state, site);
    LOG_AT(site, Level::Info) << "m_roomId: " << state.roomId << ", user: " << state.myUserId
                              << ", appId: " << state.appId;
    return state;
}

std::optional<TokenState> readChannelToken(const TokenState& current, const char* text, Site site) {
    if (emptyText(text)) {
        LOG_AT(site, Level::Error) << "token is empty!";
        return std::nullopt;
    }
    const std::optional<nlohmann::json> payload = decodePayload(text, site);
    if (!payload) {
        return std::nullopt;
    }
    LOG_AT(site, Level::Info) << "m_channelToken: " << std::strlen(text);
    const std::optional<EngineRead> read =
        readPayload(*payload, kChannelIdentityRows, kChannelVendorRows, false, site);
    if (!read) {
        return std::nullopt;
    }
    TokenState state = current;
    state.channelToken = text;
    keep(state.channelId, read->fields.roomStr);
    storeShared(state, *read);
    keep(state.channelRealToken, read->fields.joinToken);
    applyHttpsSwitch(state, site);
    LOG_AT(site, Level::Info) << "room: " << state.channelId << ", user: " << state.myUserId
                              << ", appId: " << state.appId;
    return state;
}

std::optional<RelayToken> readRelayToken(const char* text, Site site) {
    const std::optional<nlohmann::json> payload = decodePayload(text, site);
    if (!payload) {
        return std::nullopt;
    }
    LOG_AT(site, Level::Info) << "token: " << std::strlen(text);
    PayloadFields fields;
    if (!readRows(*payload, kRelayIdentityRows, fields, site) ||
        !readRows(*payload, kTypeRows, fields, site)) {
        return std::nullopt;
    }
    readRows(*payload, vendorRowsOf(kRelayVendorRows, *fields.type), fields, site);
    RelayToken relay{.roomId = *fields.roomStr, .userId = *fields.relayUser, .realToken = fields.joinToken};
    LOG_AT(site, Level::Info) << "channelId: " << relay.roomId << ", userId: " << relay.userId;
    return relay;
}

void replaceFirst(std::string& text, const std::string& from, const std::string& to) {
    const std::size_t at = text.find(from);
    if (at != std::string::npos) {
        text.replace(at, from.size(), to);
    }
}

}  // namespace rtc::token
