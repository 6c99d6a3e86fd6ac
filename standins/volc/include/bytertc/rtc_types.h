#pragma once
// Records and numbers shared by the engine, its rooms and its callbacks. Texts handed to a callback
// are valid only during the call.

#include <cstdint>

#if defined(_WIN32)
#if defined(BYTERTC_BUILDING)
#define BYTERTC_API __declspec(dllexport)
#else
#define BYTERTC_API __declspec(dllimport)
#endif
#else
#define BYTERTC_API __attribute__((visibility("default")))
#endif

namespace bytertc {

enum StreamIndex { kStreamIndexMain = 0, kStreamIndexScreen = 1 };

enum MediaStreamType { kMediaStreamTypeAudio = 1, kMediaStreamTypeVideo = 2, kMediaStreamTypeBoth = 3 };

// The media that pausing or resuming every subscribed stream of a room concerns; numbered apart
// from MediaStreamType.
enum PausedMediaType { kPausedMediaTypeAudio = 0, kPausedMediaTypeVideo = 1 };

enum ConnectionState {
    kConnectionStateDisconnected = 1,
    kConnectionStateConnecting = 2,
    kConnectionStateConnected = 3,
    kConnectionStateReconnecting = 4,
    kConnectionStateReconnected = 5,
    kConnectionStateLost = 6,
    kConnectionStateFailed = 7,
};

// Room states of onRoomStateChanged: 0 is a successful join, negative values are failures.
enum RoomState { kRoomStateJoined = 0 };

// Device states and types of the device events.
enum MediaDeviceState {
    kMediaDeviceStateStarted = 1,
    kMediaDeviceStateAdded = 10,
    kMediaDeviceStateRemoved = 11
};
enum AudioDeviceType { kAudioDeviceTypeRenderDevice = 0, kAudioDeviceTypeCaptureDevice = 1 };
enum VideoDeviceType { kVideoDeviceTypeUnknown = 0, kVideoDeviceTypeCaptureDevice = 1 };

enum VideoSourceType { kVideoSourceTypeExternal = 0, kVideoSourceTypeInternal = 1 };
enum AudioSourceType { kAudioSourceTypeExternal = 0, kAudioSourceTypeInternal = 1 };

// The audio streams an observer or processor can be given.
enum AudioFrameSource {
    kAudioFrameSourceRecord = 0,
    kAudioFrameSourcePlayback = 1,
    kAudioFrameSourceMixed = 2,
    kAudioFrameSourceRemoteUser = 3,
    kAudioFrameSourceRecordScreen = 4,
};

// Events of a stream push task.
enum StreamMixingEvent {
    kStreamMixingEventStart = 1,
    kStreamMixingEventStartSuccess = 2,
    kStreamMixingEventStop = 4
};

enum ForwardStreamState {
    kForwardStreamStateIdle = 0,
    kForwardStreamStateSuccess = 1,
    kForwardStreamStateFailure = 2
};

struct UserInfo {
    const char* uid = nullptr;
    const char* extra_info = nullptr;
};

struct RemoteStreamKey {
    const char* room_id = nullptr;
    const char* user_id = nullptr;
    StreamIndex stream_index = kStreamIndexMain;
};

struct RemoteVideoConfig {
    int framerate = 0;
    int resolution_width = 0;
    int resolution_height = 0;
};

struct RTCRoomConfig {
    int room_profile_type = 0;
    bool is_auto_publish_audio = true;
    bool is_auto_publish_video = true;
    bool is_auto_subscribe_audio = true;
    bool is_auto_subscribe_video = true;
    RemoteVideoConfig remote_video_config{};
};

struct VideoFrameInfo {
    int width = 0;
    int height = 0;
    int rotation = 0;  // degrees clockwise
};

struct VideoEncoderConfig {
    int width = 0;
    int height = 0;
    int frame_rate = 0;
    int max_bitrate = -1;  // kbps; -1 lets the engine choose
    int min_bitrate = 0;
    int encoder_preference = 1;
};

struct VideoCaptureConfig {
    int capture_preference = 0;  // 0 automatic, 1 the size and rate below
    int width = 0;
    int height = 0;
    int frame_rate = 0;
    bool auto_rotate = true;  // pictures are turned upright before they are published
};

struct AudioFormat {
    int sample_rate = 48000;
    int channel = 1;
    int samples_per_call = 0;  // 0: one 10 ms frame
};

struct UserDetail {
    const char* uid = nullptr;
};

// One size in which a remote stream is offered.
struct VideoSolutionDescription {
    int width = 0;
    int height = 0;
    int fps = 0;
};

struct StreamInfo {
    const char* user_id = nullptr;
    bool has_video = false;
    bool has_audio = false;
    const VideoSolutionDescription* video_descriptions = nullptr;
    int video_description_count = 0;
};

struct AudioPropertiesInfo {
    int linear_volume = 0;  // 0 to 255
    int nonlinear_volume = 0;
    int vad = -1;  // voice activity: 1 speaking, 0 silent, -1 not measured
};

struct LocalAudioPropertiesInfo {
    StreamIndex stream_index = kStreamIndexMain;
    AudioPropertiesInfo audio_properties_info{};
};

struct RemoteAudioPropertiesInfo {
    RemoteStreamKey stream_key{};
    AudioPropertiesInfo audio_properties_info{};
};

// Audio property reports: the interval, and whether spectrum and voice activity are measured.
struct AudioPropertiesConfig {
    int interval = 100;  // ms; 0 or less stops the reports
    bool enable_spectrum = false;
    bool enable_vad = false;  // without it every report's vad is -1
    int smooth = 0;
};

// Where a stream is rendered.
enum RenderMode { kRenderModeHidden = 1, kRenderModeFit = 2, kRenderModeFill = 3 };

struct VideoCanvas {
    void* view = nullptr;  // a window handle
    int render_mode = kRenderModeHidden;
    std::uint32_t background_color = 0;
};

struct NetworkQualityStats {
    const char* uid = nullptr;
    int tx_quality = 0;
    int rx_quality = 0;
};

struct ForwardStreamInfo {
    const char* room_id = nullptr;
    const char* token = nullptr;
};

struct ForwardStreamConfiguration {
    const ForwardStreamInfo* forward_stream_dests = nullptr;
    int dest_count = 0;
};

struct ForwardStreamStateInfo {
    const char* room_id = nullptr;
    ForwardStreamState state = kForwardStreamStateIdle;
    int error = 0;
};

struct Rectangle {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

}  // namespace bytertc
