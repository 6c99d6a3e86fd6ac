#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <vector>

#include "platform/data_folder_override.h"
#include "platform/platform.h"

namespace corvane::platform {
namespace {

// Folders the library creates hold logs and pictures of the user: private to the user.
constexpr mode_t kFolderMode = 0700;

bool isDirectory(const std::string& path) noexcept {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// The value of an environment variable when it is an absolute path, else null.
const char* absolutePathFromEnvironment(const char* name) noexcept {
    // NOLINTNEXTLINE(concurrency-mt-unsafe): the library never writes the environment
    const char* value = std::getenv(name);
    return value != nullptr && value[0] == '/' ? value : nullptr;
}

std::string homeFolder() {
    if (const char* home = absolutePathFromEnvironment("HOME"); home != nullptr) {
        return home;
    }
    constexpr std::size_t kPasswdBufferSize = 16384;  // more than any account's entry needs
    std::vector<char> buffer(kPasswdBufferSize);
    passwd entry{};
    passwd* found = nullptr;
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found != nullptr &&
        found->pw_dir != nullptr && found->pw_dir[0] == '/') {
        return found->pw_dir;
    }
    return {};
}

// Creates `path` and any missing parent, as the base-directory convention asks for the data folder.
bool makeDirectories(const std::string& path) {
    if (isDirectory(path)) {
        return true;
    }
    const std::size_t parentEnd = path.find_last_of('/');
    if (parentEnd != std::string::npos && parentEnd > 0 && !makeDirectories(path.substr(0, parentEnd))) {
        return false;
    }
    return ::mkdir(path.c_str(), kFolderMode) == 0 || (errno == EEXIST && isDirectory(path));
}

std::string withoutTrailingSeparators(std::string path) {
    while (path.size() > 1 && path.back() == '/') {
        path.pop_back();
    }
    return path;
}

// Birth time where the file system records one, else the modification time.
std::int64_t creationTimeAt(int folder, const char* name) noexcept {
    struct statx info {};
    if (::statx(folder, name, AT_SYMLINK_NOFOLLOW, STATX_BTIME | STATX_MTIME, &info) == 0) {
        if ((info.stx_mask & STATX_BTIME) != 0 && info.stx_btime.tv_sec != 0) {
            return info.stx_btime.tv_sec;
        }
        return info.stx_mtime.tv_sec;
    }
    return 0;
}

}  // namespace

char pathSeparator() noexcept { return '/'; }

std::optional<std::string> applicationDataFolder() {
    std::string folder;
    if (std::optional<std::string> moved = applicationDataFolderOverride()) {
        folder = std::move(*moved);
    } else if (const char* data = absolutePathFromEnvironment("XDG_DATA_HOME"); data != nullptr) {
        // A relative value is invalid under the base-directory convention and is ignored.
        folder = data;
    } else {
        const std::string home = homeFolder();
        if (home.empty()) {
            return std::nullopt;
        }
        folder = withoutTrailingSeparators(home) + "/.local/share";
    }
    folder = withoutTrailingSeparators(folder);
    if (!makeDirectories(folder)) {
        return std::nullopt;
    }
    return folder;
}

std::string temporaryFolder() {
    std::string folder = "/tmp";
    if (const char* tmp = absolutePathFromEnvironment("TMPDIR"); tmp != nullptr) {
        folder = withoutTrailingSeparators(tmp);
    }
    if (folder.back() != '/') {
        folder += '/';
    }
    return folder;
}

bool pathExists(const std::string& path) noexcept {
    struct stat info {};
    return !path.empty() && ::stat(path.c_str(), &info) == 0;
}

int makeDirectory(const std::string& path) noexcept {
    if (path.empty()) {
        return ENOENT;
    }
    return ::mkdir(path.c_str(), kFolderMode) == 0 ? 0 : errno;
}

bool removeFile(const std::string& path) noexcept { return ::unlink(path.c_str()) == 0; }

std::optional<FileStatus> fileStatus(const std::string& path) noexcept {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0 || S_ISDIR(info.st_mode)) {
        return std::nullopt;
    }
    return FileStatus{.size = static_cast<std::uint64_t>(info.st_size),
                      .lastWriteTime = static_cast<std::int64_t>(info.st_mtime)};
}

std::vector<DirectoryEntry> listDirectory(const std::string& folder) {
    std::vector<DirectoryEntry> entries;
    DIR* directory = ::opendir(folder.c_str());
    if (directory == nullptr) {
        return entries;
    }
    const int descriptor = ::dirfd(directory);
    // NOLINTNEXTLINE(concurrency-mt-unsafe): readdir is safe on a stream that no other thread reads
    while (const dirent* entry = ::readdir(directory)) {
        const std::string name = entry->d_name;
        if (name == "." || name == "..") {
            continue;
        }
        struct stat info {};
        const bool directoryEntry =
            ::fstatat(descriptor, entry->d_name, &info, 0) == 0 && S_ISDIR(info.st_mode);
        entries.push_back({.name = name,
                           .isDirectory = directoryEntry,
                           .creationTime = creationTimeAt(descriptor, entry->d_name)});
    }
    ::closedir(directory);
    return entries;
}

std::string executableFolder() {
    constexpr std::size_t kPathBufferSize = 4096;  // PATH_MAX on Linux
    std::vector<char> buffer(kPathBufferSize);
    const ssize_t length = ::readlink("/proc/self/exe", buffer.data(), buffer.size() - 1);
    if (length <= 0) {
        return {};
    }
    const std::string path(buffer.data(), static_cast<std::size_t>(length));
    const std::size_t end = path.find_last_of('/');
    return end == std::string::npos ? std::string() : path.substr(0, end == 0 ? 1 : end);
}

}  // namespace corvane::platform
