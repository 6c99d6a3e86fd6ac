#include "adapters/shared/device_search.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "common/log.h"

namespace corvane::adapters {

namespace {

constexpr int kNothingSelected = -1;

}  // namespace

void copyDeviceText(char* out, const char* text) {
    const std::string_view source(orEmpty(text));
    const std::size_t length = std::min(source.size(), kDeviceTextBytes - 1);
    std::memcpy(out, source.data(), length);
    out[length] = '\0';
}

std::optional<DeviceEntry> findDeviceById(int count, const char* id, const DeviceReader& read,
                                          const std::function<void(const DeviceEntry&)>& onOther) {
    const std::string_view wanted = orEmpty(id);
    for (int index = 0; index < count; ++index) {
        DeviceEntry entry;
        if (!read(static_cast<unsigned>(index), entry.name.data(), entry.id.data())) {
            continue;
        }
        entry.name.back() = '\0';
        entry.id.back() = '\0';
        if (std::string_view(entry.id.data()) == wanted) {
            return entry;
        }
        if (onOther) {
            onOther(entry);
        }
    }
    return std::nullopt;
}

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

bool describeCurrentDevice(const char* currentId, int count, const DeviceReader& read, char* name, char* id,
                           const CurrentDeviceWords& words, corvane::log::Site site) {
    const auto found = findDeviceById(count, currentId, read, [&](const DeviceEntry& other) {
        if (words.logOthers) {
            LOG_AT(site, corvane::log::Level::Info)
                << "deviceName:" << other.name.data() << " deviceID:" << other.id.data();
        }
    });
    if (!found) {
        return false;
    }
    copyDeviceText(name, found->name.data());
    copyDeviceText(id, found->id.data());
    LOG_AT(site, corvane::log::Level::Info) << words.name << name << words.id << id;
    return true;
}

bool selectDeviceByName(std::string_view label, const char* text, int count, const DeviceReader& read,
                        const DeviceSelector& select, corvane::log::Site site) {
    const auto id = findDeviceIdByName(count, text, read);
    const int result = id ? select(id->c_str()) : kNothingSelected;
    LOG_AT(site, corvane::log::Level::Info) << label << orEmpty(text) << "result" << result;
    return result == 0;
}

}  // namespace corvane::adapters
