#pragma once
// Choosing a device by a text that its name contains, as the device managers' setCurDeviceName do: the first
// of the listed devices whose name contains the text, byte for byte, is the one.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "common/log_site.h"

namespace corvane::adapters {

// Devices beyond this many in a list are never considered.
constexpr int kMaxSearchedDevices = 16;
// Size of the name and id buffers that a device read fills.
constexpr std::size_t kDeviceTextBytes = 512;

// Reads listed device `index` into a name and an id buffer of kDeviceTextBytes each; false when
// it cannot.
using DeviceReader = std::function<bool(unsigned index, char* name, char* id)>;
// Makes the device with this id the current one; the vendor's result, 0 for success.
using DeviceSelector = std::function<int(const char* id)>;

// The id of the first of the first `count` devices (at most kMaxSearchedDevices) whose name
// contains `text`; nothing when none does. A null text is empty and so matches the first device
// that can be read.
std::optional<std::string> findDeviceIdByName(int count, const char* text, const DeviceReader& read);

// Finds the device as above and selects it, then logs `label` followed by the text and "result"
// followed by the selector's result (-1 when nothing matched). True exactly when that result is 0.
bool selectDeviceByName(std::string_view label, const char* text, int count, const DeviceReader& read,
                        const DeviceSelector& select, corvane::log::Site site = LOG_SITE());

}  // namespace corvane::adapters
