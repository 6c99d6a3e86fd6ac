#pragma once
// Texts that the application or a vendor may leave null.

namespace corvane::adapters {

// `text`, or the empty text for null: for log lines and for vendor calls that need a text.
inline const char* orEmpty(const char* text) noexcept { return text != nullptr ? text : ""; }

}  // namespace corvane::adapters
