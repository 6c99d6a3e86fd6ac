#include <sys/utsname.h>

#include <cstdio>

#include "platform/platform.h"

namespace corvane::platform {

// The kernel's release, "6.1.0-18-amd64" giving 6 and 1.
std::optional<OsVersion> osVersion() {
    utsname name{};
    if (::uname(&name) != 0) {
        return std::nullopt;
    }
    OsVersion version;
    if (std::sscanf(name.release, "%d.%d", &version.major, &version.minor) != 2) {
        return std::nullopt;
    }
    return version;
}

}  // namespace corvane::platform
