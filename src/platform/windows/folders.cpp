#include <windows.h>

#include <shlobj.h>

#include <array>

#include "platform/data_folder_override.h"
#include "platform/platform.h"

namespace corvane::platform {

std::optional<std::string> applicationDataFolder() {
    if (std::optional<std::string> moved = applicationDataFolderOverride()) {
        return moved;
    }
    std::array<char, MAX_PATH + 1> buffer{};
    if (FAILED(SHGetFolderPathA(nullptr, CSIDL_APPDATA, nullptr, SHGFP_TYPE_CURRENT, buffer.data()))) {
        return std::nullopt;
    }
    std::string folder = buffer.data();
    if (folder.empty()) {
        return std::nullopt;
    }
    return folder;
}

std::string temporaryFolder() {
    std::array<char, MAX_PATH + 1> buffer{};
    const DWORD length = GetTempPathA(MAX_PATH, buffer.data());
    if (length == 0 || length > MAX_PATH) {
        return {};
    }
    return std::string(buffer.data(), length);
}

std::string executableFolder() {
    // Paths may be longer than MAX_PATH, up to the system's limit of 32767 characters; a full
    // buffer means the name was cut.
    constexpr std::size_t kLongestPath = 32768;
    std::string path(MAX_PATH, '\0');
    for (;;) {
        const DWORD length = GetModuleFileNameA(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length == 0) {
            return {};
        }
        if (length < path.size()) {
            path.resize(length);
            break;
        }
        if (path.size() >= kLongestPath) {
            return {};
        }
        path.resize(path.size() * 2);
    }
    const auto cut = path.find_last_of("\\/");
    return cut == std::string::npos ? std::string() : path.substr(0, cut);
}

}  // namespace corvane::platform
