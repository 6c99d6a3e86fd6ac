#pragma once
// Raw frames and the callbacks that receive them. A frame handed to a callback belongs to the
// engine and is valid only during the call; a frame made with buildVideoFrame or buildAudioFrame
// belongs to its maker until its release().

#include <cstdint>

#include "bytertc/rtc_types.h"

namespace bytertc {

enum VideoPixelFormat {
    kVideoPixelFormatUnknown = 0,
    kVideoPixelFormatI420 = 1,
    kVideoPixelFormatRGBA = 5,
    kVideoPixelFormatBGRA = 6,  // one plane, bytes in B, G, R, A order
};
enum VideoRotation {
    kVideoRotation0 = 0,
    kVideoRotation90 = 90,
    kVideoRotation180 = 180,
    kVideoRotation270 = 270
};
enum VideoBufferType { kVideoBufferTypeRawMemory = 0 };

constexpr int kMaxPlanes = 4;

// What buildVideoFrame copies into a new frame. Planes follow I420 order: Y, U, V.
struct VideoFrameData {
    VideoBufferType buffer_type = kVideoBufferTypeRawMemory;
    VideoPixelFormat pixel_format = kVideoPixelFormatI420;
    int number_of_planes = 3;
    std::uint8_t* plane_data[kMaxPlanes] = {nullptr, nullptr, nullptr, nullptr};
    int plane_stride[kMaxPlanes] = {0, 0, 0, 0};
    int width = 0;
    int height = 0;
    VideoRotation rotation = kVideoRotation0;
    std::int64_t timestamp_us = 0;
};

class IVideoFrame {
  public:
    virtual VideoPixelFormat pixelFormat() const = 0;
    virtual VideoBufferType bufferType() const = 0;
    virtual int width() const = 0;
    virtual int height() const = 0;
    virtual VideoRotation rotation() const = 0;
    virtual std::int64_t timestampUs() const = 0;
    virtual int numberOfPlanes() const = 0;
    virtual std::uint8_t* planeData(int plane) = 0;
    virtual int planeStride(int plane) const = 0;
    // Gives the frame back; the object must not be used afterwards.
    virtual void release() = 0;

  protected:
    virtual ~IVideoFrame() = default;
};

// What buildAudioFrame makes a frame of: interleaved signed 16-bit samples.
struct AudioFrameBuilder {
    int sample_rate = 48000;
    int channel = 1;
    std::int64_t timestamp_us = 0;
    std::uint8_t* data = nullptr;
    std::int64_t data_size = 0;  // bytes
    bool deep_copy = true;       // the frame keeps its own copy of the samples
};

class IAudioFrame {
  public:
    virtual std::int64_t timestampUs() const = 0;
    virtual int sampleRate() const = 0;
    virtual int channel() const = 0;
    virtual std::uint8_t* data() = 0;
    virtual int dataSize() const = 0;  // bytes
    virtual void release() = 0;

  protected:
    virtual ~IAudioFrame() = default;
};

// Receives rendered pictures of one local or remote stream, on a media thread.
class IVideoSink {
  public:
    enum PixelFormat { kI420 = 1 };
    // The return value tells whether the sink took the frame; the engine keeps ownership either way.
    virtual bool onFrame(IVideoFrame* frame) = 0;
    virtual int getRenderElapse() { return 0; }
    // The engine no longer uses the sink: the owner may delete it.
    virtual void release() {}
    virtual ~IVideoSink() = default;
};

// Sees every captured camera picture before it is published. The returned frame is published in
// its place; returning the given frame publishes it unchanged, a new frame passes to the engine.
class IVideoProcessor {
  public:
    virtual IVideoFrame* processVideoFrame(IVideoFrame* frame) = 0;
    virtual ~IVideoProcessor() = default;
};

struct VideoPreprocessorConfig {
    VideoPixelFormat required_pixel_format = kVideoPixelFormatI420;
};

class IAudioFrameObserver {
  public:
    virtual void onRecordAudioFrame(IAudioFrame& frame) = 0;
    virtual void onPlaybackAudioFrame(IAudioFrame& frame) = 0;
    virtual void onRemoteUserAudioFrame(const RemoteStreamKey& key, IAudioFrame& frame) = 0;
    virtual void onMixedAudioFrame(IAudioFrame& frame) = 0;
    virtual void onRecordScreenAudioFrame(IAudioFrame& frame) = 0;
    virtual ~IAudioFrameObserver() = default;
};

// May change audio in place before the engine uses it.
class IAudioFrameProcessor {
  public:
    virtual int onProcessRecordAudioFrame(IAudioFrame& frame) = 0;
    virtual int onProcessPlayBackAudioFrame(IAudioFrame& frame) = 0;
    virtual int onProcessRemoteUserAudioFrame(const RemoteStreamKey& key, IAudioFrame& frame) = 0;
    virtual int onProcessEarMonitorAudioFrame(IAudioFrame& frame) = 0;
    virtual int onProcessScreenAudioFrame(IAudioFrame& frame) = 0;
    virtual ~IAudioFrameProcessor() = default;
};

enum VideoCodecType { kVideoCodecTypeUnknown = 0, kVideoCodecTypeH264 = 1, kVideoCodecTypeH265 = 2 };
enum VideoPictureType {
    kVideoPictureTypeUnknown = 0,
    kVideoPictureTypeI = 1,
    kVideoPictureTypeP = 2,
    kVideoPictureTypeB = 3
};

struct EncodedVideoFrameInfo {
    VideoCodecType codec_type = kVideoCodecTypeUnknown;
    VideoPictureType picture_type = kVideoPictureTypeUnknown;
    int width = 0;
    int height = 0;
    std::int64_t timestamp_us = 0;
    const std::uint8_t* data = nullptr;
    int size = 0;
};

class ILocalEncodedVideoFrameObserver {
  public:
    virtual void onLocalEncodedVideoFrame(StreamIndex index, const EncodedVideoFrameInfo& frame) = 0;
    virtual ~ILocalEncodedVideoFrameObserver() = default;
};

// A snapshot's picture is a single BGRA plane; it belongs to the engine and is valid only during the
// call.
class ISnapshotResultCallback {
  public:
    virtual void onTakeLocalSnapshotResult(long long task_id, IVideoFrame* image, int error) = 0;
    virtual void onTakeRemoteSnapshotResult(long long task_id, const RemoteStreamKey& key, IVideoFrame* image,
                                            int error) = 0;
    virtual ~ISnapshotResultCallback() = default;
};

}  // namespace bytertc
