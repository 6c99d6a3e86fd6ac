// The device managers and their collections: the simulated machine's devices, and the volumes
// and mutes the engine keeps for them.

#include "sim/devices.h"

#include <memory>

#include "engine.h"
#include "text.h"

namespace kestova {

namespace {

constexpr int kDefaultVolume = 200;
constexpr int kMaxVolume = 255;

sim::Args idArgs(const char* id) { return sim::Args().set("deviceId", orEmpty(id)); }

void writeText(std::string_view text, char* buffer) {
    sim::writeFixedText(text, buffer, static_cast<std::size_t>(MAX_DEVICE_ID_LENGTH));
}

// Writes a device's name and id into the caller's buffers.
int writeDevice(const sim::Device& device, char* name, char* id) {
    if (!name || !id) return failure(ERR_INVALID_ARGUMENT);
    writeText(device.name, name);
    writeText(device.id, id);
    return 0;
}

int deviceAt(Core& core, sim::DeviceKind kind, const sim::DeviceList& list, int index, char* name, char* id) {
    if (index == DEFAULT_DEVICE_INDEX) {
        auto current = core.engine.currentDevice(kind);
        return current ? writeDevice(*current, name, id) : failure(ERR_FAILED);
    }
    if (index < 0 || static_cast<std::size_t>(index) >= list.size()) return failure(ERR_INVALID_ARGUMENT);
    return writeDevice(list[static_cast<std::size_t>(index)], name, id);
}

int currentId(Core& core, sim::DeviceKind kind, char* id) {
    if (!id) return failure(ERR_INVALID_ARGUMENT);
    auto current = core.engine.currentDevice(kind);
    if (!current) return failure(ERR_FAILED);
    writeText(current->id, id);
    return 0;
}

class AudioCollection : public IAudioDeviceCollection {
  public:
    AudioCollection(std::shared_ptr<Core> core, sim::DeviceKind kind)
        : core_(std::move(core)), kind_(kind), list_(core_->engine.devices(kind)) {}

    int getCount() override {
        core_->engine.record("IAudioDeviceCollection::getCount", kindArgs());
        return static_cast<int>(list_.size());
    }
    int getDevice(int index, char* name, char* id) override {
        return core_->call("IAudioDeviceCollection::getDevice", kindArgs().set("index", index),
                           [&] { return deviceAt(*core_, kind_, list_, index, name, id); });
    }
    int getApplicationMute(bool* mute) override {
        return core_->call("IAudioDeviceCollection::getApplicationMute", kindArgs(), [&] {
            if (!mute) return failure(ERR_INVALID_ARGUMENT);
            std::lock_guard lock(core_->mutex);
            *mute = core_->levels["playbackMute"] != 0;
            return 0;
        });
    }
    void release() override {
        core_->engine.record("IAudioDeviceCollection::release", kindArgs());
        delete this;
    }

  private:
    sim::Args kindArgs() const { return sim::Args().set("kind", sim::deviceKindName(kind_)); }

    std::shared_ptr<Core> core_;
    sim::DeviceKind kind_;
    sim::DeviceList list_;
};

class AudioDeviceManager : public IAudioDeviceManager {
  public:
    explicit AudioDeviceManager(std::shared_ptr<Core> core) : core_(std::move(core)) {}

    IAudioDeviceCollection* enumeratePlaybackDevices() override {
        return enumerate("enumeratePlaybackDevices", sim::DeviceKind::Speaker);
    }
    IAudioDeviceCollection* enumerateRecordingDevices() override {
        return enumerate("enumerateRecordingDevices", sim::DeviceKind::Microphone);
    }
    int setPlaybackDevice(const char* id) override {
        return select("setPlaybackDevice", sim::DeviceKind::Speaker, id);
    }
    int setRecordingDevice(const char* id) override {
        return select("setRecordingDevice", sim::DeviceKind::Microphone, id);
    }
    int getPlaybackDevice(char* id) override {
        return core_->call("IAudioDeviceManager::getPlaybackDevice", {},
                           [&] { return currentId(*core_, sim::DeviceKind::Speaker, id); });
    }
    int getRecordingDevice(char* id) override {
        return core_->call("IAudioDeviceManager::getRecordingDevice", {},
                           [&] { return currentId(*core_, sim::DeviceKind::Microphone, id); });
    }
    int setPlaybackDeviceVolume(int volume) override {
        return setLevel("setPlaybackDeviceVolume", "playbackVolume", volume);
    }
    int getPlaybackDeviceVolume(int* volume) override {
        return getLevel("getPlaybackDeviceVolume", "playbackVolume", volume);
    }
    int setRecordingDeviceVolume(int volume) override {
        return setLevel("setRecordingDeviceVolume", "recordingVolume", volume);
    }
    int getRecordingDeviceVolume(int* volume) override {
        return getLevel("getRecordingDeviceVolume", "recordingVolume", volume);
    }
    int setApplicationVolume(int volume) override {
        return setLevel("setApplicationVolume", "applicationVolume", volume);
    }
    int getApplicationVolume(int* volume) override {
        return getLevel("getApplicationVolume", "applicationVolume", volume);
    }
    int setPlaybackDeviceMute(bool mute) override {
        return setLevel("setPlaybackDeviceMute", "playbackMute", mute ? 1 : 0);
    }
    int setRecordingDeviceMute(bool mute) override {
        return setLevel("setRecordingDeviceMute", "recordingMute", mute ? 1 : 0);
    }
    int startRecordingDeviceTest(int interval) override {
        return core_->call("IAudioDeviceManager::startRecordingDeviceTest",
                           sim::Args().set("indicationInterval", interval),
                           [&] { return interval < 0 ? failure(ERR_INVALID_ARGUMENT) : 0; });
    }
    int stopRecordingDeviceTest() override {
        return core_->accept("IAudioDeviceManager::stopRecordingDeviceTest");
    }
    void release() override {
        core_->engine.record("IAudioDeviceManager::release");
        delete this;
    }

  private:
    IAudioDeviceCollection* enumerate(std::string_view name, sim::DeviceKind kind) {
        IAudioDeviceCollection* made = nullptr;
        core_->call(std::string("IAudioDeviceManager::") + std::string(name), {}, [&] {
            made = new AudioCollection(core_, kind);
            return 0;
        });
        return made;
    }
    int select(std::string_view name, sim::DeviceKind kind, const char* id) {
        return core_->call(std::string("IAudioDeviceManager::") + std::string(name), idArgs(id), [&] {
            return core_->engine.selectDevice(kind, orEmpty(id)) ? 0 : failure(ERR_INVALID_ARGUMENT);
        });
    }
    int setLevel(std::string_view name, const char* level, int value) {
        return core_->call(std::string("IAudioDeviceManager::") + std::string(name),
                           sim::Args().set("value", value), [&] {
                               if (value < 0 || value > kMaxVolume) return failure(ERR_INVALID_ARGUMENT);
                               std::lock_guard lock(core_->mutex);
                               core_->levels[level] = value;
                               return 0;
                           });
    }
    int getLevel(std::string_view name, const char* level, int* value) {
        return core_->call(std::string("IAudioDeviceManager::") + std::string(name), {}, [&] {
            if (!value) return failure(ERR_INVALID_ARGUMENT);
            std::lock_guard lock(core_->mutex);
            auto found = core_->levels.find(level);
            *value = found == core_->levels.end() ? kDefaultVolume : found->second;
            return 0;
        });
    }

    std::shared_ptr<Core> core_;
};

class VideoCollection : public IVideoDeviceCollection {
  public:
    explicit VideoCollection(std::shared_ptr<Core> core)
        : core_(std::move(core)), list_(core_->engine.devices(sim::DeviceKind::Camera)) {}

    int getCount() override {
        core_->engine.record("IVideoDeviceCollection::getCount");
        return static_cast<int>(list_.size());
    }
    int getDevice(int index, char* name, char* id) override {
        return core_->call("IVideoDeviceCollection::getDevice", sim::Args().set("index", index),
                           [&] { return deviceAt(*core_, sim::DeviceKind::Camera, list_, index, name, id); });
    }
    void release() override {
        core_->engine.record("IVideoDeviceCollection::release");
        delete this;
    }

  private:
    std::shared_ptr<Core> core_;
    sim::DeviceList list_;
};

class VideoDeviceManager : public IVideoDeviceManager {
  public:
    explicit VideoDeviceManager(std::shared_ptr<Core> core) : core_(std::move(core)) {}

    IVideoDeviceCollection* enumerateVideoDevices() override {
        IVideoDeviceCollection* made = nullptr;
        core_->call("IVideoDeviceManager::enumerateVideoDevices", {}, [&] {
            made = new VideoCollection(core_);
            return 0;
        });
        return made;
    }
    int setDevice(const char* id) override {
        return core_->call("IVideoDeviceManager::setDevice", idArgs(id), [&] {
            return core_->engine.selectDevice(sim::DeviceKind::Camera, orEmpty(id))
                       ? 0
                       : failure(ERR_INVALID_ARGUMENT);
        });
    }
    int getDevice(char* id) override {
        return core_->call("IVideoDeviceManager::getDevice", {},
                           [&] { return currentId(*core_, sim::DeviceKind::Camera, id); });
    }
    void release() override {
        core_->engine.record("IVideoDeviceManager::release");
        delete this;
    }

  private:
    std::shared_ptr<Core> core_;
};

}  // namespace

void* newAudioDeviceManager(std::shared_ptr<Core> core) {
    return static_cast<IAudioDeviceManager*>(new AudioDeviceManager(std::move(core)));
}

void* newVideoDeviceManager(std::shared_ptr<Core> core) {
    return static_cast<IVideoDeviceManager*>(new VideoDeviceManager(std::move(core)));
}

}  // namespace kestova
