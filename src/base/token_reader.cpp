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

template <typename T>
void keep(T& member, const std::optional<T>& value) {
    if (value) {
        member = *value;
    }
}

// The members that engine and channel tokens share, up to the HTTPS switch.
void storeShared(TokenState& state, const PayloadFields& f, const ConfigFields& config) {
    keep(state.myUserId, f.user);
    keep(state.planId, f.planId);
    state.engineConfig = config.text;
    keep(state.fulllog, f.fullLogPc);
    keep(state.logupload, f.logUpload);
    keep(state.kibana, f.kibana);
    keep(state.inspect, f.inspect);
    keep(state.coreslb, f.coreSlb);
    keep(state.coreslbbackup, f.coreSlbBackup);
    keep(state.coreserverlog, f.coreServerLog);
    keep(state.isReportImage, f.reportImage);
    keep(state.httpConfig, config.httpConfig);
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

// Reads an engine or channel payload over a copy of `current`, in the order of its lines, and
// stops at the first key that refuses the token. The copy is handed back only when the whole
// token was read, so a refusal stores nothing while its lines stay as they are.
std::optional<TokenState> readPayload(const TokenState& current, const nlohmann::json& payload,
                                      TokenKind kind, Site site) {
    const TokenTables& tables = kind == TokenKind::Engine ? kEngineTables : kChannelTables;
    PayloadFields fields;
    if (!readRows(payload, tables.identity, fields, site) ||
        !readRows(payload, tables.shared, fields, site)) {
        return std::nullopt;
    }
    std::optional<ConfigFields> config = readHttpsSwitch(payload, site);
    if (!config) {
        return std::nullopt;
    }
    TokenState state = current;
    keep(kind == TokenKind::Engine ? state.roomId : state.channelId, fields.roomStr);
    storeShared(state, fields, *config);
    applyHttpsSwitch(state, site);
    if (!readHttpDns(payload, *config, site) || !readRows(payload, tables.type, fields, site)) {
        return std::nullopt;
    }
    keep(state.httpDnsEnable, config->httpDnsEnable);
    keep(state.httpDnsPreferred, config->httpDnsPreferred);
    keep(state.engineType, fields.type);
    // NOLINTNEXTLINE(bugprone-unchecked-optional-access): the type row is required, so it is set here
    readRows(payload, vendorRowsOf(kind, *fields.type), fields, site);
    readRows(payload, tables.psUser, fields, site);
    keep(state.appId, fields.appId);
    keep(state.uploadLogLevel, fields.uploadLogLevel);
    keep(state.isUserLog, fields.isUserLog);
    if (kind == TokenKind::Channel) {
        keep(state.channelRealToken, fields.joinToken);
        return state;
    }
    keep(state.psUser, fields.psUser);
    // Without a join token of its own the token joins with its application id, never with a
    // credential left from an earlier token.
    const std::optional<std::string>& joinToken = fields.joinToken;
    state.realToken = joinToken && !joinToken->empty() ? *joinToken : state.appId;
    return state;
}

}  // namespace

std::optional<TokenState> readEngineToken(const TokenState& current, const char* text, Site site) {
    const std::optional<nlohmann::json> payload = decodePayload(text, site);
    if (!payload) {
        return std::nullopt;
    }
    LOG_AT(site, Level::Info) << "m_token: " << std::strlen(text);
    std::optional<TokenState> state = readPayload(current, *payload, TokenKind::Engine, site);
    if (!state) {
        return std::nullopt;
    }
    state->token = text;
    LOG_AT(site, Level::Info) << "m_roomId: " << state->roomId << ", user: " << state->myUserId
                              << ", appId: " << state->appId;
    return state;
}

std::optional<TokenState> readChannelToken(const TokenState& current, const char* text, Site site) {
    const std::optional<nlohmann::json> payload = decodePayload(text, site);
    if (!payload) {
        return std::nullopt;
    }
    LOG_AT(site, Level::Info) << "m_channelToken: " << std::strlen(text);
    std::optional<TokenState> state = readPayload(current, *payload, TokenKind::Channel, site);
    if (!state) {
        return std::nullopt;
    }
    state->channelToken = text;
    LOG_AT(site, Level::Info) << "room: " << state->channelId << ", user: " << state->myUserId
                              << ", appId: " << state->appId;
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
    // The rows read above are required: the type, the room and the user are all set here.
    // NOLINTNEXTLINE(bugprone-unchecked-optional-access): set by the required rows, as said above
    readRows(*payload, vendorRowsOf(TokenKind::Relay, *fields.type), fields, site);
    // NOLINTNEXTLINE(bugprone-unchecked-optional-access): set by the required rows, as said above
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