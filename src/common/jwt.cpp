#include "common/jwt.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace corvane::jwt {
namespace {

constexpr int kNotBase64 = -1;
constexpr std::size_t kSegmentCount = 3;
constexpr int kBitsPerChar = 6;
constexpr int kBitsPerByte = 8;
constexpr unsigned kByteMask = 0xFF;

// Value of each base64 character; both alphabets, so '-' and '+' are 62, '_' and '/' are 63.
constexpr std::array<int, 256> kDecodeTable = [] {
    std::array<int, 256> table{};
    table.fill(kNotBase64);
    constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    for (std::size_t i = 0; i < kAlphabet.size(); ++i) {
        table[static_cast<unsigned char>(kAlphabet[i])] = static_cast<int>(i);
    }
    const int next = static_cast<int>(kAlphabet.size());
    table['-'] = table['+'] = next;
    table['_'] = table['/'] = next + 1;
    return table;
}();

constexpr std::size_t kMaxPadding = 2;
constexpr std::size_t kCharsPerQuantum = 4;

bool allBase64(std::string_view text) {
    for (const char c : text) {
        if (kDecodeTable[static_cast<unsigned char>(c)] == kNotBase64) {
            return false;
        }
    }
    return true;
}

// The segment without its trailing padding, or nothing when a character is outside both alphabets or
// the length cannot come from whole bytes.
std::optional<std::string_view> unpadded(std::string_view segment) {
    const std::size_t end = segment.find_last_not_of('=');
    const std::string_view body =
        end == std::string_view::npos ? std::string_view{} : segment.substr(0, end + 1);
    if (segment.size() - body.size() > kMaxPadding || body.size() % kCharsPerQuantum == 1 ||
        !allBase64(body)) {
        return std::nullopt;
    }
    return body;
}

std::string decodeBase64(std::string_view segment) {
    const std::optional<std::string_view> body = unpadded(segment);
    if (!body) {
        throw MalformedToken(MalformedToken::Fault::Base64);
    }
    std::string bytes;
    bytes.reserve(body->size() * kBitsPerChar / kBitsPerByte);
    std::uint32_t bits = 0;
    int bitCount = 0;
    for (const char c : *body) {
        bits =
            (bits << kBitsPerChar) | static_cast<std::uint32_t>(kDecodeTable[static_cast<unsigned char>(c)]);
        bitCount += kBitsPerChar;
        if (bitCount >= kBitsPerByte) {
            bitCount -= kBitsPerByte;
            bytes.push_back(static_cast<char>((bits >> bitCount) & kByteMask));
        }
    }
    return bytes;
}

// Parsed without exceptions: the parser's own messages quote the text around the fault.
nlohmann::json decodeJsonSegment(std::string_view segment) {
    nlohmann::json value = nlohmann::json::parse(decodeBase64(segment), nullptr, false);
    if (value.is_discarded()) {
        throw MalformedToken(MalformedToken::Fault::Json);
    }
    return value;
}

}  // namespace

const char* MalformedToken::what() const noexcept {
    switch (m_fault) {
        case Fault::Segments:
            return "token is not three dot-separated segments";
        case Fault::Base64:
            return "token segment is not base64url";
        case Fault::Json:
            return "token header or payload is not JSON";
    }
    return "token is malformed";
}

DecodedToken decode(std::string_view token) {
    std::array<std::string_view, kSegmentCount> segments;
    std::size_t start = 0;
    for (std::size_t i = 0; i < kSegmentCount; ++i) {
        const std::size_t dot = token.find('.', start);
        const bool last = i + 1 == kSegmentCount;
        if (last != (dot == std::string_view::npos)) {
            throw MalformedToken(MalformedToken::Fault::Segments);
        }
        segments[i] = token.substr(start, last ? std::string_view::npos : dot - start);
        start = dot + 1;
    }
    // The signature is never decoded, so only its alphabet counts.
    const std::string_view signature = segments[2].substr(0, segments[2].find_last_not_of('=') + 1);
    if (!allBase64(signature)) {
        throw MalformedToken(MalformedToken::Fault::Base64);
    }
    return {.header = decodeJsonSegment(segments[0]), .payload = decodeJsonSegment(segments[1])};
}

}  // namespace corvane::jwt
