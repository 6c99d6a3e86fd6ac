#include "base/token_reader.h"

#include <cstring>
#include <exception>
#include <nlohmann/json.hpp>
#include <span>
#include <string_view>

#include "base/token_engine_config.h"
#include "base/token_rows.h"
#include "base/token_tables.h"
#include "common/json_value.h"
#include "common/jwt.h"
#include "common/log.h"

namespace rtc::token {
namespace {

using corvane::log::Level;
using corvane::log::Site;

// The HTTPS switch value that keeps the service addresses as the token gives them.
constexpr int kKeepPlainHttp = 2;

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

std::optional<EngineRead> readPayload(const nlohmann::json& payload, TokenKind kind, Site site) {
    const TokenTables& tables = kind == TokenKind::Engine ? kEngineTables : kChannelTables;
    EngineRead read;
    if (!readRows(payload, tables.identity, read.fields, site) ||
        !readRows(payload, tables.shared, read.fields, site)) {
        return std::nullopt;
    }
    std::optional<ConfigFields> config = readEngineConfig(payload, site);
    if (!config || !readRows(payload, tables.type, read.fields, site)) {
        return std::nullopt;
    }
    read.config = std::move(*config);
    const std::span<const FieldRow> vendorRows = vendorRowsOf(kind, *read.fields.type);
    read.readsVendorIds = !vendorRows.empty();
    readRows(payload, vendorRows, read.fields, site);
    readRows(payload, tables.psUser, read.fields, site);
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
    const std::optional<EngineRead> read = readPayload(*payload, TokenKind::Engine, site);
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
    const std::optional<EngineRead> read = readPayload(*payload, TokenKind::Channel, site);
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
    if (!readRows(*payload, kRelayTables.identity, fields, site) ||
        !readRows(*payload, kRelayTables.type, fields, site)) {
        return std::nullopt;
    }
    readRows(*payload, vendorRowsOf(TokenKind::Relay, *fields.type), fields, site);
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