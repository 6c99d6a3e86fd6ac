/*
 * Wraps arbitrary bytes as the payload of a three-part token whose header and signature segments
 * are fixed, whatever the payload.
 */
#include "fuzz_input.h"

#include <array>

namespace corvane::fuzz {

namespace {

constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
constexpr std::string_view kHeader = "eyJhbGciOiJIUzI1NiIsInR5cCI6IkpXVCJ9";  // {"alg":"HS256","typ":"JWT"}

// Collects bits and emits a character for every six. Leftover bits are padded with zeros on the
// right and no '=' is added: the single byte "f" (0x66) gives 25 and then 2 << 4 = 32, hence "Zg".
std::string base64Url(std::string_view bytes) {
    std::string out;
    std::uint32_t bits = 0;
    int count = 0;
    for (const char c : bytes) {
        bits = (bits << 8) | static_cast<std::uint8_t>(c);
        count += 8;
        while (count >= 6) {
            count -= 6;
            out += kAlphabet[(bits >> count) & 0x3f];
        }
    }
    if (count > 0) {
        out += kAlphabet[(bits << (6 - count)) & 0x3f];
    }
    return out;
}

}  // namespace

std::string tokenWithPayload(std::string_view payload) {
    return std::string(kHeader) + "." + base64Url(payload) + ".c2lnbmF0dXJl";
}

}  // namespace corvane::fuzz
