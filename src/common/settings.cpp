#include "common/settings.h"

#include <array>
#include <cstddef>
#include <mutex>
#include <utility>

#include "common/build_settings.h"

namespace corvane::settings {
namespace {

constexpr std::size_t kSettingCount = 8;

struct Values {
    std::mutex mutex;
    std::array<std::string, kSettingCount> values{
        CORVANE_SETTING_LOG_COLLECTOR_HOST,     CORVANE_SETTING_LOG_UPLOAD_CONSTANT,
        CORVANE_SETTING_TELEMETRY_HOST,         CORVANE_SETTING_AUTH_SERVICE_HOST,
        CORVANE_SETTING_TIME_SERVICE_HOST,      CORVANE_SETTING_SIGNALLING_HOST,
        CORVANE_SETTING_SIGNALLING_BACKUP_HOST, CORVANE_SETTING_VENDOR_LOG_SERVER_HOST,
    };
};

// Never destroyed: threads of the library may read settings while the process exits.
Values& values() {
    static Values* const instance = new Values;
    return *instance;
}

}  // namespace

std::string get(Setting setting) {
    Values& v = values();
    const std::lock_guard lock(v.mutex);
    return v.values.at(static_cast<std::size_t>(setting));
}

void setForTesting(Setting setting, std::string value) {
    Values& v = values();
    const std::lock_guard lock(v.mutex);
    v.values.at(static_cast<std::size_t>(setting)) = std::move(value);
}

}  // namespace corvane::settings
