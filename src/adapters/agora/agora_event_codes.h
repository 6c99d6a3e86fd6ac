#pragma once
// The vendor's warning and error codes as the application's RTC_RET_CODE values, shared by the
// engine's and the channels' event sinks.

#include <array>
#include <optional>

#include "adapters/shared/code_map.h"

namespace rtc::agora_codes {

using corvane::adapters::CodeRange;

inline constexpr std::array<CodeRange, 5> kWarnings = {{
    {1322, 1322, 26},
    {1323, 1323, 27},
    {103, 103, 1051},
    {104, 104, 1050},
    {106, 106, 1050},
}};

// Tried in this order: the wide ranges come after the single codes they contain.
inline constexpr std::array<CodeRange, 14> kErrors = {{
    {0, 0, 0},
    {110, 110, 7},
    {101, 101, 7},
    {109, 109, 8},
    {1003, 1003, 50},
    {1004, 1004, 51},
    {1322, 1322, 26},
    {1011, 1011, 26},
    {1323, 1323, 27},
    {1008, 1008, 27},
    {1005, 1360, 24},
    {1500, 1603, 23},
    {130, 130, 1080},
    {461, 461, 1060},
}};
inline constexpr int kOtherError = 1;

// The application's code of a warning, when the warning has one.
inline std::optional<int> mappedWarning(int warn) { return corvane::adapters::findCode(kWarnings, warn); }

inline int mappedError(int err) { return corvane::adapters::mapCode(kErrors, err, kOtherError); }

}  // namespace rtc::agora_codes
