/*
 * Two device managers, one for audio and one for video, each share ownership of the engine's Core,
 * so the Core lives at least as long as either manager. The private audio helpers take the device
 * kind or the volume slot as a parameter, so one helper can serve both capture and playback.
 */
#pragma once
// The device managers an engine hands out, over the simulated machine's devices.

#include <memory>

#include "bytertc/rtc_devices.h"
#include "core.h"

namespace bytertc::engine {

class AudioDevices final : public IAudioDeviceManager {
  public:
    explicit AudioDevices(std::shared_ptr<Core> core) : core_(std::move(core)) {}
    ~AudioDevices() override = default;

    IAudioDeviceCollection* enumerateAudioCaptureDevices() override;
    IAudioDeviceCollection* enumerateAudioPlaybackDevices() override;
    // An array parameter is only a pointer inside the function: sizeof gives no buffer size here,
    // so the bound has to come from kMaxDeviceIdLength.
    int getAudioCaptureDevice(char device_id[kMaxDeviceIdLength]) override;
    int getAudioPlaybackDevice(char device_id[kMaxDeviceIdLength]) override;
    int setAudioCaptureDevice(const char* device_id) override;
    int setAudioPlaybackDevice(const char* device_id) override;
    int followSystemCaptureDevice(bool follow) override;
    int followSystemPlaybackDevice(bool follow) override;
    int setAudioCaptureDeviceVolume(int volume) override;
    int getAudioCaptureDeviceVolume(int* volume) override;
    int setAudioPlaybackDeviceVolume(int volume) override;
    int getAudioPlaybackDeviceVolume(int* volume) override;
    int setAudioCaptureDeviceMute(bool mute) override;
    int setAudioPlaybackDeviceMute(bool mute) override;
    int startAudioRecordingDeviceTest(int indication_interval_ms) override;
    int stopAudioRecordingDeviceTest() override;

  private:
    IAudioDeviceCollection* list(sim::DeviceKind kind, const char* call);
    int current(sim::DeviceKind kind, const char* call, char* out);
    int select(sim::DeviceKind kind, const char* call, const char* id);
    // The slot is passed by reference, so the helper changes the manager's own atomic; getVolume
    // takes it const and can only read.
    int setVolume(std::atomic<int>& slot, const char* call, int volume);
    int getVolume(const std::atomic<int>& slot, const char* call, int* volume);

    static constexpr int kFullVolume = 100;
    std::shared_ptr<Core> core_;
    // Volumes belong to the manager and not to the Core, so a newly built manager starts again at
    // 100.
    std::atomic<int> captureVolume_{kFullVolume};
    std::atomic<int> playbackVolume_{kFullVolume};
};

class VideoDevices final : public IVideoDeviceManager {
  public:
    explicit VideoDevices(std::shared_ptr<Core> core) : core_(std::move(core)) {}
    ~VideoDevices() override = default;

    IVideoDeviceCollection* enumerateVideoCaptureDevices() override;
    int getVideoCaptureDevice(char device_id[kMaxDeviceIdLength]) override;
    int setVideoCaptureDevice(const char* device_id) override;

  private:
    std::shared_ptr<Core> core_;
};

}  // namespace bytertc::engine
