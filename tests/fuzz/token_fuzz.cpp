// Tokens from the application: as given, and as the payload of a well-formed token, through the
// decoder and the readers of engine, channel and relay tokens.
#include <cstddef>
#include <cstdint>
#include <string>

#include "base/token_reader.h"
#include "common/jwt.h"
#include "fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string raw(corvane::fuzz::textOf(data, size));
    const std::string wrapped = corvane::fuzz::tokenWithPayload(raw);
    for (const std::string& token : {raw, wrapped}) {
        try {
            corvane::jwt::decode(token);
        } catch (const corvane::jwt::MalformedToken&) {
        }
        const rtc::token::TokenState current;
        rtc::token::readEngineToken(current, token.c_str(), LOG_SITE());
        rtc::token::readChannelToken(current, token.c_str(), LOG_SITE());
        rtc::token::readRelayToken(token.c_str(), LOG_SITE());
    }
    return 0;
}
