#pragma once
// What the fuzz targets share: the input as text, and as the payload of a token.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace corvane::fuzz {

inline std::string_view textOf(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// `payload` as the middle segment of a compact token, so that the readers reach its members.
std::string tokenWithPayload(std::string_view payload);

}  // namespace corvane::fuzz
