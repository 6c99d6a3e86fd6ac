#include <algorithm>
#include <fstream>
#include <iterator>
#include <limits>

#include "platform/platform.h"

namespace corvane::platform {
namespace {

std::vector<std::uint8_t> readFile(const char* path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        return {};
    }
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

struct Version {
    std::uint8_t major = 0;
    std::uint8_t minor = 0;
    std::uint8_t revision = 0;
};

// The version from the entry point: "_SM_" (2.x) or "_SM3_" (3.x).
Version entryPointVersion(const std::vector<std::uint8_t>& entry) {
    auto startsWith = [&](std::string_view anchor) {
        return entry.size() >= anchor.size() &&
               std::equal(anchor.begin(), anchor.end(), entry.begin(),
                          [](char a, std::uint8_t b) { return static_cast<std::uint8_t>(a) == b; });
    };
    // Where each entry point keeps its major, minor and revision bytes; 2.x has no revision.
    constexpr std::size_t kVersion3 = 7;
    constexpr std::size_t kVersion2 = 6;
    if (startsWith("_SM3_") && entry.size() > kVersion3 + 2) {
        return {entry[kVersion3], entry[kVersion3 + 1], entry[kVersion3 + 2]};
    }
    if (startsWith("_SM_") && entry.size() > kVersion2 + 1) {
        return {entry[kVersion2], entry[kVersion2 + 1], 0};
    }
    return {};
}

}  // namespace

// The kernel exports the structure table and its entry point; both are readable by root only on most
// systems. The result takes the layout of the Windows registry value.
std::vector<std::uint8_t> smbiosData() {
    const std::vector<std::uint8_t> table = readFile("/sys/firmware/dmi/tables/DMI");
    if (table.empty() || table.size() > std::numeric_limits<std::uint32_t>::max()) {
        return {};
    }
    const Version version = entryPointVersion(readFile("/sys/firmware/dmi/tables/smbios_entry_point"));
    const auto length = static_cast<std::uint32_t>(table.size());
    std::vector<std::uint8_t> data = {0,
                                      version.major,
                                      version.minor,
                                      version.revision,
                                      static_cast<std::uint8_t>(length),
                                      static_cast<std::uint8_t>(length >> 8),
                                      static_cast<std::uint8_t>(length >> 16),
                                      static_cast<std::uint8_t>(length >> 24)};
    data.insert(data.end(), table.begin(), table.end());
    return data;
}

}  // namespace corvane::platform
