#pragma once
// The engine's reading of its tokens: the engine token of the main room, the token of an additional
// channel and the tokens of relay destinations. A reader works on a copy of what the engine holds
// and hands back the whole new state, so a token that it refuses stores nothing. No line it writes
// holds a token, a vendor join token or a decoded payload.

#include <cstdint>
#include <optional>
#include <string>

#include "common/log_site.h"

namespace rtc::token {

// What the engine keeps of its tokens; the defaults are a new engine's.
struct TokenState {
    std::string token{};         // the engine token as handed in
    std::string channelToken{};  // the channel token as handed in
    std::string roomId{};
    std::string channelId{};
    std::uint32_t myUserId = 0;
    std::uint32_t planId = 0;
    std::string engineConfig{};  // compact JSON text; "null" once a token came without one
    std::string fulllog{};
    std::string logupload{};  // log-archive upload authorisation
    std::string kibana{};     // telemetry collector
    std::string inspect{};    // content-inspection authorisation
    std::string coreslb{};
    std::string coreslbbackup{};
    std::string coreserverlog{};
    bool isReportImage = false;
    int httpConfig = 0;
    bool httpDnsEnable = false;
    bool httpDnsPreferred = false;
    int engineType = 0;
    std::string appId{};             // vendor application id
    std::string realToken{};         // vendor join token of the main room
    std::string channelRealToken{};  // vendor join token of the additional channel
    int uploadLogLevel = 1;
    bool isUserLog = false;
    std::string psUser{};
};

// What a relay token names. Fields that the token lacks keep the caller's values.
struct RelayToken {
    std::string roomId{};
    std::int64_t userId = 0;
    std::optional<std::string> realToken{};  // only for engine types that carry one
};

// Reads the engine token `text` over `current`. Returns the state to store, which holds `text` as
// its token, or nothing when the token is refused (after one line saying why). An empty or null
// text is refused as a token that does not decode; the engine refuses it before, in words of its own.
std::optional<TokenState> readEngineToken(const TokenState& current, const char* text,
                                          corvane::log::Site site);

// The same for the token of an additional channel. It overwrites the members it shares with the
// engine token (user, plan, configuration, addresses, engine type, application id).
std::optional<TokenState> readChannelToken(const TokenState& current, const char* text,
                                           corvane::log::Site site);

// Reads a relay token, which changes nothing of the engine.
std::optional<RelayToken> readRelayToken(const char* text, corvane::log::Site site);

// Replaces the first occurrence of `from` in `text` with `to`.
void replaceFirst(std::string& text, const std::string& from, const std::string& to);

}  // namespace rtc::token
