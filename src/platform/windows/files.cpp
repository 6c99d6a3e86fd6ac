#include <direct.h>
#include <io.h>

#include <cerrno>
#include <cstdio>

#include "platform/platform.h"

namespace corvane::platform {

char pathSeparator() noexcept {
    return '\\';
}

bool pathExists(const std::string& path) noexcept {
    return _access(path.c_str(), 0) == 0;
}

int makeDirectory(const std::string& path) noexcept {
    return _mkdir(path.c_str()) == 0 ? 0 : errno;
}

bool removeFile(const std::string& path) noexcept {
    return std::remove(path.c_str()) == 0;
}

}  // namespace corvane::platform
