#include <array>
#include <cstdint>
#include <string>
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
    // Each part is a 16-bit word.
    return std::to_string(static_cast<std::uint16_t>(version->major)) + "." +
           std::to_string(static_cast<std::uint16_t>(version->minor));
}

std::string getWindowsVersionName() {
    // Read by threads that may run while the process exits: never destroyed.
    static const std::string* const name =
        new std::string(corvane::system::windowsVersionName(getWindowsVersionNumber()));
    return *name;
}
