#pragma once
// Texts that the vendor hands to a callback may be null: they count as the empty text.

namespace rtc {

inline const char* vendorText(const char* text) noexcept { return text != nullptr ? text : ""; }

}  // namespace rtc
