#include <algorithm>
#include <fstream>
#include <iterator>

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
    if (startsWith("_SM3_") && entry.size() >= 10) {
        return {entry[7], entry[8], entry[9]};
    }
    if (startsWith("_SM_") && entry.size() >= 8) {
        return {entry[6], entry[7], 0};
    }
    return {};
}

}  // namespace

// The kernel exports the structure table and its entry point; both are readable by root only on most
// systems. The result takes the layout of the Windows registry value.
std::vector<std::uint8_t> smbiosData() {
    const std::vector<std::uint8_t> table = readFile("/sys/firmware/dmi/tables/DMI");
    if (table.empty() || table.size() > 0xffffffffU) {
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
