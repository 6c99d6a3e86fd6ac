#include "support/tokens.h"

#include <cstddef>
#include <cstdint>

namespace corvane::test {

std::string base64Url(std::string_view bytes) {
    constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
    std::string out;
    std::uint32_t bits = 0;
    int bitCount = 0;
    for (const char c : bytes) {
        bits = (bits << 8) | static_cast<unsigned char>(c);
        bitCount += 8;
        while (bitCount >= 6) {
            bitCount -= 6;
            out.push_back(kAlphabet[(bits >> bitCount) & 0x3F]);
        }
    }
    if (bitCount > 0) {
        out.push_back(kAlphabet[(bits << (6 - bitCount)) & 0x3F]);
    }
    return out;
}

std::string makeTokenFromText(std::string_view payloadText) {
    return base64Url(R"({"alg":"HS256","typ":"JWT"})") + "." + base64Url(payloadText) + "." +
           base64Url("signature-bytes");
}

std::string makeToken(const nlohmann::json& payload) { return makeTokenFromText(payload.dump()); }

}  // namespace corvane::test
