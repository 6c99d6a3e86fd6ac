/*
 * Splits and decodes tokens with jwt::decode and checks the parsed header and payload, or the
 * fault that a malformed token reports. The signature is not verified, though its characters must
 * still belong to the base64 alphabet.
 */
#include "common/jwt.h"

#include <gtest/gtest.h>

#include <string>

#include "support/tokens.h"

namespace {

using corvane::jwt::MalformedToken;
using corvane::test::base64Url;
using nlohmann::json;

const std::string kHeader = base64Url(R"({"alg":"none"})");
const std::string kPayload = base64Url(R"({"roomStr":"r1","user":7,"token":"vendor-secret"})");

TEST(Jwt, DecodesHeaderAndPayloadWithoutCheckingTheSignature) {
    // The last signature, "x", has a length that no bytes encode to. It passes here, while a
    // payload of one character is refused further down.
    for (const std::string& signature :
         {std::string{}, std::string{"bm90LWEtc2lnbmF0dXJl"}, std::string{"x"}}) {
        const auto decoded = corvane::jwt::decode(kHeader + "." + kPayload + "." + signature);
        EXPECT_EQ(decoded.header, json::parse(R"({"alg":"none"})"));
        EXPECT_EQ(decoded.payload["roomStr"], "r1");
        EXPECT_EQ(decoded.payload["user"], 7);
    }
}

TEST(Jwt, AcceptsBothAlphabetsAndPadding) {
    // Bytes chosen so that their base64 holds the characters that differ between the alphabets.
    const std::string text = R"({"k":"~~~???"})";
    const std::string urlSafe = base64Url(text);
    // Without one of these characters the two spellings would differ in padding at most, and the
    // test would show little.
    ASSERT_NE(urlSafe.find_first_of("-_"), std::string::npos);
    std::string standard = urlSafe;
    for (char& c : standard) {
        c = c == '-' ? '+' : c == '_' ? '/' : c;
    }
    // The 14 bytes of text take 19 characters, so one '=' brings the length to the required
    // multiple of 4.
    while (standard.size() % 4 != 0) {
        standard += '=';
    }
    for (const std::string& payload : {urlSafe, standard}) {
        EXPECT_EQ(corvane::jwt::decode(kHeader + "." + payload + ".sig").payload["k"], "~~~???") << payload;
    }
}

TEST(Jwt, RefusesMalformedTokensWithFixedTextsThatQuoteNothing) {
    // Both this text and kPayload contain "secret", so a message that quoted its input would be
    // caught below.
    const std::string notJson = base64Url(R"({"token":"vendor-secret", oops})");
    // An empty payload counts as a Json fault, not a Base64 one: it decodes to no bytes, and those
    // are not a JSON document.
    const struct {
        std::string token;
        MalformedToken::Fault fault;
    } cases[] = {
        {"", MalformedToken::Fault::Segments},
        {kHeader + "." + kPayload, MalformedToken::Fault::Segments},
        {kHeader + "." + kPayload + ".sig.more", MalformedToken::Fault::Segments},
        {kHeader + "." + kPayload + "!.sig", MalformedToken::Fault::Base64},
        {kHeader + "." + kPayload + ".s*g", MalformedToken::Fault::Base64},
        {kHeader + ".A.sig", MalformedToken::Fault::Base64},  // a length that no bytes give
        {kHeader + "." + kPayload + "===.sig", MalformedToken::Fault::Base64},
        {kHeader + "..sig", MalformedToken::Fault::Json},
        {kHeader + "." + notJson + ".sig", MalformedToken::Fault::Json},
        {base64Url("not json") + "." + kPayload + ".sig", MalformedToken::Fault::Json},
    };
    for (const auto& c : cases) {
        try {
            corvane::jwt::decode(c.token);
            ADD_FAILURE() << "accepted: " << c.token;
        } catch (const std::exception& e) {
            // Catching the base class first turns an exception of another type into a failure that
            // names the token.
            const auto* malformed = dynamic_cast<const MalformedToken*>(&e);
            ASSERT_NE(malformed, nullptr) << c.token;
            EXPECT_EQ(malformed->fault(), c.fault) << c.token;
            EXPECT_EQ(std::string(e.what()).find("secret"), std::string::npos) << e.what();
        }
    }
}

}  // namespace
