#pragma once
// Raw media: frame observers and external sources, through the media-engine interface
// (IRtcEngine::queryInterface with AGORA_IID_MEDIA_ENGINE).
//
// Observers are called on the engine's media threads, never from inside a call, and never after
// they were replaced or unregistered or the engine released. Returning true from a callback that
// receives a frame tells the engine to use the frame as the callback left it.

#include <cstdint>

#include "agora/base.h"

namespace agora {
namespace media {

/** 16-bit interleaved PCM audio. The samples belong to the engine during a callback. */
struct AudioFrame {
    int type = 0;           /**< 0 16-bit PCM */
    int samples = 0;        /**< samples per channel */
    int bytesPerSample = 2; /**< of one channel */
    int channels = 0;
    int samplesPerSec = 0;  /**< Hz */
    void* buffer = nullptr; /**< samples x channels x bytesPerSample bytes */
    int64_t renderTimeMs = 0;
    int avsyncType = 0;
};

/** An I420 picture. The planes belong to the engine during a callback. */
struct VideoFrame {
    int type = 0; /**< 0 YUV 4:2:0 */
    int width = 0;
    int height = 0;
    int yStride = 0;
    int uStride = 0;
    int vStride = 0;
    void* yBuffer = nullptr;
    void* uBuffer = nullptr;
    void* vBuffer = nullptr;
    int rotation = 0; /**< clockwise degrees a renderer must apply: 0, 90, 180, 270 */
    int64_t renderTimeMs = 0;
};

/** A picture pushed from an outside source; read during the call only. */
struct ExternalVideoFrame {
    enum { kBufferRawData = 1 };
    enum { kFormatI420 = 1 };
    int type = kBufferRawData;
    int format = kFormatI420;
    void* buffer = nullptr; /**< the Y plane of stride x height, then U and V at half size */
    int stride = 0;         /**< pixels per row; the picture's width */
    int height = 0;
    int cropLeft = 0;
    int cropTop = 0;
    int cropRight = 0;
    int cropBottom = 0;
    int rotation = 0;
    int64_t timestamp = 0; /**< ms */
};

/** Description of an encoded local frame. */
struct EncodedVideoFrameInfo {
    int codecType = 2; /**< 2 H.264 */
    int width = 0;
    int height = 0;
    int framesPerSecond = 0;
    int frameType = 0; /**< 3 key frame, 4 delta frame */
    int rotation = 0;
    int trackId = 0;
    unsigned int uid = 0; /**< 0 the local user */
    int64_t captureTimeMs = 0;
};

class AGORA_INTERFACE IAudioFrameObserver {
  public:
    virtual ~IAudioFrameObserver() {}
    /** Each 10 ms of the microphone. */
    virtual bool onRecordAudioFrame(AudioFrame& frame) = 0;
    /** Each 10 ms about to be played. */
    virtual bool onPlaybackAudioFrame(AudioFrame& frame) = 0;
    /** Each 10 ms of the microphone mixed with what is played. */
    virtual bool onMixedAudioFrame(AudioFrame& frame) = 0;
    /** Each 10 ms of one remote user of the main channel, before mixing. */
    virtual bool onPlaybackAudioFrameBeforeMixing(unsigned int uid, AudioFrame& frame) = 0;
    /** The same for users of every channel, while isMultipleChannelFrameWanted answers true. */
    virtual bool onPlaybackAudioFrameBeforeMixingEx(const char* channelId, unsigned int uid,
                                                    AudioFrame& frame) {
        (void)channelId, (void)uid, (void)frame;
        return true;
    }
    virtual bool isMultipleChannelFrameWanted() { return false; }
};

class AGORA_INTERFACE IVideoFrameObserver {
  public:
    /** Where the engine offers frames; getObservedFramePosition answers a combination. */
    enum VIDEO_OBSERVER_POSITION {
        POSITION_POST_CAPTURER = 1 << 0,
        POSITION_PRE_RENDERER = 1 << 1,
        POSITION_PRE_ENCODER = 1 << 2
    };
    enum VIDEO_FRAME_TYPE { FRAME_TYPE_YUV420 = 1 };

    virtual ~IVideoFrameObserver() {}
    /** Each picture of the camera. */
    virtual bool onCaptureVideoFrame(VideoFrame& frame) = 0;
    /** Each local picture before it is encoded. */
    virtual bool onPreEncodeVideoFrame(VideoFrame& frame) {
        (void)frame;
        return true;
    }
    /** Each picture of a remote user before it is rendered. */
    virtual bool onRenderVideoFrame(unsigned int uid, VideoFrame& frame) = 0;
    /** The pixel format wanted; only FRAME_TYPE_YUV420 is delivered. */
    virtual VIDEO_FRAME_TYPE getVideoFormatPreference() { return FRAME_TYPE_YUV420; }
    /** True to receive pictures already turned by their rotation; this engine never turns them. */
    virtual bool getRotationApplied() { return false; }
    virtual bool getMirrorApplied() { return false; }
    virtual unsigned int getObservedFramePosition() { return POSITION_POST_CAPTURER | POSITION_PRE_RENDERER; }
};

class AGORA_INTERFACE IVideoEncodedFrameObserver {
  public:
    virtual ~IVideoEncodedFrameObserver() {}
    /** Each encoded local picture; the bytes are valid during the call only. */
    virtual bool onVideoEncodedFrame(const uint8_t* imageBuffer, size_t length,
                                     const EncodedVideoFrameInfo& info) = 0;
};

/** Observers and external sources. Calls return 0 on success or a negated rtc::ERROR_CODE_TYPE. */
class AGORA_INTERFACE IMediaEngine {
  public:
    /** Null unregisters; the replaced observer is not called once this returns. */
    virtual int registerAudioFrameObserver(IAudioFrameObserver* observer) = 0;
    virtual int registerVideoFrameObserver(IVideoFrameObserver* observer) = 0;
    virtual int registerVideoEncodedFrameObserver(IVideoEncodedFrameObserver* observer) = 0;

    /** Pushes audio of an external source into the main channel, in place of the microphone. */
    virtual int pushAudioFrame(AudioFrame* frame) = 0;
    /** The same, for the numbered source (0 the first). */
    virtual int pushAudioFrame(AudioFrame* frame, int sourceId) = 0;
    /** Switches the external video source; while it is on, pushVideoFrame replaces the camera. */
    virtual int setExternalVideoSource(bool enable, bool useTexture) = 0;
    virtual int pushVideoFrame(ExternalVideoFrame* frame) = 0;

    /** Gives the interface back. */
    virtual void release() = 0;

  protected:
    virtual ~IMediaEngine() {}
};

}  // namespace media
}  // namespace agora
