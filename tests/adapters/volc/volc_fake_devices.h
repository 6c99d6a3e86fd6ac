#pragma once
// A scripted vendor device manager for the tests of the managers of engine type 8: lists that a
// test writes, a current device that stays as it was until it is set (as on machines where the
// vendor keeps naming an unplugged device), and a log of the calls that change something.

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "bytertc/rtc_video.h"

namespace corvane::test {

// Writes `text` into a vendor buffer as the engine does: ended when it is shorter than the buffer,
// else filling the buffer with no end.
inline void writeVendorText(const std::string& text, char* out, std::size_t size) {
    const std::size_t count = std::min(text.size(), size);
    std::memcpy(out, text.data(), count);
    if (count < size) out[count] = '\0';
}

inline bytertc::AudioDeviceInfo audioDevice(const std::string& id, const std::string& name,
                                            bool isDefault = false, bool silent = false,
                                            const std::string& shortName = {}) {
    bytertc::AudioDeviceInfo info;
    writeVendorText(id, info.device_id, sizeof(info.device_id));
    writeVendorText(name, info.device_name, sizeof(info.device_name));
    writeVendorText(shortName, info.device_short_name, sizeof(info.device_short_name));
    info.is_system_default = isDefault;
    info.is_silent_device = silent;
    return info;
}

class FakeDevices final : public bytertc::IAudioDeviceManager, public bytertc::IVideoDeviceManager {
  public:
    std::vector<bytertc::AudioDeviceInfo> capture;
    std::vector<bytertc::AudioDeviceInfo> playback;
    std::vector<bytertc::AudioDeviceInfo> cameras;  // ids and names only
    std::string currentCapture;
    std::string currentPlayback;
    std::string currentCamera;
    std::vector<std::string> calls;  // "name argument" of every call that changes something
    int failedEnumerations = 0;      // the next ones give no collection
    bool currentReadFails = false;
    int volumeReadResult = 0;
    int volume = 0;
    std::vector<std::string> refusedIds;  // set-device answers -1 for these
    int liveCollections = 0;

    bytertc::IAudioDeviceCollection* enumerateAudioCaptureDevices() override { return audio(capture); }
    bytertc::IAudioDeviceCollection* enumerateAudioPlaybackDevices() override { return audio(playback); }
    int getAudioCaptureDevice(char* id) override { return current(currentCapture, id); }
    int getAudioPlaybackDevice(char* id) override { return current(currentPlayback, id); }
    int setAudioCaptureDevice(const char* id) override {
        return select("setAudioCaptureDevice", currentCapture, id);
    }
    int setAudioPlaybackDevice(const char* id) override {
        return select("setAudioPlaybackDevice", currentPlayback, id);
    }
    int followSystemCaptureDevice(bool follow) override { return log("followSystemCaptureDevice", follow); }
    int followSystemPlaybackDevice(bool follow) override { return log("followSystemPlaybackDevice", follow); }
    int setAudioCaptureDeviceVolume(int value) override { return log("setAudioCaptureDeviceVolume", value); }
    int getAudioCaptureDeviceVolume(int* value) override { return readVolume(value); }
    int setAudioPlaybackDeviceVolume(int value) override {
        return log("setAudioPlaybackDeviceVolume", value);
    }
    int getAudioPlaybackDeviceVolume(int* value) override { return readVolume(value); }
    int setAudioCaptureDeviceMute(bool mute) override { return log("setAudioCaptureDeviceMute", mute); }
    int setAudioPlaybackDeviceMute(bool mute) override { return log("setAudioPlaybackDeviceMute", mute); }
    int startAudioRecordingDeviceTest(int interval) override {
        return log("startAudioRecordingDeviceTest", interval);
    }
    int stopAudioRecordingDeviceTest() override { return log("stopAudioRecordingDeviceTest", 0); }

    bytertc::IVideoDeviceCollection* enumerateVideoCaptureDevices() override;
    int getVideoCaptureDevice(char* id) override { return current(currentCamera, id); }
    int setVideoCaptureDevice(const char* id) override {
        return select("setVideoCaptureDevice", currentCamera, id);
    }

    // Calls whose text begins with `prefix`.
    std::vector<std::string> callsOf(const std::string& prefix) const {
        std::vector<std::string> found;
        std::copy_if(calls.begin(), calls.end(), std::back_inserter(found),
                     [&](const std::string& call) { return call.rfind(prefix, 0) == 0; });
        return found;
    }

  private:
    class AudioList;
    class VideoList;

    bytertc::IAudioDeviceCollection* audio(const std::vector<bytertc::AudioDeviceInfo>& devices);
    int current(const std::string& id, char* out) const {
        if (currentReadFails) return -1;
        writeVendorText(id, out, bytertc::kMaxDeviceIdLength);
        return 0;
    }
    int select(const char* name, std::string& slot, const char* id) {
        calls.push_back(std::string(name) + " " + id);
        if (std::find(refusedIds.begin(), refusedIds.end(), id) != refusedIds.end()) return -1;
        slot = id;
        return 0;
    }
    template <typename Value>
    int log(const char* name, Value value) {
        calls.push_back(std::string(name) + " " + std::to_string(value));
        return 0;
    }
    int readVolume(int* out) const {
        *out = volume;
        return volumeReadResult;
    }
};

class FakeDevices::AudioList final : public bytertc::IAudioDeviceCollection {
  public:
    AudioList(FakeDevices& owner, std::vector<bytertc::AudioDeviceInfo> devices)
        : m_owner(owner), m_devices(std::move(devices)) {
        ++m_owner.liveCollections;
    }
    int getCount() override { return static_cast<int>(m_devices.size()); }
    int getDevice(int index, char* name, char* id) override {
        if (index < 0 || index >= getCount()) return -1;
        std::memcpy(name, m_devices[static_cast<std::size_t>(index)].device_name,
                    bytertc::kMaxDeviceIdLength);
        std::memcpy(id, m_devices[static_cast<std::size_t>(index)].device_id, bytertc::kMaxDeviceIdLength);
        return 0;
    }
    int getDevice(int index, bytertc::AudioDeviceInfo* info) override {
        if (index < 0 || index >= getCount()) return -1;
        *info = m_devices[static_cast<std::size_t>(index)];
        return 0;
    }
    void release() override {
        --m_owner.liveCollections;
        delete this;
    }

  private:
    ~AudioList() override = default;
    FakeDevices& m_owner;
    std::vector<bytertc::AudioDeviceInfo> m_devices;
};

class FakeDevices::VideoList final : public bytertc::IVideoDeviceCollection {
  public:
    VideoList(FakeDevices& owner, std::vector<bytertc::AudioDeviceInfo> devices)
        : m_owner(owner), m_devices(std::move(devices)) {
        ++m_owner.liveCollections;
    }
    int getCount() override { return static_cast<int>(m_devices.size()); }
    int getDevice(int index, char* name, char* id) override {
        if (index < 0 || index >= getCount()) return -1;
        std::memcpy(name, m_devices[static_cast<std::size_t>(index)].device_name,
                    bytertc::kMaxDeviceIdLength);
        std::memcpy(id, m_devices[static_cast<std::size_t>(index)].device_id, bytertc::kMaxDeviceIdLength);
        return 0;
    }
    int getDevice(int index, bytertc::VideoDeviceInfo* info) override {
        return getDevice(index, info->device_name, info->device_id);
    }
    void release() override {
        --m_owner.liveCollections;
        delete this;
    }

  private:
    ~VideoList() override = default;
    FakeDevices& m_owner;
    std::vector<bytertc::AudioDeviceInfo> m_devices;
};

inline bytertc::IAudioDeviceCollection* FakeDevices::audio(
    const std::vector<bytertc::AudioDeviceInfo>& devices) {
    if (failedEnumerations > 0) {
        --failedEnumerations;
        return nullptr;
    }
    return new AudioList(*this, devices);
}

inline bytertc::IVideoDeviceCollection* FakeDevices::enumerateVideoCaptureDevices() {
    if (failedEnumerations > 0) {
        --failedEnumerations;
        return nullptr;
    }
    return new VideoList(*this, cameras);
}

}  // namespace corvane::test
