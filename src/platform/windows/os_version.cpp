#include <windows.h>

#include <lm.h>

#include "platform/platform.h"

namespace corvane::platform {

std::optional<OsVersion> osVersion() {
    WKSTA_INFO_100* info = nullptr;
    if (NetWkstaGetInfo(nullptr, 100, reinterpret_cast<LPBYTE*>(&info)) != NERR_Success || info == nullptr) {
        if (info != nullptr) {
            NetApiBufferFree(info);
        }
        return std::nullopt;
    }
    const OsVersion version{.major = static_cast<int>(info->wki100_ver_major & 0xFFFFU),
                            .minor = static_cast<int>(info->wki100_ver_minor & 0xFFFFU)};
    NetApiBufferFree(info);
    return version;
}

}  // namespace corvane::platform
