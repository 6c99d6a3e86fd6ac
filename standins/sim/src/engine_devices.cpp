// The machine's devices as one engine sees them: the lists, and its choice of each kind.

#include <algorithm>
#include <cstring>

#include "engine_state.h"
#include "sim/engine.h"
#include "world.h"

namespace sim {

namespace {
// The enum value is the index into chosenDevices and kNames, so the kinds must keep the order of
// the names: microphone 0, speaker 1, camera 2.
std::size_t slot(DeviceKind kind) { return static_cast<std::size_t>(kind); }
}  // namespace

DeviceList Engine::devices(DeviceKind kind) const { return DeviceList(world().devices(kind)); }

// A chosen device that was unplugged gives way to the default again.
std::optional<Device> Engine::currentDevice(DeviceKind kind) const {
    auto list = world().devices(kind);
    if (list.empty()) return std::nullopt;
    std::string chosen;
    {
        std::lock_guard lock(state_->mutex);
        chosen = state_->chosenDevices[slot(kind)];
    }
    // The stored choice is not erased when its device is missing, so plugging the device in again
    // makes it current again; until then the first in the list stands in.
    auto found =
        std::find_if(list.begin(), list.end(), [&](const Device& device) { return device.id == chosen; });
    return found != list.end() ? *found : list.front();
}

// An unknown id leaves the earlier choice in place.
bool Engine::selectDevice(DeviceKind kind, std::string_view id) {
    auto list = world().devices(kind);
    bool known = std::any_of(list.begin(), list.end(), [&](const Device& device) { return device.id == id; });
    if (!known) return false;
    std::lock_guard lock(state_->mutex);
    state_->chosenDevices[slot(kind)] = std::string(id);
    return !state_->released;
}

// A text that fills the buffer gets no terminator: "camera" in 8 bytes has a zero at index 6, in 6
// bytes it has none, so readers must stop at `size`.
void writeFixedText(std::string_view text, char* buffer, std::size_t size) {
    if (!buffer || size == 0) return;
    const auto count = std::min(text.size(), size);
    std::memcpy(buffer, text.data(), count);
    if (count < size) buffer[count] = '\0';
}

const char* deviceKindName(DeviceKind kind) {
    static constexpr const char* kNames[] = {"microphone", "speaker", "camera"};
    return kNames[slot(kind)];
}

}  // namespace sim
