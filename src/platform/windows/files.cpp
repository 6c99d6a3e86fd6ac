#include <windows.h>

#include <direct.h>
#include <io.h>

#include <cerrno>
#include <cstdio>

#include "platform/platform.h"

namespace corvane::platform {

namespace {

// A FILETIME counts 100-nanosecond units from 1601.
constexpr std::int64_t kFileTimeUnitsPerSecond = 10000000;
constexpr std::int64_t kFileTimeAt1970 = 116444736000000000;

std::uint64_t combined(DWORD high, DWORD low) noexcept {
    return (static_cast<std::uint64_t>(high) << 32U) | low;
}

std::int64_t secondsSince1970(const FILETIME& time) noexcept {
    const auto units = static_cast<std::int64_t>(combined(time.dwHighDateTime, time.dwLowDateTime));
    return (units - kFileTimeAt1970) / kFileTimeUnitsPerSecond;
}

}  // namespace

char pathSeparator() noexcept { return '\\'; }

bool pathExists(const std::string& path) noexcept { return _access(path.c_str(), 0) == 0; }

int makeDirectory(const std::string& path) noexcept { return _mkdir(path.c_str()) == 0 ? 0 : errno; }

bool removeFile(const std::string& path) noexcept { return std::remove(path.c_str()) == 0; }

std::optional<FileStatus> fileStatus(const std::string& path) noexcept {
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (!GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data) ||
        (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        return std::nullopt;
    }
    return FileStatus{.size = combined(data.nFileSizeHigh, data.nFileSizeLow),
                      .lastWriteTime = secondsSince1970(data.ftLastWriteTime)};
}

}  // namespace corvane::platform
