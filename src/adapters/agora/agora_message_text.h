#pragma once
// How an outgoing message's payload shows in a log line: as text, never read past its length.

#include <cstring>
#include <string_view>

namespace rtc {

inline std::string_view payloadText(const char* data, unsigned length) noexcept {
    return data == nullptr ? std::string_view{} : std::string_view(data, strnlen(data, length));
}

}  // namespace rtc
