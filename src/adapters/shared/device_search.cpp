/*
 * Walks a vendor's device list through a reader that the caller supplies, then selects or
 * describes the entry it finds. An entry that cannot be read is skipped and the walk goes on. The
 * name search yields an id for the selector, while the current-device path searches by id and
 * copies the entry out.
 */
#include "adapters/shared/device_search.h"

#include "common/log.h"

namespace corvane::adapters {

namespace {

constexpr int kNothingSelected = -1;

}  // namespace

bool selectByIndex(unsigned index, const DeviceReader& read, const DeviceSelector& select) {
    DeviceEntry entry;
    if (!read(index, entry) || !wholeId(entry.id)) {
        return false;
    }
    // The wholeId check above guarantees a zero inside the buffer, so data() can be passed as a C
    // string.
    return select(entry.id.data()) == 0;
}

std::optional<DeviceEntry> findDeviceById(int count, std::string_view id, const DeviceReader& read,
                                          const std::function<void(const DeviceEntry&)>& onOther) {
    // A zero or negative count gives no pass, so the cast below never sees a negative index.
    for (int index = 0; index < count; ++index) {
        DeviceEntry entry;
        if (!read(static_cast<unsigned>(index), entry)) {
            continue;
        }
        if (isId(entry.id, id)) {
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
    // A count of 40 searches indexes 0 to 15; a negative count stays negative and the loop does
    // not run.
    const int searched = std::min(count, kMaxSearchedDevices);
    for (int index = 0; index < searched; ++index) {
        DeviceEntry entry;
        if (!read(static_cast<unsigned>(index), entry)) {
            continue;
        }
        if (engineText(entry.name).find(wanted) != std::string_view::npos) {
            const auto id = wholeId(entry.id);
            // The id is copied into a string because the view points into entry, which ends with
            // this pass of the loop.
            return id ? std::optional<std::string>(*id) : std::nullopt;
        }
    }
    return std::nullopt;
}

bool describeCurrentDevice(const DeviceText& current, int count, const DeviceReader& read, char* name,
                           char* id, const CurrentDeviceWords& words, corvane::log::Site site) {
    const auto currentId = wholeId(current);
    if (!currentId) {
        return false;
    }
    // The callback runs only for readable entries ahead of the match, so the matching device is
    // logged once, by the line further down.
    const auto found = findDeviceById(count, *currentId, read, [&](const DeviceEntry& other) {
        if (words.logOthers) {
            LOG_AT(site, corvane::log::Level::Info)
                << "deviceName:" << engineText(other.name) << " deviceID:" << engineText(other.id);
        }
    });
    if (!found) {
        return false;
    }
    // The copy must come before the log line, which reads name and id as zero-terminated texts
    // from the caller's buffers.
    copyDeviceEntry(*found, name, id);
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
