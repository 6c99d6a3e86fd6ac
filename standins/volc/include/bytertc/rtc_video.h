#pragma once
// The video engine and its rooms. One engine object serves the process (createRTCVideo); a second,
// independent one (createRTCVideoMulti) may publish into another room at the same time.
//
// Calls may be made from any thread, also from inside a callback, except destroying the engine,
// which must not happen inside one of its callbacks. Results are 0 for success unless said otherwise.

#include <cstdint>

#include "bytertc/rtc_devices.h"
#include "bytertc/rtc_events.h"
#include "bytertc/rtc_media.h"
#include "bytertc/rtc_types.h"

namespace bytertc {

class IRTCRoom {
  public:
    // The handler of this room's events; null stops them.
    virtual void setRTCRoomEventHandler(IRTCRoomEventHandler* handler) = 0;
    // 0 or -2 (already joining) when accepted; the outcome follows as onRoomStateChanged.
    virtual int joinRoom(const char* token, const UserInfo& user_info, const RTCRoomConfig& config) = 0;
    virtual int leaveRoom() = 0;
    // Leaves the room if needed and frees the object.
    virtual void destroy() = 0;
    // The id of this call, once joined; null before.
    virtual const char* getCallId() = 0;
    // false joins as an invisible audience member.
    virtual int setUserVisibility(bool enable) = 0;
    virtual int publishStreamAudio(bool publish) = 0;
    virtual int publishStreamVideo(bool publish) = 0;
    virtual int publishScreenAudio(bool publish) = 0;
    virtual int publishScreenVideo(bool publish) = 0;
    virtual int subscribeStream(const char* user_id, MediaStreamType type) = 0;
    virtual int unsubscribeStream(const char* user_id, MediaStreamType type) = 0;
    virtual int pauseAllSubscribedStream(PausedMediaType media) = 0;
    virtual int resumeAllSubscribedStream(PausedMediaType media) = 0;
    virtual int setRemoteVideoConfig(const char* user_id, const RemoteVideoConfig& config) = 0;
    // Returns a message id above 0, or a negative error.
    virtual std::int64_t sendRoomBinaryMessage(int size, const std::uint8_t* message) = 0;
    // Forwards this room's published media into other rooms; state follows as onForwardStreamStateChanged.
    virtual int startForwardStreamToRooms(const ForwardStreamConfiguration& configuration) = 0;
    virtual int updateForwardStreamToRooms(const ForwardStreamConfiguration& configuration) = 0;
    virtual int stopForwardStreamToRooms() = 0;

  protected:
    virtual ~IRTCRoom() = default;
};

struct TranscoderAudioConfig {
    int sample_rate = 48000;
    int channels = 2;
    int kbitrate = 64;
    int profile = 0;
    int codec = 0;
};

struct TranscoderVideoConfig {
    int width = 360;
    int height = 640;
    int fps = 15;
    int gop = 2;
    int kbitrate = 500;
    int codec = 0;
    bool b_frame = false;
};

struct TranscoderLayoutRegion {
    const char* region_id = nullptr;  // the user shown
    const char* room_id = nullptr;
    float x = 0;  // fractions of the canvas
    float y = 0;
    float width = 0;
    float height = 0;
    float alpha = 1;
    int z_order = 0;
    bool local_user = false;
    int content_control = 0;
    int render_mode = 1;
};

// What a push task mixes and where it sends it. Texts are copied.
class ITranscoderParam {
  public:
    virtual void setRoomId(const char* room_id) = 0;
    virtual void setUserId(const char* user_id) = 0;
    virtual void setAudioConfig(const TranscoderAudioConfig& config) = 0;
    virtual void setVideoConfig(const TranscoderVideoConfig& config) = 0;
    virtual void setLayout(const TranscoderLayoutRegion* regions, int count, const char* background_color,
                           int app_data) = 0;
    virtual void setExpectedMixingType(int type) = 0;
    virtual void setUri(const char* url) = 0;
    virtual const char* uri() const = 0;
    virtual void release() = 0;

  protected:
    virtual ~ITranscoderParam() = default;
};

struct AudioMixingConfig {
    int type = 0;  // 0 local only, 2 published too
    int play_count = 1;
    int position = 0;                                // ms into the file
    std::int64_t callback_on_progress_interval = 0;  // ms; 0 reports no progress
    bool sync_progress_to_record_frame = false;
};

class IAudioMixingManager {
  public:
    virtual void startAudioMixing(int mix_id, const char* file_path, const AudioMixingConfig& config) = 0;
    virtual void stopAudioMixing(int mix_id) = 0;

  protected:
    virtual ~IAudioMixingManager() = default;
};

enum ScreenCaptureSourceType {
    kScreenCaptureSourceTypeUnknown = 0,
    kScreenCaptureSourceTypeWindow = 1,
    kScreenCaptureSourceTypeScreen = 2
};

struct ScreenCaptureSourceInfo {
    ScreenCaptureSourceType type = kScreenCaptureSourceTypeUnknown;
    std::intptr_t source_id = 0;  // display id or window handle; -1 for the whole primary screen
    const char* source_name = nullptr;
    bool primary_monitor = false;
    Rectangle region_rect{};
};

class IScreenCaptureSourceList {
  public:
    virtual int getCount() = 0;
    virtual ScreenCaptureSourceInfo getSourceInfo(int index) = 0;
    virtual void release() = 0;

  protected:
    virtual ~IScreenCaptureSourceList() = default;
};

// A border drawn around what is being shared.
struct HighlightConfig {
    bool enable_highlight = true;
    std::uint32_t border_color = 0xFF29CCA3;  // ARGB
    int border_width = 4;
};

struct ScreenCaptureParameters {
    int capture_mouse_cursor = 0;  // 0 captures the cursor, 1 does not
    const std::intptr_t* excluded_windows = nullptr;
    int excluded_window_count = 0;
    Rectangle region_rect{};
    HighlightConfig highlight_config{};
};

class IRTCVideo {
  public:
    // A room object for the room id, not yet joined; null for an empty id.
    virtual IRTCRoom* createRTCRoom(const char* room_id) = 0;
    // Engine parameters as a JSON object text.
    virtual int setRuntimeParameters(const char* json) = 0;
    // Applied after every join with 1.
    virtual int setPostJoinMode(int mode) = 0;

    virtual int startVideoCapture() = 0;
    virtual int stopVideoCapture() = 0;
    virtual int startAudioCapture() = 0;
    virtual int stopAudioCapture() = 0;
    virtual int setVideoEncoderConfig(StreamIndex index, const VideoEncoderConfig& config) = 0;
    // The main stream in several sizes at once, largest first; count 1 to 4.
    virtual int setVideoEncoderConfig(const VideoEncoderConfig* configs, int count) = 0;
    // Sends the smaller sizes of setVideoEncoderConfig as well.
    virtual int enableSimulcastMode(bool enabled) = 0;
    virtual int setVideoCaptureConfig(const VideoCaptureConfig& config) = 0;
    virtual int setLocalVideoMirrorType(int type) = 0;
    virtual int setVideoSourceType(StreamIndex index, VideoSourceType type) = 0;
    virtual int setAudioSourceType(AudioSourceType type) = 0;
    // The caller keeps the frame and releases it after the push.
    virtual int pushExternalVideoFrame(IVideoFrame* frame) = 0;
    virtual int pushExternalAudioFrame(IAudioFrame* frame) = 0;
    virtual int setPlaybackVolume(int volume) = 0;
    // Volume of the captured audio of a stream, 0 to 400.
    virtual int setCaptureVolume(StreamIndex index, int volume) = 0;
    virtual int setRemoteAudioPlaybackVolume(const char* room_id, const char* user_id, int volume) = 0;
    // Audio property reports every config.interval ms; 0 or less stops them.
    virtual int enableAudioPropertiesReport(const AudioPropertiesConfig& config) = 0;
    // Probes the uplink and the downlink; the results follow as onNetworkDetectionResult about once
    // a second until stopped. A bit rate of 0 lets the engine choose.
    virtual int startNetworkDetection(bool is_test_uplink, int expected_uplink_bitrate, bool is_test_downlink,
                                      int expected_downlink_bitrate) = 0;
    virtual int stopNetworkDetection() = 0;
    // What a subscriber falls back to on a weak network: 0 nothing, 1 the smaller stream, 2 audio only.
    virtual int setRemoteSubscribeFallbackOption(int option) = 0;

    // Capture of what the machine plays (loopback), handed to the observer as screen audio: the
    // stream it is sent with, its channel count, then start and stop.
    virtual int setScreenAudioStreamIndex(StreamIndex index) = 0;
    virtual int setScreenAudioChannel(int channels) = 0;
    virtual int startScreenAudioCapture() = 0;
    virtual int stopScreenAudioCapture() = 0;

    // Rendering into the application's windows; a null view stops it.
    virtual int setLocalVideoCanvas(StreamIndex index, const VideoCanvas& canvas) = 0;
    virtual int updateLocalVideoCanvas(StreamIndex index, int render_mode,
                                       std::uint32_t background_color) = 0;
    virtual int setRemoteVideoCanvas(RemoteStreamKey key, const VideoCanvas& canvas) = 0;
    virtual int updateRemoteStreamVideoCanvas(RemoteStreamKey key, int render_mode,
                                              std::uint32_t background_color) = 0;

    // Sinks get pictures on a media thread until replaced with null.
    virtual int setLocalVideoSink(StreamIndex index, IVideoSink* sink, IVideoSink::PixelFormat format) = 0;
    virtual int setRemoteVideoSink(RemoteStreamKey key, IVideoSink* sink, IVideoSink::PixelFormat format) = 0;
    virtual int registerLocalVideoProcessor(IVideoProcessor* processor, VideoPreprocessorConfig config) = 0;
    virtual int registerAudioFrameObserver(IAudioFrameObserver* observer) = 0;
    virtual int enableAudioFrameCallback(AudioFrameSource source, AudioFormat format) = 0;
    virtual int disableAudioFrameCallback(AudioFrameSource source) = 0;
    virtual int registerAudioProcessor(IAudioFrameProcessor* processor) = 0;
    virtual int enableAudioProcessor(AudioFrameSource source, AudioFormat format) = 0;
    virtual int disableAudioProcessor(AudioFrameSource source) = 0;
    virtual int registerLocalEncodedVideoFrameObserver(ILocalEncodedVideoFrameObserver* observer) = 0;

    // SEI with the published video of the stream; the room's remote users get it as
    // onSEIMessageReceived. Returns the bytes sent, or a negative error.
    virtual int sendSEIMessage(StreamIndex index, const std::uint8_t* message, int length,
                               int repeat_count) = 0;
    // Returns the task id; the picture follows on the callback.
    virtual long long takeLocalSnapshot(StreamIndex index, ISnapshotResultCallback* callback) = 0;
    virtual long long takeRemoteSnapshot(const RemoteStreamKey& key, ISnapshotResultCallback* callback) = 0;

    virtual int startPushMixedStreamToCDN(const char* task_id, ITranscoderParam* param,
                                          ITranscoderObserver* observer) = 0;
    virtual int updatePushMixedStreamToCDN(const char* task_id, ITranscoderParam* param) = 0;
    virtual int stopPushStreamToCDN(const char* task_id) = 0;

    virtual IScreenCaptureSourceList* getScreenCaptureSourceList() = 0;
    virtual int setScreenVideoEncoderConfig(const VideoEncoderConfig& config) = 0;
    virtual int startScreenVideoCapture(const ScreenCaptureSourceInfo& source,
                                        const ScreenCaptureParameters& params) = 0;
    virtual int updateScreenCaptureRegion(const Rectangle& region) = 0;
    virtual int updateScreenCaptureMouseCursor(int capture_mouse_cursor) = 0;
    virtual int updateScreenCaptureFilterConfig(const std::intptr_t* excluded_windows, int count) = 0;
    virtual int stopScreenVideoCapture() = 0;

    // Owned by the engine, valid until it is destroyed.
    virtual IAudioDeviceManager* getAudioDeviceManager() = 0;
    virtual IVideoDeviceManager* getVideoDeviceManager() = 0;
    virtual IAudioMixingManager* getAudioMixingManager() = 0;

  protected:
    virtual ~IRTCVideo() = default;
};

// The process's engine; null when one exists already or the app id is empty.
BYTERTC_API IRTCVideo* createRTCVideo(const char* app_id, IRTCVideoEventHandler* handler,
                                      const char* parameters);
// Destroys the engine of createRTCVideo; no callback of it follows.
BYTERTC_API void destroyRTCVideo();
// A further engine, independent of the first; null for an empty app id.
BYTERTC_API IRTCVideo* createRTCVideoMulti(const char* app_id, IRTCVideoEventHandler* handler,
                                           const char* parameters);
BYTERTC_API void destroyRTCVideoMulti(IRTCVideo* engine);
BYTERTC_API const char* getSDKVersion();
// A frame holding a copy of the description's pixels; null for a description that is not I420.
BYTERTC_API IVideoFrame* buildVideoFrame(const VideoFrameData& data);
// null when the description holds no samples.
BYTERTC_API IAudioFrame* buildAudioFrame(const AudioFrameBuilder& builder);
BYTERTC_API ITranscoderParam* createTranscoderParam();

}  // namespace bytertc
