#include "adapters/shared/device_search.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "common/log.h"

namespace corvane::adapters {

namespace {

constexpr int kNothingSelected = -1;

const char* orEmpty(const char* text) {
    return text != nullptr ? text : "";
}

}  // namespace

std::optional<std::string> findDeviceIdByName(int count, const char* text, const DeviceReader& read) {
    const std::string_view wanted = orEmpty(text);
    const int searched = std::min(count, kMaxSearchedDevices);
    for (int index = 0; index < searched; ++index) {
        std::array<char, kDeviceTextBytes> name{};
        std::array<char, kDeviceTextBytes> id{};
        if (!read(static_cast<unsigned>(index), name.data(), id.data())) {
            continue;
        }
        // The vendor may fill a buffer to its end; the last byte always ends the text.
        name.back() = '\0';
        id.back() = '\0';
        if (std::string_view(name.data()).find(wanted) != std::string_view::npos) {
            return std::string(id.data());
        }
    }
    return std::nullopt;
}

bool selectDeviceByName(std::string_view label, const char* text, int count, const DeviceReader& read,
                        const DeviceSelector& select, corvane::log::Site site) {
    const auto id = findDeviceIdByName(count, text, read);
    const int result = id ? select(id->c_str()) : kNothingSelected;
    LOG_AT(site, corvane::log::Level::Info) << label << orEmpty(text) << "result" << result;
    return result == 0;
}

}  // namespace corvane::adapters
