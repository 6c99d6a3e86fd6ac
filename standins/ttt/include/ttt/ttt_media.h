#pragma once
// Raw media: the frames the engine shows its observers and the frames an application pushes in.

#include "ttt/ttt_base.h"

namespace TTTRtc {

#pragma pack(push, 4)

enum VIDEO_FRAME_TYPE { FRAME_TYPE_YUV420 = 0 };

// An I420 picture. An observer that returns true may point the planes elsewhere and change the
// size; the engine then uses what the record says.
struct VideoFrame {
    int type = FRAME_TYPE_YUV420;
    void* yBuffer = nullptr;
    void* uBuffer = nullptr;
    void* vBuffer = nullptr;
    int yStride = 0;
    int uStride = 0;
    int vStride = 0;
    int width = 0;
    int height = 0;
    int avsyncType = 0;
    std::int64_t renderTimeMs = 0;
    int rotation = 0;  // clockwise degrees a renderer applies
};

enum ENCODED_FRAME_TYPE { ENCODED_FRAME_KEY = 1, ENCODED_FRAME_IDR = 2, ENCODED_FRAME_DELTA = 3 };

// A frame as it left the encoder; the engine tells its size and kind, not its bytes.
struct EncodedVideoFrame {
    int codecType = 0;
    int frameType = ENCODED_FRAME_DELTA;
    int rotation = 0;
    int trackId = 0;
    int width = 0;
    int height = 0;
    int framesPerSecond = 0;
    int streamType = 0;
};

// 16-bit interleaved PCM.
struct AudioFrame {
    void* buffer = nullptr;
    int bytesPerSample = 2;
    int channels = 0;
    int samples = 0;  // per channel
    int samplesPerSec = 0;
    std::int64_t renderTimeMs = 0;
};

// Audio an application pushes into an external source: `length` bytes of 16-bit PCM.
struct ExternalAudioFrame {
    void* buffer = nullptr;
    int length = 0;
    int channels = 0;
    int samples = 0;  // per channel
    int samplesPerSec = 0;
    std::int64_t timestampMs = 0;
};

struct ExternalAudioSourceConfig {
    int sourceCount = 1;
    int localPlayback = 0;
    int publishVolume = 0;
    int delayMs = 0;
    int bufferMs = 3000;
};

#pragma pack(pop)

// An I420 picture an application pushes in place of the camera.
struct ExternalVideoFrame {
    const unsigned char* yBuffer = nullptr;
    const unsigned char* uBuffer = nullptr;
    const unsigned char* vBuffer = nullptr;
    int yStride = 0;
    int uStride = 0;
    int vStride = 0;
    int width = 0;
    int height = 0;
    int rotation = 0;
    std::int64_t timestampMs = 0;
};

// Called on the engine's media thread. The callbacks with a result tell whether the frame was changed.
struct IVideoFrameObserver {
    virtual ~IVideoFrameObserver() {}
    // The camera's picture as captured.
    virtual void onCaptureVideoFrame(VideoFrame& frame) { (void)frame; }
    // The camera's picture scaled for the local preview.
    virtual void onScaleRenderVideoFrame(VideoFrame& frame) { (void)frame; }
    // The camera's picture as it goes to the encoder.
    virtual void onPreEncodeVideoFrame(VideoFrame& frame) { (void)frame; }
    // A frame from the encoder, while the encoded-frame callback is switched on.
    virtual void onEncodeVideoFrame(const EncodedVideoFrame& frame) { (void)frame; }
    virtual void onSecondaryCaptureVideoFrame(VideoFrame& frame) { (void)frame; }
    // A remote user's picture as it is rendered.
    virtual void onRenderVideoFrame(UserId uid, VideoFrame& frame) { (void)uid, (void)frame; }
    virtual void onScreenCaptureVideoFrame(VideoFrame& frame) { (void)frame; }
};

// Called on the engine's media thread, every 10 ms of audio.
struct IAudioFrameObserver {
    virtual ~IAudioFrameObserver() {}
    // The microphone's audio as recorded.
    virtual void onRecordAudioFrame(AudioFrame& frame) { (void)frame; }
    // The microphone mixed with every local source, as it is sent.
    virtual void onLocalCaptureMixed(AudioFrame& frame) { (void)frame; }
    // What the speaker plays, before the local sources are mixed in.
    virtual void onPlaybackAudioFrame(AudioFrame& frame) { (void)frame; }
    // What the speaker plays.
    virtual void onPlaybackMixedAudioFrame(AudioFrame& frame) { (void)frame; }
    // Everything heard and sent, mixed.
    virtual void onMixedAudioFrame(AudioFrame& frame) { (void)frame; }
    // One remote user's audio before mixing.
    virtual void onPlaybackAudioFrameBeforeMixing(UserId uid, AudioFrame& frame) { (void)uid, (void)frame; }
};

}  // namespace TTTRtc
