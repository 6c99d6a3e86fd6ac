/*
 * Answers the application's device calls from the simulated engine's device lists. Manager calls
 * that return a number go through Core::call or accept, which record the call and then give a
 * forced result, kDestroyed after release, or the outcome of the work. The enumerate calls return
 * pointers and so take the same steps by hand. They hand out a heap-allocated copy of the list,
 * which the application has to release().
 */
#include "devices.h"

#include "sim/devices.h"

namespace bytertc::engine {

namespace {
// The collections also return this for a null info; its value equals kFailed.
constexpr int kOutOfRange = -1;

// Array parameters decay to pointers, so the compiler does not check the size: every buffer passed
// here has to hold kMaxDeviceIdLength characters.
void writeText(char* out, std::string_view text) {
    sim::writeFixedText(text, out, static_cast<std::size_t>(kMaxDeviceIdLength));
}

// With three devices, indexes 0 to 2 pass; an empty list refuses every index.
bool inRange(const sim::DeviceList& devices, int index) {
    return index >= 0 && static_cast<std::size_t>(index) < devices.size();
}

// A snapshot of the machine's list; it counts as a live collection until released.
class AudioCollection final : public IAudioDeviceCollection {
  public:
    // Holding its own list keeps count and indexes steady while the application walks through it,
    // even if devices come or go meanwhile. One type serves the whole collection, since a list
    // holds a single kind.
    AudioCollection(sim::DeviceList devices, int type) : devices_(std::move(devices)), type_(type) {}
    int getCount() override { return static_cast<int>(devices_.size()); }
    int getDevice(int index, char device_name[kMaxDeviceIdLength],
                  char device_id[kMaxDeviceIdLength]) override {
        // A refused index leaves both buffers untouched, so callers must check the result before
        // reading them.
        if (!inRange(devices_, index)) return kOutOfRange;
        const auto& device = devices_[static_cast<std::size_t>(index)];
        writeText(device_name, device.name);
        writeText(device_id, device.id);
        return 0;
    }
    int getDevice(int index, AudioDeviceInfo* info) override {
        if (!info || !inRange(devices_, index)) return kOutOfRange;
        const auto& device = devices_[static_cast<std::size_t>(index)];
        writeText(info->device_id, device.id);
        writeText(info->device_name, device.name);
        info->device_type = type_;
        // The first entry counts as the system default, so the order of the engine's list carries
        // meaning and must survive any change to how it is copied.
        info->is_system_default = index == 0;
        info->is_silent_device = device.silent;
        return 0;
    }
    // The pointer is dead after this call. The private destructor keeps others from deleting the
    // object directly or placing it on the stack.
    void release() override { delete this; }

  private:
    ~AudioCollection() override = default;
    sim::DeviceList devices_;
    int type_;
};

class VideoCollection final : public IVideoDeviceCollection {
  public:
    explicit VideoCollection(sim::DeviceList devices) : devices_(std::move(devices)) {}
    int getCount() override { return static_cast<int>(devices_.size()); }
    int getDevice(int index, char device_name[kMaxDeviceIdLength],
                  char device_id[kMaxDeviceIdLength]) override {
        if (!inRange(devices_, index)) return kOutOfRange;
        const auto& device = devices_[static_cast<std::size_t>(index)];
        writeText(device_name, device.name);
        writeText(device_id, device.id);
        return 0;
    }
    // Writes only the name and the id. The index is checked by the overload it calls, which must
    // not be reached with a null info.
    int getDevice(int index, VideoDeviceInfo* info) override {
        if (!info) return kOutOfRange;
        return getDevice(index, info->device_name, info->device_id);
    }
    void release() override { delete this; }

  private:
    ~VideoCollection() override = default;
    sim::DeviceList devices_;
};
}  // namespace

IAudioDeviceCollection* AudioDevices::list(sim::DeviceKind kind, const char* call) {
    // A forced result of any value, 0 included, gives null, as there is no number to return.
    // Recording comes first, so calls on a released engine are still recorded.
    if (core_->engine.record(call) || core_->released()) return nullptr;
    auto type =
        kind == sim::DeviceKind::Microphone ? kAudioDeviceTypeCaptureDevice : kAudioDeviceTypeRenderDevice;
    return new AudioCollection(core_->engine.devices(kind), type);
}

// Writes the id only on success; with no current device of the kind the result is kFailed and the
// buffer keeps its content.
int AudioDevices::current(sim::DeviceKind kind, const char* call, char* out) {
    return core_->call(call, {}, [&] {
        auto device = core_->engine.currentDevice(kind);
        if (!device) return kFailed;
        writeText(out, device->id);
        return 0;
    });
}

// A null id is recorded and looked up as empty text. An id the engine does not accept gives
// kInvalidArgument.
int AudioDevices::select(sim::DeviceKind kind, const char* call, const char* id) {
    return core_->call(call, sim::Args().set("id", textOf(id)),
                       [&] { return core_->engine.selectDevice(kind, textOf(id)) ? 0 : kInvalidArgument; });
}

// The range check sits inside the work, so a refused volume is still recorded with its value. Both
// 0 and kFullVolume are accepted. The value is only stored for getVolume: after an accepted 80, a
// refused -5 leaves 80 in place.
int AudioDevices::setVolume(std::atomic<int>& slot, const char* call, int volume) {
    return core_->call(call, sim::Args().set("volume", volume), [&] {
        if (volume < 0 || volume > kFullVolume) return kInvalidArgument;
        slot = volume;
        return 0;
    });
}

// Reads the slot last set by setVolume. When a result is forced or the engine is released, the
// caller's variable is not written, even if the forced result is 0.
int AudioDevices::getVolume(const std::atomic<int>& slot, const char* call, int* volume) {
    return core_->call(call, {}, [&] {
        if (!volume) return kInvalidArgument;
        *volume = slot;
        return 0;
    });
}

// The name passed on is what gets recorded and what a forced result is looked up by, because the
// shared helper cannot tell which method called it.
IAudioDeviceCollection* AudioDevices::enumerateAudioCaptureDevices() {
    return list(sim::DeviceKind::Microphone, "enumerateAudioCaptureDevices");
}
IAudioDeviceCollection* AudioDevices::enumerateAudioPlaybackDevices() {
    return list(sim::DeviceKind::Speaker, "enumerateAudioPlaybackDevices");
}
int AudioDevices::getAudioCaptureDevice(char device_id[kMaxDeviceIdLength]) {
    return current(sim::DeviceKind::Microphone, "getAudioCaptureDevice", device_id);
}
int AudioDevices::getAudioPlaybackDevice(char device_id[kMaxDeviceIdLength]) {
    return current(sim::DeviceKind::Speaker, "getAudioPlaybackDevice", device_id);
}
int AudioDevices::setAudioCaptureDevice(const char* device_id) {
    return select(sim::DeviceKind::Microphone, "setAudioCaptureDevice", device_id);
}
int AudioDevices::setAudioPlaybackDevice(const char* device_id) {
    return select(sim::DeviceKind::Speaker, "setAudioPlaybackDevice", device_id);
}
// Only recorded: the current device does not change, and getAudioCaptureDevice goes on asking the
// engine for it.
int AudioDevices::followSystemCaptureDevice(bool follow) {
    return core_->accept("followSystemCaptureDevice", sim::Args().set("follow", follow));
}
int AudioDevices::followSystemPlaybackDevice(bool follow) {
    return core_->accept("followSystemPlaybackDevice", sim::Args().set("follow", follow));
}
int AudioDevices::setAudioCaptureDeviceVolume(int volume) {
    return setVolume(captureVolume_, "setAudioCaptureDeviceVolume", volume);
}
int AudioDevices::getAudioCaptureDeviceVolume(int* volume) {
    return getVolume(captureVolume_, "getAudioCaptureDeviceVolume", volume);
}
int AudioDevices::setAudioPlaybackDeviceVolume(int volume) {
    return setVolume(playbackVolume_, "setAudioPlaybackDeviceVolume", volume);
}
int AudioDevices::getAudioPlaybackDeviceVolume(int* volume) {
    return getVolume(playbackVolume_, "getAudioPlaybackDeviceVolume", volume);
}
// Muting leaves the volume slot alone, so the volume getter reports the same number as before.
int AudioDevices::setAudioCaptureDeviceMute(bool mute) {
    return core_->accept("setAudioCaptureDeviceMute", sim::Args().set("mute", mute));
}
int AudioDevices::setAudioPlaybackDeviceMute(bool mute) {
    return core_->accept("setAudioPlaybackDeviceMute", sim::Args().set("mute", mute));
}
// Any interval is accepted, and no test starts here; the call is recorded and gives 0 unless a
// result is forced or the engine is released.
int AudioDevices::startAudioRecordingDeviceTest(int indication_interval_ms) {
    return core_->accept("startAudioRecordingDeviceTest",
                         sim::Args().set("intervalMs", indication_interval_ms));
}
int AudioDevices::stopAudioRecordingDeviceTest() { return core_->accept("stopAudioRecordingDeviceTest"); }

IVideoDeviceCollection* VideoDevices::enumerateVideoCaptureDevices() {
    if (core_->engine.record("enumerateVideoCaptureDevices") || core_->released()) return nullptr;
    return new VideoCollection(core_->engine.devices(sim::DeviceKind::Camera));
}

// Does for cameras what AudioDevices::current does for audio: kFailed without a current device,
// and the buffer is filled only on success.
int VideoDevices::getVideoCaptureDevice(char device_id[kMaxDeviceIdLength]) {
    return core_->call("getVideoCaptureDevice", {}, [&] {
        auto device = core_->engine.currentDevice(sim::DeviceKind::Camera);
        if (!device) return kFailed;
        writeText(device_id, device->id);
        return 0;
    });
}

int VideoDevices::setVideoCaptureDevice(const char* device_id) {
    return core_->call("setVideoCaptureDevice", sim::Args().set("id", textOf(device_id)), [&] {
        return core_->engine.selectDevice(sim::DeviceKind::Camera, textOf(device_id)) ? 0 : kInvalidArgument;
    });
}

}  // namespace bytertc::engine
