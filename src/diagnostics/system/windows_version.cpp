#include <array>
#include <string_view>

#include "diagnostics/system/system_info.h"

namespace {

struct VersionName {
    std::string_view prefix;
    const char* name;
};

constexpr std::array<VersionName, 7> kVersionNames{{
    {"5.1", "Windows XP"},
    {"5.2", "Windows XP 64-Bit Edition"},
    {"6.0", "Windows Vista"},
    {"6.1", "Windows 7"},
    {"6.2", "Windows 8"},
    {"6.3", "Windows 8.1"},
    {"10.0", "Windows 10"},
}};

}  // namespace

namespace corvane::system {

std::string windowsVersionName(const std::string& versionNumber) {
    for (const VersionName& row : kVersionNames) {
        if (std::string_view(versionNumber).substr(0, row.prefix.size()) == row.prefix) {
            return row.name;
        }
    }
    return "Windows-Unknown";
}

}  // namespace corvane::system

std::string getWindowsVersionNumber() {
    const auto version = corvane::platform::osVersion();
    if (!version) {
        return "0.0";
    }
    return std::to_string(version->major & 0xffff) + "." + std::to_string(version->minor & 0xffff);
}

std::string getWindowsVersionName() {
    // Read by threads that may run while the process exits: never destroyed.
    static const std::string* const name =
        new std::string(corvane::system::windowsVersionName(getWindowsVersionNumber()));
    return *name;
}
