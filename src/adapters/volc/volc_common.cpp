/*
 * Helpers without state that turn vendor ids, codes and frames into what the adapter can use, and
 * check room ids; bad input gets a plain answer instead of an error.
 */
#include "adapters/volc/volc_common.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cstdint>
#include <cstring>

namespace rtc {
namespace {

constexpr std::size_t kLongestRoomId = 128;
constexpr std::string_view kRoomIdMarks = "@._-\\";
constexpr std::array<int, 7> kJoinFailureCodes = {-1001, -1012, -1014, -1017, -1018, -1025, -1026};

bool isRoomIdCharacter(char c) {
    // std::isalnum is undefined for negative char values, hence the cast; the 0x80 bound keeps a
    // locale from admitting other letters.
    const auto byte = static_cast<unsigned char>(c);
    constexpr unsigned char kFirstNonAscii = 0x80;
    return (byte < kFirstNonAscii && std::isalnum(byte) != 0) ||
           kRoomIdMarks.find(c) != std::string_view::npos;
}

}  // namespace

unsigned uidFromString(const char* text) {
    if (text == nullptr) {
        return 0;
    }
    const char* end = text + std::strlen(text);
    std::uint32_t value = 0;
    // from_chars refuses a sign and stops at the first non-digit; a value above 32 bits gives 0.
    const auto [stop, error] = std::from_chars(text, end, value, 10);
    // "12ab" gives 12, while "abc" and "4294967296" give 0.
    return error == std::errc{} && stop != text ? value : 0;
}

bool isJoinRoomFailureCode(int code) {
    return std::ranges::find(kJoinFailureCodes, code) != kJoinFailureCodes.end();
}

bool isValidRoomId(const std::string& roomId) {
    // Length is counted in bytes.
    return !roomId.empty() && roomId.size() <= kLongestRoomId &&
           std::ranges::all_of(roomId, isRoomIdCharacter);
}

void releaseVendorAudioFrame(bytertc::IAudioFrame* frame) {
    if (frame != nullptr) {
        frame->release();
    }
}

}  // namespace rtc
