#pragma once
// Small conversions between the interface's C texts and the call log.

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "agora/base.h"
#include "agora/rtc_records.h"

namespace agora::face {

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

// The destination channel names of a relay, or nothing when the configuration is malformed.
inline bool relayTargets(const rtc::ChannelMediaRelayConfiguration& configuration,
                         std::vector<std::string>& targets) {
    if (configuration.destCount <= 0 || !configuration.destInfos) return false;
    for (int index = 0; index < configuration.destCount; ++index) {
        // A destination room admits the relay with its own join token only.
        auto name = orEmpty(configuration.destInfos[index].channelName);
        if (name.empty() || orEmpty(configuration.destInfos[index].token).empty()) return false;
        targets.emplace_back(name);
    }
    return true;
}

inline std::string joinedTargets(const rtc::ChannelMediaRelayConfiguration& configuration) {
    std::string all;
    for (int index = 0; configuration.destInfos && index < configuration.destCount; ++index) {
        if (!all.empty()) all += ';';
        all += orEmpty(configuration.destInfos[index].channelName);
    }
    return all;
}

}  // namespace agora::face
