#pragma once
// The parameter text with which the adapter of engine type 7 tells its vendor the live mode, the
// plan, the system and the machine: a compact JSON object whose keys run in byte order.

#include <cstddef>
#include <cstdint>
#include <string>

namespace rtc::ttt {

struct LiveModeText {
    std::string json;
    // Why the device model had to go as Base64 (it was no valid UTF-8); empty when it went as is.
    std::string error;
};

LiveModeText liveModeParameters(int liveMode, std::uint32_t planId, const std::string& osVersion,
                                const std::string& deviceModel);

// Standard Base64 with "+", "/" and "=" padding.
std::string base64Encode(const unsigned char* bytes, std::size_t length);

}  // namespace rtc::ttt
