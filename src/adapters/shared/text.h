#pragma once
// Texts that the application or a vendor may hand over as null.

namespace corvane::adapters {

// `text`, or the empty text for null.
inline const char* orEmpty(const char* text) noexcept { return text != nullptr ? text : ""; }

}  // namespace corvane::adapters
