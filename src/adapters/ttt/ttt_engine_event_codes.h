#pragma once
// The vendor engine's error codes as the application's RTC_RET_CODE values, and the words that
// its device errors and connection reasons are reported with.

#include <array>
#include <string_view>

#include "adapters/shared/code_map.h"

namespace rtc::ttt_codes {

using corvane::adapters::CodeRange;

inline constexpr std::array<CodeRange, 11> kErrors = {{
    {0, 0, 0},
    {2, 2, 10},
    {3, 3, 7},
    {5, 5, 50},
    {6, 7, 26},
    {8, 9, 27},
    {101, 101, 1060},
    {105, 105, 1060},
    {109, 109, 8},
    {120, 120, 6},
    {203, 203, 7},
}};
inline constexpr int kOtherError = 1;

// Vendor errors that end a join, which the collector counts as failed joins.
inline constexpr std::array<int, 3> kJoinFailures = {203, 4, 103};
inline constexpr int kDeviceErrorCode = 27;
inline constexpr int kDeviceEventType = 3;
inline constexpr int kDeviceErrorSubtype = 5;

// The audio devices whose errors are recorded, and the subtypes without and with an error code.
struct DeviceErrorSubtypes {
    int deviceType;
    int fine;
    int failed;
};
inline constexpr std::array<DeviceErrorSubtypes, 2> kDeviceErrorSubtypes = {{
    {.deviceType = 2, .fine = 1, .failed = 3},
    {.deviceType = 3, .fine = 3, .failed = 5},
}};
inline constexpr std::array<int, 2> kSubtypesWithWord = {3, 5};

struct Word {
    int value;
    std::string_view text;
};
inline constexpr std::array<Word, 14> kDeviceErrorWords = {{
    {1, "generic"},
    {2, "no_permission"},
    {3, "busy"},
    {4, "generic"},
    {5, "encode_failure"},
    {6, "invalid_device_id"},
    {7, "invalid_device_id"},
    {8, "audio_volume_too_low"},
    {9, "media_service_lost"},
    {10, "inuse_by_siri"},
    {11, "black_device"},
    {12, "generic"},
    {13, "generic"},
    {14, "not_ready"},
}};
inline constexpr std::array<Word, 7> kConnectionReasons = {{
    {0, "connecting"},
    {1, "join success"},
    {2, "network interupted"},
    {3, "banned by server"},
    {4, "join failed"},
    {5, "leave room"},
    {14, "keepalive timeout"},
}};
}  // namespace rtc::ttt_codes
