#pragma once
// The video engine object: every call is recorded, then done on the simulated engine.

#include <memory>
#include <string>

#include "bytertc/rtc_video.h"
#include "core.h"
#include "devices.h"

namespace bytertc::engine {

class MixingManager final : public IAudioMixingManager {
  public:
    explicit MixingManager(std::shared_ptr<Core> core) : core_(std::move(core)) {}
    ~MixingManager() override = default;
    void startAudioMixing(int mix_id, const char* file_path, const AudioMixingConfig& config) override;
    void stopAudioMixing(int mix_id) override;

  private:
    std::shared_ptr<Core> core_;
};

class Video final : public IRTCVideo {
  public:
    Video(IRTCVideoEventHandler* handler, const char* appId, const char* parameters, const char* factory);
    // Releases the engine: no callback follows.
    ~Video() override;
    // Whether a test made the factory call fail; such an engine is destroyed unseen.
    bool refused() const { return refused_; }

    IRTCRoom* createRTCRoom(const char* room_id) override;
    int setRuntimeParameters(const char* json) override;
    int setPostJoinMode(int mode) override;
    int startVideoCapture() override;
    int stopVideoCapture() override;
    int startAudioCapture() override;
    int stopAudioCapture() override;
    int setVideoEncoderConfig(StreamIndex index, const VideoEncoderConfig& config) override;
    int setVideoEncoderConfig(const VideoEncoderConfig* configs, int count) override;
    int enableSimulcastMode(bool enabled) override;
    int setVideoCaptureConfig(const VideoCaptureConfig& config) override;
    int setLocalVideoMirrorType(int type) override;
    int setVideoSourceType(StreamIndex index, VideoSourceType type) override;
    int setAudioSourceType(AudioSourceType type) override;
    int pushExternalVideoFrame(IVideoFrame* frame) override;
    int pushExternalAudioFrame(IAudioFrame* frame) override;
    int setPlaybackVolume(int volume) override;
    int setCaptureVolume(StreamIndex index, int volume) override;
    int setRemoteAudioPlaybackVolume(const char* room_id, const char* user_id, int volume) override;
    int enableAudioPropertiesReport(const AudioPropertiesConfig& config) override;
    int startNetworkDetection(bool is_test_uplink, int expected_uplink_bitrate, bool is_test_downlink,
                              int expected_downlink_bitrate) override;
    int stopNetworkDetection() override;
    int setRemoteSubscribeFallbackOption(int option) override;
    int setScreenAudioStreamIndex(StreamIndex index) override;
    int setScreenAudioChannel(int channels) override;
    int startScreenAudioCapture() override;
    int stopScreenAudioCapture() override;
    int setLocalVideoCanvas(StreamIndex index, const VideoCanvas& canvas) override;
    int updateLocalVideoCanvas(StreamIndex index, int render_mode, std::uint32_t background_color) override;
    int setRemoteVideoCanvas(RemoteStreamKey key, const VideoCanvas& canvas) override;
    int updateRemoteStreamVideoCanvas(RemoteStreamKey key, int render_mode,
                                      std::uint32_t background_color) override;
    int setLocalVideoSink(StreamIndex index, IVideoSink* sink, IVideoSink::PixelFormat format) override;
    int setRemoteVideoSink(RemoteStreamKey key, IVideoSink* sink, IVideoSink::PixelFormat format) override;
    int registerLocalVideoProcessor(IVideoProcessor* processor, VideoPreprocessorConfig config) override;
    int registerAudioFrameObserver(IAudioFrameObserver* observer) override;
    int enableAudioFrameCallback(AudioFrameSource source, AudioFormat format) override;
    int disableAudioFrameCallback(AudioFrameSource source) override;
    int registerAudioProcessor(IAudioFrameProcessor* processor) override;
    int enableAudioProcessor(AudioFrameSource source, AudioFormat format) override;
    int disableAudioProcessor(AudioFrameSource source) override;
    int registerLocalEncodedVideoFrameObserver(ILocalEncodedVideoFrameObserver* observer) override;
    int sendSEIMessage(StreamIndex index, const std::uint8_t* message, int length, int repeat_count) override;
    long long takeLocalSnapshot(StreamIndex index, ISnapshotResultCallback* callback) override;
    long long takeRemoteSnapshot(const RemoteStreamKey& key, ISnapshotResultCallback* callback) override;
    int startPushMixedStreamToCDN(const char* task_id, ITranscoderParam* param,
                                  ITranscoderObserver* observer) override;
    int updatePushMixedStreamToCDN(const char* task_id, ITranscoderParam* param) override;
    int stopPushStreamToCDN(const char* task_id) override;
    IScreenCaptureSourceList* getScreenCaptureSourceList() override;
    int setScreenVideoEncoderConfig(const VideoEncoderConfig& config) override;
    int startScreenVideoCapture(const ScreenCaptureSourceInfo& source,
                                const ScreenCaptureParameters& params) override;
    int updateScreenCaptureRegion(const Rectangle& region) override;
    int updateScreenCaptureMouseCursor(int capture_mouse_cursor) override;
    int updateScreenCaptureFilterConfig(const std::intptr_t* excluded_windows, int count) override;
    int stopScreenVideoCapture() override;
    IAudioDeviceManager* getAudioDeviceManager() override;
    IVideoDeviceManager* getVideoDeviceManager() override;
    IAudioMixingManager* getAudioMixingManager() override;

  private:
    int setSources(std::atomic<unsigned>& sources, const char* call, AudioFrameSource source, bool on,
                   const AudioFormat* format);

    std::shared_ptr<Core> core_;
    AudioDevices audioDevices_;
    VideoDevices videoDevices_;
    MixingManager mixing_;
    bool refused_ = false;
};

}  // namespace bytertc::engine
