// Device managers over the simulated machine's microphones, speakers and cameras. Choices are the
// simulated engine's; volumes and mutes are kept here, as the simulated devices have none.

#include "sim/devices.h"

#include <algorithm>

#include "engine.h"
#include "text.h"

namespace agora::face {

namespace {

// Inclusive upper bound for device and application volumes alike.
constexpr int kMaxVolume = 255;
// What a getter reports until the matching setter has succeeded once.
constexpr int kDefaultVolume = 100;

// One kind of device as the engine's calls name it.
struct Kind {
    sim::DeviceKind kind;
    std::string_view name;  // used in call names and volume keys
};

// The name goes into both the recorded call and the key of the stored level. With "Recording", a
// volume is set by IAudioDeviceManager::setRecordingDeviceVolume and kept under
// "Recording.volume", so renaming a kind changes both.
constexpr Kind kRecording{sim::DeviceKind::Microphone, "Recording"};
constexpr Kind kPlayback{sim::DeviceKind::Speaker, "Playback"};
constexpr Kind kCamera{sim::DeviceKind::Camera, "Video"};

// Takes the core's mutex, which is not recursive, so the caller must not hold it. A key that was
// never written gives the fallback, and reading it does not create it.
int level(Core& core, const std::string& key, int fallback) {
    std::lock_guard lock(core.mutex);
    auto found = core.levels.find(key);
    return found == core.levels.end() ? fallback : found->second;
}

void setLevel(Core& core, const std::string& key, int value) {
    std::lock_guard lock(core.mutex);
    core.levels[key] = value;
}

// The buffer must have room for kMaxDeviceIdLength characters, for names as well as ids. The array
// bounds in the interface signatures do not enforce this, because such parameters are plain
// pointers to the compiler.
void writeText(std::string_view text, char* buffer) {
    sim::writeFixedText(text, buffer, static_cast<std::size_t>(rtc::kMaxDeviceIdLength));
}

int getDeviceFrom(const sim::DeviceList& list, int index, char* name, char* id) {
    // The sign is tested before the cast, which would turn -1 into a huge unsigned number. With
    // two devices, indexes 0 and 1 pass and 2 is refused; an empty list refuses every index. Both
    // buffers are required, and neither is written on failure.
    if (!name || !id || index < 0 || static_cast<std::size_t>(index) >= list.size())
        return failure(rtc::ERR_INVALID_ARGUMENT);
    const auto& device = list[static_cast<std::size_t>(index)];
    writeText(device.name, name);
    writeText(device.id, id);
    return 0;
}

// The id buffer is written only when the engine has a current device of this kind; on either error
// it keeps its old content.
int current(Core& core, sim::DeviceKind kind, char* id) {
    if (!id) return failure(rtc::ERR_INVALID_ARGUMENT);
    auto device = core.engine.currentDevice(kind);
    if (!device) return failure(rtc::ERR_NOT_FOUND);
    writeText(device->id, id);
    return 0;
}

int choose(Core& core, sim::DeviceKind kind, const char* id) {
    // The engine decides whether the id fits the kind; a refusal reaches the caller as
    // ERR_NOT_FOUND.
    return core.engine.selectDevice(kind, orEmpty(id)) ? 0 : failure(rtc::ERR_NOT_FOUND);
}

// The device list is copied once, at construction, so an index keeps its meaning for the life of
// the object; a newer list needs a new collection. Volumes and mutes live in the core instead, so
// two collections of the same kind share them.
class AudioCollection : public rtc::IAudioDeviceCollection {
  public:
    AudioCollection(std::shared_ptr<Core> core, const Kind& kind)
        : core_(std::move(core)), kind_(kind), list_(core_->engine.devices(kind.kind)) {}

    int getCount() override {
        auto count = static_cast<int>(list_.size());
        // The count goes through call() so that a forced result or a released engine can replace
        // it. Callers must therefore tell a negated error code from a count.
        return core_->call(name("getCount"), {}, [&] { return count; });
    }
    int getDevice(int index, char deviceName[rtc::kMaxDeviceIdLength],
                  char deviceId[rtc::kMaxDeviceIdLength]) override {
        return core_->call(name("getDevice"), sim::Args().set("index", index),
                           [&] { return getDeviceFrom(list_, index, deviceName, deviceId); });
    }
    int setApplicationVolume(int volume) override {
        return core_->call(name("setApplicationVolume"), sim::Args().set("volume", volume), [&] {
            // Out-of-range values are refused, not clamped, and the stored level stays as it was:
            // 255 is kept, while 256 and -1 are errors.
            if (volume < 0 || volume > kMaxVolume) return failure(rtc::ERR_INVALID_ARGUMENT);
            // For microphones the key is "Recording.applicationVolume". It differs from the
            // manager's "Recording.volume", so the application level and the device level do not
            // overwrite each other.
            setLevel(*core_, key("applicationVolume"), volume);
            return 0;
        });
    }
    int getApplicationVolume(int& volume) override {
        return core_->call(name("getApplicationVolume"), {}, [&] {
            // The caller's variable is assigned only when this work runs. After a forced result or
            // on a released engine it keeps its earlier value, so the return code has to be
            // checked first.
            volume = level(*core_, key("applicationVolume"), kDefaultVolume);
            return 0;
        });
    }
    int setApplicationMute(bool mute) override {
        return core_->call(name("setApplicationMute"), sim::Args().set("mute", mute), [&] {
            // Mutes share the integer map with the volumes, hence 1 and 0.
            setLevel(*core_, key("applicationMute"), mute ? 1 : 0);
            return 0;
        });
    }
    int isApplicationMute(bool& mute) override {
        return core_->call(name("isApplicationMute"), {}, [&] {
            // Without a stored value the fallback 0 reads as not muted.
            mute = level(*core_, key("applicationMute"), 0) != 0;
            return 0;
        });
    }
    // Must be the last use of the object. The core is freed with it only if nobody else holds a
    // reference.
    void release() override { delete this; }

  private:
    // Private, so that code outside cannot delete the object directly or put it on the stack;
    // release() is the way to end it.
    ~AudioCollection() override = default;
    // Microphone and speaker collections record the same call names; only the level keys tell the
    // two kinds apart.
    std::string name(std::string_view call) const { return "IAudioDeviceCollection::" + std::string(call); }
    std::string key(std::string_view what) const { return std::string(kind_.name) + "." + std::string(what); }

    // Must stay declared before list_: members are initialised in declaration order, and list_ is
    // filled through core_ because the constructor's parameter has already been moved from.
    std::shared_ptr<Core> core_;
    Kind kind_;
    sim::DeviceList list_;
};

// The camera counterpart: the same fixed list and the same self-deletion, but no volume or mute,
// so it needs no kind.
class VideoCollection : public rtc::IVideoDeviceCollection {
  public:
    explicit VideoCollection(std::shared_ptr<Core> core)
        : core_(std::move(core)), list_(core_->engine.devices(sim::DeviceKind::Camera)) {}

    int getCount() override {
        auto count = static_cast<int>(list_.size());
        return core_->call("IVideoDeviceCollection::getCount", {}, [&] { return count; });
    }
    int getDevice(int index, char deviceName[rtc::kMaxDeviceIdLength],
                  char deviceId[rtc::kMaxDeviceIdLength]) override {
        return core_->call("IVideoDeviceCollection::getDevice", sim::Args().set("index", index),
                           [&] { return getDeviceFrom(list_, index, deviceName, deviceId); });
    }
    void release() override { delete this; }

  private:
    ~VideoCollection() override = default;
    // Declared before list_ for the same reason as in AudioCollection.
    std::shared_ptr<Core> core_;
    sim::DeviceList list_;
};

// Each public method passes kRecording or kPlayback to a private helper, so both kinds follow the
// same checks. The shared core keeps the manager usable after the engine is gone: its calls then
// fail with ERR_NOT_INITIALIZED, unless a result is forced.
class AudioDeviceManager : public rtc::IAudioDeviceManager {
  public:
    explicit AudioDeviceManager(std::shared_ptr<Core> core) : core_(std::move(core)) {}

    rtc::IAudioDeviceCollection* enumerateRecordingDevices() override { return enumerate(kRecording); }
    rtc::IAudioDeviceCollection* enumeratePlaybackDevices() override { return enumerate(kPlayback); }
    int setRecordingDevice(const char deviceId[rtc::kMaxDeviceIdLength]) override {
        return select(kRecording, deviceId);
    }
    int getRecordingDevice(char deviceId[rtc::kMaxDeviceIdLength]) override {
        return get(kRecording, deviceId);
    }
    int setPlaybackDevice(const char deviceId[rtc::kMaxDeviceIdLength]) override {
        return select(kPlayback, deviceId);
    }
    int getPlaybackDevice(char deviceId[rtc::kMaxDeviceIdLength]) override {
        return get(kPlayback, deviceId);
    }
    int setRecordingDeviceVolume(int volume) override { return setVolume(kRecording, volume); }
    int getRecordingDeviceVolume(int* volume) override { return getVolume(kRecording, volume); }
    int setPlaybackDeviceVolume(int volume) override { return setVolume(kPlayback, volume); }
    int getPlaybackDeviceVolume(int* volume) override { return getVolume(kPlayback, volume); }
    int setRecordingDeviceMute(bool mute) override { return setMute(kRecording, mute); }
    int setPlaybackDeviceMute(bool mute) override { return setMute(kPlayback, mute); }
    int startRecordingDeviceTest(int interval) override {
        // The interval must be at least 1. An accepted test starts nothing here, so stopping needs
        // no earlier start.
        return core_->call(name("startRecordingDeviceTest"), sim::Args().set("indicationInterval", interval),
                           [&] { return interval > 0 ? 0 : failure(rtc::ERR_INVALID_ARGUMENT); });
    }
    int stopRecordingDeviceTest() override { return core_->accept(name("stopRecordingDeviceTest")); }
    void release() override { delete this; }

  private:
    ~AudioDeviceManager() override = default;
    std::string name(std::string_view call) const { return "IAudioDeviceManager::" + std::string(call); }
    // Joins the pieces into the public method's name: "set", Recording and "DeviceVolume" give
    // IAudioDeviceManager::setRecordingDeviceVolume. The name is what call() records, so it has to
    // match the public method exactly.
    std::string call(std::string_view verb, const Kind& kind, std::string_view what) const {
        return name(std::string(verb) + std::string(kind.name) + std::string(what));
    }

    rtc::IAudioDeviceCollection* enumerate(const Kind& kind) {
        // Stays null unless the lambda runs. The status of call() is dropped, so null is the only
        // sign of failure. A returned collection belongs to the caller, who ends it with
        // release().
        rtc::IAudioDeviceCollection* made = nullptr;
        core_->call(call("enumerate", kind, "Devices"), {}, [&] {
            made = new AudioCollection(core_, kind);
            return 0;
        });
        return made;
    }
    int select(const Kind& kind, const char* id) {
        return core_->call(call("set", kind, "Device"), sim::Args().set("deviceId", orEmpty(id)),
                           [&] { return choose(*core_, kind.kind, id); });
    }
    int get(const Kind& kind, char* id) {
        return core_->call(call("get", kind, "Device"), {}, [&] { return current(*core_, kind.kind, id); });
    }
    int setVolume(const Kind& kind, int volume) {
        return core_->call(call("set", kind, "DeviceVolume"), sim::Args().set("volume", volume), [&] {
            if (volume < 0 || volume > kMaxVolume) return failure(rtc::ERR_INVALID_ARGUMENT);
            // getVolume builds the same key; the two must change together, or the getter would go
            // on reporting the default.
            setLevel(*core_, std::string(kind.name) + ".volume", volume);
            return 0;
        });
    }
    int getVolume(const Kind& kind, int* volume) {
        return core_->call(call("get", kind, "DeviceVolume"), {}, [&] {
            // Tested inside the lambda, so a call with a null pointer is still recorded and a
            // forced result still comes first.
            if (!volume) return failure(rtc::ERR_INVALID_ARGUMENT);
            *volume = level(*core_, std::string(kind.name) + ".volume", kDefaultVolume);
            return 0;
        });
    }
    int setMute(const Kind& kind, bool mute) {
        return core_->call(call("set", kind, "DeviceMute"), sim::Args().set("mute", mute), [&] {
            // Kept apart from the volume, so muting does not lose the level and unmuting has
            // nothing to restore.
            setLevel(*core_, std::string(kind.name) + ".mute", mute ? 1 : 0);
            return 0;
        });
    }

    std::shared_ptr<Core> core_;
};

class VideoDeviceManager : public rtc::IVideoDeviceManager {
  public:
    explicit VideoDeviceManager(std::shared_ptr<Core> core) : core_(std::move(core)) {}

    rtc::IVideoDeviceCollection* enumerateVideoDevices() override {
        // As with the audio lists, null is the only sign of failure and the caller releases the
        // result.
        rtc::IVideoDeviceCollection* made = nullptr;
        core_->call("IVideoDeviceManager::enumerateVideoDevices", {}, [&] {
            made = new VideoCollection(core_);
            return 0;
        });
        return made;
    }
    int setDevice(const char deviceId[rtc::kMaxDeviceIdLength]) override {
        // The id is recorded before the engine looks it up, so refused choices are logged too.
        return core_->call("IVideoDeviceManager::setDevice", sim::Args().set("deviceId", orEmpty(deviceId)),
                           [&] { return choose(*core_, kCamera.kind, deviceId); });
    }
    int getDevice(char deviceId[rtc::kMaxDeviceIdLength]) override {
        return core_->call("IVideoDeviceManager::getDevice", {},
                           [&] { return current(*core_, kCamera.kind, deviceId); });
    }
    void release() override { delete this; }

  private:
    ~VideoDeviceManager() override = default;
    std::shared_ptr<Core> core_;
};

}  // namespace

void* newAudioDeviceManager(std::shared_ptr<Core> core) {
    // The cast to the interface comes before the conversion to void*. A void* may only be turned
    // back into the pointer type it was made from, so the receiver has to name this same
    // interface.
    return static_cast<rtc::IAudioDeviceManager*>(new AudioDeviceManager(std::move(core)));
}

void* newVideoDeviceManager(std::shared_ptr<Core> core) {
    // Here the receiver has to cast back to IVideoDeviceManager.
    return static_cast<rtc::IVideoDeviceManager*>(new VideoDeviceManager(std::move(core)));
}

}  // namespace agora::face
