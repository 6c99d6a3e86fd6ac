/*
 * Checks how engine tokens are read, how plan-check settings build up over several configurations,
 * and how a configuration is turned into text for the log. The token tests start from one complete
 * payload, change or remove a key, and pass the encoded result to the full reader and to the one
 * that reads only the type. The settings tests work on JSON values directly, without a token.
 */
#include "facade/token_peek.h"

#include <gtest/gtest.h>

#include <string>

#include "support/stdout_lines.h"
#include "support/tokens.h"

namespace {

using corvane::facade::PlanCheckSettings;
using corvane::test::makeToken;
using nlohmann::json;

// The user is 2^32 + 1, one more than 32 bits can wrap around to zero, so its low 32 bits are 1.
// There is no engineConfig, because a token is complete without it.
const json kComplete = {{"type", 8}, {"roomStr", "r"}, {"user", 4294967297LL}, {"planid", 3}};

TEST(TokenPeek, ReadsTheKeysThatInitialisationNeeds) {
    json payload = kComplete;
    payload["engineConfig"] = {{"checkEngineEnable", true}};
    const std::string token = makeToken(payload);
    const auto peek = corvane::facade::peekEngineToken(token.c_str());
    ASSERT_TRUE(peek);
    EXPECT_EQ(peek->type, 8);
    EXPECT_EQ(peek->roomStr, "r");
    EXPECT_EQ(peek->user, 1U);  // "user" is 32 bits here
    EXPECT_EQ(peek->planId, 3);
    EXPECT_EQ(peek->engineConfig, payload["engineConfig"]);
    // A missing engineConfig is no reason to refuse the token; the member is then a null JSON
    // value.
    EXPECT_TRUE(corvane::facade::peekEngineToken(makeToken(kComplete).c_str())->engineConfig.is_null());
    EXPECT_EQ(corvane::facade::peekTokenType(token.c_str()), 8);
}

TEST(TokenPeek, RefusesSilentlyWhatItCannotDecodeOrLacksANeededKey) {
    // Starts from a fresh copy each time, so each token lacks exactly one key and a refusal can be
    // traced to it.
    const auto without = [](const char* key) {
        json payload = kComplete;
        payload.erase(key);
        return makeToken(payload);
    };
    // A number written as text is not converted: "8" is refused where 8 is accepted.
    json textType = kComplete;
    textType["type"] = "8";
    const std::string tokens[] = {"",
                                  "a.b",
                                  without("type"),
                                  without("roomStr"),
                                  without("user"),
                                  without("planid"),
                                  makeToken(textType),
                                  makeToken(json::array({1}))};
    const auto lines = corvane::test::stdoutLinesOf([&] {
        EXPECT_FALSE(corvane::facade::peekEngineToken(nullptr));
        for (const std::string& token : tokens) {
            EXPECT_FALSE(corvane::facade::peekEngineToken(token.c_str())) << token;
        }
        EXPECT_FALSE(corvane::facade::peekTokenType(nullptr));
        EXPECT_FALSE(corvane::facade::peekTokenType(without("type").c_str()));
    });
    EXPECT_TRUE(lines.empty());
    // The type reader needs only its own key, so it accepts a token that the full reader refuses.
    EXPECT_EQ(corvane::facade::peekTokenType(without("roomStr").c_str()), 8);
}

TEST(TokenPeek, PlanCheckSettingsKeepWhatALaterConfigurationLacks) {
    PlanCheckSettings settings;
    settings.read({{"adaptAppId", "A"},
                   {"checkEngineEnable", true},
                   {"checkEngineInterval", 30},
                   {"checkEngineSignKey", "K"},
                   {"checkEngineUrl", "http://plan"}});
    // Captures the output and ignores it, since this test is about the values alone.
    corvane::test::stdoutLinesOf([&] {
        // The wrongly typed "yes" leaves the earlier true in place, and the two absent keys keep
        // "K" and the address. The null configuration after it changes nothing.
        settings.read({{"adaptAppId", "B"}, {"checkEngineEnable", "yes"}, {"checkEngineInterval", 2.5}});
        settings.read(nullptr);
    });
    EXPECT_EQ(settings.adaptAppId, "B");
    EXPECT_TRUE(settings.checkEngineEnable);
    EXPECT_EQ(settings.checkEngineInterval, 2);  // a fraction is truncated
    EXPECT_EQ(settings.checkEngineSignKey, "K");
    EXPECT_EQ(settings.checkEngineUrl, "http://plan");
}

// The key is removed together with its value, not masked, and a null configuration is still
// printable.
TEST(TokenPeek, LoggableConfigurationLeavesOutTheSignKey) {
    EXPECT_EQ(
        corvane::facade::loggableEngineConfig({{"checkEngineSignKey", "secret"}, {"checkEngineUrl", "u"}}),
        R"({"checkEngineUrl":"u"})");
    EXPECT_EQ(corvane::facade::loggableEngineConfig(nullptr), "null");
}

}  // namespace
