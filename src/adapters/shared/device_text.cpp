/*
 * Copies texts into the application's fixed-size buffers, cutting them where needed.
 */
#include "adapters/shared/device_text.h"

#include <cstring>

namespace corvane::adapters {

void copyDeviceText(char* out, std::string_view text) {
    // One byte is kept for the ending zero: a 512-byte text is cut to 511.
    const std::size_t length = std::min(text.size(), kDeviceTextBytes - 1);
    std::memcpy(out, text.data(), length);
    out[length] = '\0';
}

void copyDeviceEntry(const DeviceEntry& entry, char* name, char* id) {
    copyDeviceText(name, engineText(entry.name));
    copyDeviceText(id, engineText(entry.id));
}

}  // namespace corvane::adapters
