#pragma once
// How the adapters' in-band messages show in their log lines: a payload as text, never read past
// its length, and the sampled line of an SEI send.

#include <cstdint>
#include <cstring>
#include <string_view>

#include "common/log.h"
#include "diagnostics/system/system_info.h"

namespace corvane::adapters {

inline std::string_view payloadText(const char* data, unsigned length) noexcept {
    return data == nullptr ? std::string_view{} : std::string_view(data, strnlen(data, length));
}

// How far a sent time runs ahead of the local clock, ms; any time the application gives is taken,
// so the difference wraps rather than overflows.
inline std::int64_t aheadOfClock(std::uint64_t timestamp, std::uint64_t now) noexcept {
    return static_cast<std::int64_t>(timestamp - now);
}

// One SEI send that its caller's counter let through, written under the caller's name. The
// difference shows how far the sent time runs ahead of the local clock.
inline void logSeiSend(std::uint64_t timestamp, int result, int streamId, corvane::log::Site site) {
    const std::uint64_t now = getCurrentTimeMs();
    LOG_AT(site, corvane::log::Level::Info)
        << "send sei:" << timestamp << ",localtime:" << static_cast<std::int64_t>(now) << ", ret:" << result
        << "  differ:" << aheadOfClock(timestamp, now) << ", vm_seiStreamId=" << streamId;
}

}  // namespace corvane::adapters
