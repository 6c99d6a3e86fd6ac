#pragma once
// The simulated machine's microphones, speakers and cameras. They are shared by every engine of the
// process, as real devices are; the first of each kind is the default.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "sim/export.h"
#include "sim/live.h"

namespace sim {

enum class DeviceKind { Microphone, Speaker, Camera };

struct Device {
    std::string id{};
    std::string name{};
    bool silent = false;  // present but plays or records nothing, as some virtual devices do
    bool operator==(const Device&) const = default;
};

// A list handed out to a face; it counts as a live collection until destroyed.
class SIM_API DeviceList {
  public:
    explicit DeviceList(std::vector<Device> devices) : devices_(std::move(devices)) {}

    std::size_t size() const { return devices_.size(); }
    const Device& operator[](std::size_t index) const { return devices_[index]; }
    const std::vector<Device>& devices() const { return devices_; }

  private:
    std::vector<Device> devices_;
    LiveCollection live_;
};

SIM_API const char* deviceKindName(DeviceKind kind);

// Writes a text into a face's buffer of `size` bytes as the engines do: ended when the text is
// shorter than the buffer, and otherwise its first `size` bytes, filling the buffer with no zero
// byte in it. Every face writes its device names and ids, and the texts of its records, this way.
SIM_API void writeFixedText(std::string_view text, char* buffer, std::size_t size);

}  // namespace sim
