#pragma once
// Vendor codes to the library's codes: a table of inclusive ranges, tried in order, the first match
// winning, with a fallback for codes no row covers.

#include <optional>
#include <span>

namespace corvane::adapters {

struct CodeRange {
    int low;
    int high;  // inclusive
    int code;
};

constexpr std::optional<int> findCode(std::span<const CodeRange> table, int vendorCode) noexcept {
    for (const CodeRange& row : table) {
        if (vendorCode >= row.low && vendorCode <= row.high) {
            return row.code;
        }
    }
    return std::nullopt;
}

constexpr int mapCode(std::span<const CodeRange> table, int vendorCode, int fallback) noexcept {
    return findCode(table, vendorCode).value_or(fallback);
}

}  // namespace corvane::adapters
