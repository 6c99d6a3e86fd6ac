#include "base/token_reader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "common/log_site.h"
#include "support/stdout_lines.h"
#include "support/tokens.h"

namespace {

using corvane::test::makeToken;
using corvane::test::makeTokenFromText;
using corvane::test::messagesOf;
using corvane::test::stdoutLinesOf;
using nlohmann::json;
using rtc::token::readChannelToken;
using rtc::token::readEngineToken;
using rtc::token::readRelayToken;
using rtc::token::TokenState;

json basePayload(int type) { return {{"roomStr", "room-1"}, {"user", 42}, {"type", type}}; }

// Every line of `lines` is free of the secrets that the test tokens carry.
void expectNoSecrets(const std::vector<corvane::test::LogLine>& lines, const std::string& token) {
    for (const auto& line : lines) {
        EXPECT_EQ(line.text.find("secret"), std::string::npos) << line.text;
        EXPECT_EQ(line.text.find(token), std::string::npos) << line.text;
    }
}

TEST(TokenReader, EngineTokenFillsTheStateAndLogsNoCredential) {
    json payload = basePayload(1);
    payload.update(
        {{"roomStr", std::string(64, 'r')},
         {"planid", 9},
         {"engineConfig", {{"checkEngineEnable", true}, {"httpDns", R"({"enable":1,"preferred":0})"}}},
         {"urls",
          {{"fullLogPc", "http://full"},
           {"logUpload", "http://up/http:"},
           {"kibana", "https://k"},
           {"inspect", "x-http://i"},
           {"coreSlb", "http://slb"},
           {"coreSlbBackup", "http://b"},
           {"coreServerLog", "http://s"}}},
         {"reportImage", true},
         {"attachAppid", "app-1"},
         {"attachToken", "secret-join"},
         {"psuser", "ps"}});
    const std::string token = makeToken(payload);
    std::optional<TokenState> state;
    const auto lines =
        stdoutLinesOf([&] { state = readEngineToken(TokenState{}, token.c_str(), LOG_SITE()); });
    ASSERT_TRUE(state);
    EXPECT_EQ(state->token, token);
    EXPECT_EQ(state->roomId, std::string(64, 'r'));
    EXPECT_EQ(state->myUserId, 42U);
    EXPECT_EQ(state->planId, 9U);
    EXPECT_EQ(state->engineConfig,
              R"({"checkEngineEnable":true,"httpDns":"{\"enable\":1,\"preferred\":0}"})");
    EXPECT_EQ(state->fulllog, "http://full");
    EXPECT_EQ(state->logupload, "https://up/http:");  // only the first occurrence moves
    EXPECT_EQ(state->kibana, "https://k");
    EXPECT_EQ(state->inspect, "x-https://i");
    EXPECT_EQ(state->coreslb, "http://slb");
    EXPECT_EQ(state->coreslbbackup, "http://b");
    EXPECT_EQ(state->coreserverlog, "http://s");
    EXPECT_TRUE(state->isReportImage);
    EXPECT_EQ(state->httpConfig, 0);
    EXPECT_TRUE(state->httpDnsEnable);
    EXPECT_FALSE(state->httpDnsPreferred);
    EXPECT_EQ(state->engineType, 1);
    EXPECT_EQ(state->appId, "app-1");
    EXPECT_EQ(state->realToken, "secret-join");
    EXPECT_EQ(state->psUser, "ps");
    const auto messages = messagesOf(lines);
    ASSERT_EQ(messages.size(), 3U);
    EXPECT_EQ(messages[0], "m_token: " + std::to_string(token.size()));
    EXPECT_EQ(
        messages[1].rfind("chanage http to https,m_fulllog: http://full, m_logupload: https://up/http:", 0),
        0U);
    EXPECT_EQ(messages[2], "m_roomId: " + std::string(64, 'r') + ", user: 42, appId: app-1");
    expectNoSecrets(lines, token);
    for (const auto& line : lines) {
        EXPECT_NE(line.method.find("EngineTokenFillsTheStateAndLogsNoCredential"), std::string::npos)
            << line.text;
    }
}

struct VendorCase {
    const char* name;
    bool channel;
    json keys;
    std::string appId;
    std::string joinToken;
    int uploadLogLevel;
};

TEST(TokenReader, VendorIdsFollowTheEngineTypeAndFallBackOnThisPayloadOnly) {
    // The state before holds another token's credentials: none of them may survive as a join token.
    const TokenState before{.appId = "old-app", .realToken = "old-secret", .channelRealToken = "old-secret"};
    const VendorCase cases[] = {
        {"type 1 attached ids",
         false,
         {{"type", 1}, {"attachAppid", "a"}, {"appid", "b"}, {"attachToken", "t"}, {"token", "u"}},
         "a",
         "t",
         1},
        {"type 1 empty attached ids",
         false,
         {{"type", 1}, {"attachAppid", ""}, {"appid", "b"}, {"attachToken", ""}, {"token", "u"}},
         "b",
         "u",
         1},
        {"type 1 without a join token", false, {{"type", 1}, {"appid", "b"}}, "b", "b", 1},
        {"type 3 plain ids",
         false,
         {{"type", 3}, {"attachAppid", "a"}, {"appid", "b"}, {"attachToken", "t"}},
         "b",
         "b",
         1},
        {"type 4 attached app, plain token",
         false,
         {{"type", 4}, {"appid", "b"}, {"attachToken", "t"}},
         "b",
         "b",
         1},
        {"type 7 reads the log level",
         false,
         {{"type", 7}, {"appid", "b"}, {"token", "u"}, {"uploadLogLevel", 3}},
         "b",
         "u",
         3},
        {"type 8 ignores the log level",
         false,
         {{"type", 8}, {"appid", "b"}, {"token", "u"}, {"uploadLogLevel", 3}},
         "b",
         "u",
         1},
        {"type 5 reads no ids and joins with the app id",
         false,
         {{"type", 5}, {"appid", "b"}, {"token", "u"}},
         "old-app",
         "old-app",
         1},
        {"type 1 without any id joins with the app id", false, {{"type", 1}}, "old-app", "old-app", 1},
        {"channel type 8 reads the log level",
         true,
         {{"type", 8}, {"attachAppid", "a"}, {"token", "u"}, {"uploadLogLevel", 3}},
         "a",
         "u",
         3},
        {"channel keeps no app id as token", true, {{"type", 1}, {"appid", "b"}}, "b", "old-secret", 1},
        {"channel type 3 reads no ids",
         true,
         {{"type", 3}, {"appid", "b"}, {"token", "u"}},
         "old-app",
         "old-secret",
         1},
    };
    for (const VendorCase& c : cases) {
        json payload = basePayload(0);
        payload.update(c.keys);
        const std::string token = makeToken(payload);
        std::optional<TokenState> state;
        stdoutLinesOf([&] {
            state = c.channel ? readChannelToken(before, token.c_str(), LOG_SITE())
                              : readEngineToken(before, token.c_str(), LOG_SITE());
        });
        ASSERT_TRUE(state) << c.name;
        EXPECT_EQ(state->appId, c.appId) << c.name;
        EXPECT_EQ(c.channel ? state->channelRealToken : state->realToken, c.joinToken) << c.name;
        EXPECT_EQ(state->uploadLogLevel, c.uploadLogLevel) << c.name;
        EXPECT_EQ(state->engineType, payload["type"].get<int>()) << c.name;
    }
}

TEST(TokenReader, RefusedTokensChangeNothingAndLogWhyWithoutTheirText) {
    const struct {
        const char* name;
        std::string token;
        std::string level;
        std::string line;  // the last line written
        bool afterHttpsSwitch = false;
    } cases[] = {
        {"empty", "", "WARN", "Exception: token is not three dot-separated segments"},
        {"two segments", "e30.e30", "WARN", "Exception: token is not three dot-separated segments"},
        {"payload not JSON",
         makeTokenFromText(R"({"token":"secret"})"
                           "x"),
         "WARN", "Exception: token header or payload is not JSON"},
        {"no room", makeToken({{"user", 1}, {"type", 1}}), "WARN", "roomid int is null"},
        {"room not a string", makeToken({{"roomStr", 5}, {"user", 1}, {"type", 1}}), "WARN",
         "roomid int is null"},
        {"room over 64", makeToken({{"roomStr", std::string(65, 'r')}, {"user", 1}, {"type", 1}}), "WARN",
         "roomid is over 64 places"},
        {"no user", makeToken({{"roomStr", "r"}, {"type", 1}}), "WARN", "userid is null"},
        {"user as text", makeToken({{"roomStr", "r"}, {"user", "1"}, {"type", 1}}), "WARN", "userid is null"},
        {"no type", makeToken({{"roomStr", "r"}, {"user", 1}}), "WARN", "Exception: engine type is missing",
         true},
        {"type as text", makeToken({{"roomStr", "r"}, {"user", 1}, {"type", "1"}}), "WARN",
         "Exception: for type, [json.exception.type_error.302] type must be number, but is string", true},
        {"https switch not JSON",
         makeToken(
             {{"roomStr", "r"}, {"user", 1}, {"type", 1}, {"engineConfig", {{"pcEnableHttps", "{secret"}}}}),
         "WARN", "Exception: pcEnableHttps is not JSON"},
        {"dns switch not JSON",
         makeToken({{"roomStr", "r"}, {"user", 1}, {"type", 1}, {"engineConfig", {{"httpDns", "secret}"}}}}),
         "WARN", "Exception: httpDns is not JSON", true},
    };
    const TokenState before{.token = "kept", .roomId = "kept-room", .myUserId = 5, .planId = 6};
    for (const auto& c : cases) {
        std::optional<TokenState> state;
        const auto lines =
            stdoutLinesOf([&] { state = readEngineToken(before, c.token.c_str(), LOG_SITE()); });
        EXPECT_FALSE(state) << c.name;
        ASSERT_FALSE(lines.empty()) << c.name;
        EXPECT_EQ(lines.back().level, c.level) << c.name;
        EXPECT_EQ(lines.back().message, c.line) << c.name;
        // A refusal after the HTTPS switch keeps the line that the switch writes.
        const auto messages = messagesOf(lines);
        const bool httpsLine = std::any_of(messages.begin(), messages.end(), [](const std::string& m) {
            return m.rfind("chanage http to https,", 0) == 0;
        });
        EXPECT_EQ(httpsLine, c.afterHttpsSwitch) << c.name;
        if (!c.token.empty()) {
            expectNoSecrets(lines, c.token);
        }
    }
    stdoutLinesOf([&] {
        EXPECT_FALSE(readEngineToken(before, nullptr, LOG_SITE()));
        EXPECT_FALSE(readChannelToken(before, nullptr, LOG_SITE()));
    });
}

TEST(TokenReader, ChannelTokenNamesAMissingRoomItsOwnWay) {
    const std::string token = makeToken({{"user", 1}, {"type", 1}});
    const auto lines =
        stdoutLinesOf([&] { EXPECT_FALSE(readChannelToken(TokenState{}, token.c_str(), LOG_SITE())); });
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back().message, "roomid is null");
}

TEST(TokenReader, HttpsSwitchFollowsTheConfigurationOfTheStoredState) {
    const json urls = {{"logUpload", "http://up"}, {"kibana", "http://k"}, {"inspect", "http://i"}};
    const struct {
        const char* name;
        json engineConfig;  // null: no "engineConfig" key
        int httpConfigBefore;
        int httpConfig;
        std::string engineConfigText;
        std::string logupload;
    } cases[] = {
        {"no configuration", nullptr, 2, 0, "null", "https://up"},
        {"kept plain",
         {{"pcEnableHttps", R"({"enable":2})"}},
         0,
         2,
         R"({"pcEnableHttps":"{\"enable\":2}"})",
         "http://up"},
        {"switch on",
         {{"pcEnableHttps", R"({"enable":1})"}},
         2,
         1,
         R"({"pcEnableHttps":"{\"enable\":1}"})",
         "https://up"},
        {"switch without enable keeps the earlier value",
         {{"pcEnableHttps", "{}"}},
         2,
         2,
         R"({"pcEnableHttps":"{}"})",
         "http://up"},
        {"switch with a fraction keeps the earlier value",
         {{"pcEnableHttps", R"({"enable":1e300})"}},
         2,
         2,
         R"({"pcEnableHttps":"{\"enable\":1e300}"})",
         "http://up"},
    };
    for (const auto& c : cases) {
        json payload = basePayload(1);
        payload["urls"] = urls;
        if (!c.engineConfig.is_null()) {
            payload["engineConfig"] = c.engineConfig;
        }
        const std::string token = makeToken(payload);
        std::optional<TokenState> state;
        stdoutLinesOf([&] {
            state = readEngineToken(TokenState{.httpConfig = c.httpConfigBefore}, token.c_str(), LOG_SITE());
        });
        ASSERT_TRUE(state) << c.name;
        EXPECT_EQ(state->httpConfig, c.httpConfig) << c.name;
        EXPECT_EQ(state->engineConfig, c.engineConfigText) << c.name;
        EXPECT_EQ(state->logupload, c.logupload) << c.name;
        EXPECT_EQ(state->kibana, c.logupload == "https://up" ? "https://k" : "http://k") << c.name;
    }
}

TEST(TokenReader, AbsentOrMistypedKeysKeepEarlierValuesAndChannelTokensShareMembers) {
    const std::string engine = makeToken({{"roomStr", "main"},
                                          {"user", 1},
                                          {"planid", 2},
                                          {"type", 7},
                                          {"urls", {{"kibana", "https://k1"}, {"fullLogPc", "f1"}}},
                                          {"reportImage", true},
                                          {"psuser", "ps"},
                                          {"isUserLog", true}});
    std::optional<TokenState> state;
    stdoutLinesOf([&] { state = readEngineToken(TokenState{}, engine.c_str(), LOG_SITE()); });
    ASSERT_TRUE(state);
    const std::string channel = makeToken({{"roomStr", "side"},
                                           {"user", 3},
                                           {"type", 8},
                                           {"planid", "9"},
                                           {"urls", {{"fullLogPc", "f2"}}},
                                           {"reportImage", 1},
                                           {"psuser", "other"},
                                           {"token", "secret-channel"}});
    const TokenState engineState = *state;
    const auto lines =
        stdoutLinesOf([&] { state = readChannelToken(engineState, channel.c_str(), LOG_SITE()); });
    ASSERT_TRUE(state);
    EXPECT_EQ(state->token, engine);
    EXPECT_EQ(state->channelToken, channel);
    EXPECT_EQ(state->roomId, "main");
    EXPECT_EQ(state->channelId, "side");
    EXPECT_EQ(state->myUserId, 3U);
    EXPECT_EQ(state->planId, 2U);  // mistyped: kept
    EXPECT_EQ(state->kibana, "https://k1");
    EXPECT_EQ(state->fulllog, "f2");
    EXPECT_TRUE(state->isReportImage);  // mistyped: kept
    EXPECT_EQ(state->engineType, 8);
    EXPECT_EQ(state->psUser, "ps");  // channel tokens do not carry it
    EXPECT_TRUE(state->isUserLog);
    EXPECT_EQ(state->channelRealToken, "secret-channel");
    const auto messages = messagesOf(lines);
    EXPECT_NE(
        std::find(
            messages.begin(), messages.end(),
            "Exception: for planid, [json.exception.type_error.302] type must be number, but is string"),
        messages.end());
    EXPECT_EQ(messages.back(), "room: side, user: 3, appId: ");
    expectNoSecrets(lines, channel);
}

TEST(TokenReader, NumbersConvertAsTheJsonLibraryConvertsThem) {
    const std::string whole = makeToken({{"roomStr", "r"}, {"user", 12.0}, {"planid", 3.7}, {"type", 8.0}});
    std::optional<TokenState> state;
    stdoutLinesOf([&] { state = readEngineToken(TokenState{}, whole.c_str(), LOG_SITE()); });
    ASSERT_TRUE(state);
    EXPECT_EQ(state->myUserId, 12U);
    EXPECT_EQ(state->planId, 3U);
    EXPECT_EQ(state->engineType, 8);

    const std::string tooLarge = makeToken({{"roomStr", "r"}, {"user", 1e300}, {"type", 8}});
    const auto lines =
        stdoutLinesOf([&] { EXPECT_FALSE(readEngineToken(TokenState{}, tooLarge.c_str(), LOG_SITE())); });
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back().message, "userid is null");
}

TEST(TokenReader, RelayTokensYieldRoomUserAndTheJoinTokenOfTheirType) {
    const struct {
        const char* name;
        json keys;
        std::optional<std::string> realToken;
    } cases[] = {
        {"type 1 empty attached token", {{"type", 1}, {"attachToken", ""}, {"token", "u"}}, "u"},
        {"type 1 attached token", {{"type", 1}, {"attachToken", "t"}, {"token", "u"}}, "t"},
        {"type 8 plain token", {{"type", 8}, {"attachToken", "t"}, {"token", "u"}}, "u"},
        {"type 3 none", {{"type", 3}, {"token", "u"}}, std::nullopt},
    };
    for (const auto& c : cases) {
        json payload = {{"roomStr", "dst"}, {"user", 5000000000LL}};
        payload.update(c.keys);
        const std::string token = makeToken(payload);
        std::optional<rtc::token::RelayToken> relay;
        const auto lines = stdoutLinesOf([&] { relay = readRelayToken(token.c_str(), LOG_SITE()); });
        ASSERT_TRUE(relay) << c.name;
        EXPECT_EQ(relay->roomId, "dst") << c.name;
        EXPECT_EQ(relay->userId, 5000000000LL) << c.name;
        EXPECT_EQ(relay->realToken, c.realToken) << c.name;
        EXPECT_EQ(messagesOf(lines), (std::vector<std::string>{"token: " + std::to_string(token.size()),
                                                               "channelId: dst, userId: 5000000000"}))
            << c.name;
    }
    for (const char* refused : {static_cast<const char*>(nullptr), "a.b"}) {
        stdoutLinesOf([&] { EXPECT_FALSE(readRelayToken(refused, LOG_SITE())); });
    }
    const std::string longRoom = makeToken({{"roomStr", std::string(65, 'r')}, {"user", 1}, {"type", 1}});
    const auto lines = stdoutLinesOf([&] { EXPECT_FALSE(readRelayToken(longRoom.c_str(), LOG_SITE())); });
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back().message, "roomid is over 64 places");
}

TEST(TokenReader, ReplaceFirstChangesOnlyTheFirstOccurrence) {
    const struct {
        std::string text, from, to, expected;
    } cases[] = {
        {"http://a/http:", "http:", "https:", "https://a/http:"},
        {"https://a", "http:", "https:", "https://a"},
        {"", "http:", "https:", ""},
        {"xhttp:", "http:", "", "x"},
    };
    for (const auto& c : cases) {
        std::string text = c.text;
        rtc::token::replaceFirst(text, c.from, c.to);
        EXPECT_EQ(text, c.expected) << c.text;
    }
}

}  // namespace
