#pragma once
// Small conversions between the interface's C texts and records and the call log.

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "ttt/ttt_records.h"

namespace kestova {

inline std::string_view orEmpty(const char* text) {
    return text ? std::string_view(text) : std::string_view();
}

// Copies `text` zero-terminated into a buffer of `length` bytes, cut to fit.
inline bool copyText(std::string_view text, char* buffer, std::size_t length) {
    if (!buffer || length == 0) return false;
    auto count = std::min(text.size(), length - 1);
    std::memcpy(buffer, text.data(), count);
    buffer[count] = '\0';
    return true;
}

// The destination rooms of a relay; false when one is missing or unnamed.
inline bool relayTargets(const TTTRtc::ChannelMediaRelayConfiguration& configuration,
                         std::vector<std::string>& targets) {
    if (configuration.destCount < 0 || (configuration.destCount > 0 && !configuration.destInfos))
        return false;
    for (int index = 0; index < configuration.destCount; ++index) {
        auto name = orEmpty(configuration.destInfos[index].channelName);
        if (name.empty()) return false;
        targets.emplace_back(name);
    }
    return true;
}

// "room/uid;room/uid", as the call log shows a relay's destinations.
inline std::string describeTargets(const TTTRtc::ChannelMediaRelayConfiguration& configuration) {
    std::string all;
    for (int index = 0; configuration.destInfos && index < configuration.destCount; ++index) {
        const auto& info = configuration.destInfos[index];
        if (!all.empty()) all += ';';
        all += std::string(orEmpty(info.channelName)) + "/" + std::to_string(info.uid);
    }
    return all;
}

}  // namespace kestova
