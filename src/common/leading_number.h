#pragma once
// The leading decimal number of a text as atoi reads it (leading white space and a sign allowed, 0
// when there is no number), saturated to the range of int where atoi's behaviour is undefined.

#include <climits>
#include <cstdlib>

namespace corvane {

inline int leadingNumber(const char* text) {
    const long value = std::strtol(text, nullptr, 10);
    if (value > INT_MAX) {
        return INT_MAX;
    }
    if (value < INT_MIN) {
        return INT_MIN;
    }
    return static_cast<int>(value);
}

}  // namespace corvane
