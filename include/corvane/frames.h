/**
 * @file frames.h
 * @brief Raw and encoded frames, and the observers through which the application sees them.
 *
 * Frame records describe memory; they never own it. A frame handed to an observer is valid only
 * during the callback; a frame pushed by the application is read during the push only.
 */
#ifndef CORVANE_FRAMES_H
#define CORVANE_FRAMES_H

namespace rtc {

/** A raw I420 video frame handed to IVideoFrameObserver. The planes belong to the engine. */
struct VideoFrame {
    int width = 0;              /**< pixels */
    int height = 0;             /**< pixels */
    int yStride = 0;            /**< bytes per row of the Y plane */
    int uStride = 0;            /**< bytes per row of the U plane */
    int vStride = 0;            /**< bytes per row of the V plane */
    void* yBuffer = nullptr;    /**< the Y plane */
    void* uBuffer = nullptr;    /**< the U plane */
    void* vBuffer = nullptr;    /**< the V plane */
    int rotation = 0;           /**< clockwise rotation to apply for display: 0, 90, 180 or 270 degrees */
    long long renderTimeMs = 0; /**< time stamp of the frame, ms */
};

/** A frame of 16-bit PCM audio handed to IAudioFrameObserver. The samples belong to the engine. */
struct AudioFrame {
    int type = 0;               /**< sample format; 0 is 16-bit PCM, the only one delivered */
    int samples = 0;            /**< samples per channel in this frame */
    int bytesPerSample = 2;     /**< bytes of one sample of one channel */
    int channels = 0;           /**< 1 mono, 2 stereo */
    int samplesPerSec = 0;      /**< sample rate, Hz */
    void* buffer = nullptr;     /**< interleaved samples: samples x channels x bytesPerSample bytes */
    long long renderTimeMs = 0; /**< time stamp of the frame, ms */
    int avsyncType = 0;         /**< audio and video synchronisation kind of the engine; 0 when unused */
};

/**
 * A frame of external video pushed with IRTCEngine::pushExternalVideoFrame. The buffer belongs to
 * the application and is read during the call only. A raw frame is I420: the Y plane of
 * stride x height bytes, then the U and V planes of a quarter of that each, with rows of half the
 * stride.
 */
struct ExternalVideoFrame {
    int type = 0;            /**< kind of buffer; 1 is raw data in memory */
    int format = 0;          /**< pixel format; 1 is I420 */
    void* buffer = nullptr;  /**< the frame's bytes */
    int stride = 0;          /**< pixels per row; the engines take it as the frame width */
    int height = 0;          /**< rows */
    int cropLeft = 0;        /**< pixels to drop at the left edge */
    int cropTop = 0;         /**< rows to drop at the top edge */
    int cropRight = 0;       /**< pixels to drop at the right edge */
    int cropBottom = 0;      /**< rows to drop at the bottom edge */
    int rotation = 0;        /**< clockwise rotation: 0, 90, 180 or 270 degrees */
    long long timestamp = 0; /**< time stamp of the frame, ms */
};

/**
 * A frame of external audio pushed with IRTCEngine::pushExternalAudioFrame; the layout of
 * AudioFrame. The samples belong to the application and are read during the call only.
 */
struct ExternalAudioFrame {
    int type = 0;               /**< sample format; 0 is 16-bit PCM */
    int samples = 0;            /**< samples per channel in this frame */
    int bytesPerSample = 2;     /**< bytes of one sample of one channel */
    int channels = 0;           /**< 1 mono, 2 stereo */
    int samplesPerSec = 0;      /**< sample rate, Hz */
    void* buffer = nullptr;     /**< interleaved samples: samples x channels x 2 bytes */
    long long renderTimeMs = 0; /**< time stamp of the frame, ms */
    int avsyncType = 0;         /**< audio and video synchronisation kind of the engine; 0 when unused */
};

/**
 * An encoded local video frame, handed to IVideoFrameObserver::onEncodedVideoFrame while
 * IRTCEngine::SetEncodeFrameCallback(true) is in force. The data belongs to the engine.
 */
struct EncodedVideoFrameInfo {
    int codecType = 2;                     /**< 2: H.264, the codec that every engine delivers */
    int frameType = 0;                     /**< 3 key frame, 4 delta frame, 0 unknown */
    int width = 0;                         /**< pixels */
    int height = 0;                        /**< pixels */
    const unsigned char* buffer = nullptr; /**< the encoded bytes */
    unsigned int length = 0;               /**< bytes at buffer */
    long long timestamp = 0;               /**< time stamp of the frame as the engine gives it, ms */
};

/**
 * Receives raw video frames; implemented by the application and registered with
 * IRTCEngine::registerVideoFrameObserver. Callbacks run on the engine's media threads, one at a
 * time. Returning true from a callback that receives a frame by reference lets the engine take
 * the frame back as the callback left it (sizes, strides, planes, rotation or time may change);
 * with false the changes are not taken back, and some engines drop the frame.
 */
class IVideoFrameObserver {
  public:
    virtual ~IVideoFrameObserver() {}
    /** Each captured local frame. */
    virtual bool onCaptureVideoFrame(VideoFrame& frame) = 0;
    /** A scaled local frame before local rendering; only some engines deliver it. */
    virtual bool onScaleRenderVideoFrame(VideoFrame& frame) = 0;
    /** Each frame of remote user `uid` before rendering. */
    virtual bool onRenderVideoFrame(unsigned int uid, VideoFrame& frame) = 0;
    /** Each local frame just before encoding. */
    virtual bool onPreEncodeVideoFrame(VideoFrame& frame) = 0;
    /** Each encoded local frame; the result is not used. */
    virtual bool onEncodedVideoFrame(EncodedVideoFrameInfo* info) = 0;
};

/**
 * Receives raw audio frames; implemented by the application and registered with
 * IRTCEngine::registerAudioFrameObserver. Callbacks run on the engine's media threads, one at a
 * time, and changes made to the samples in place reach the engine. Some engines take false as a
 * request to drop the frame; the others ignore the result.
 */
class IAudioFrameObserver {
  public:
    virtual ~IAudioFrameObserver() {}
    /** Each recorded local frame. Keep it short: it delays the recording. */
    virtual bool onRecordAudioFrame(AudioFrame& frame) = 0;
    /** Each frame of the mixed playback. */
    virtual bool onPlaybackAudioFrame(AudioFrame& frame) = 0;
    /** Each frame of the engine's third audio stage (recording and playback mixed). */
    virtual bool onMixedAudioFrame(AudioFrame& frame) = 0;
    /** Each frame of remote user `uid` before mixing. */
    virtual bool onUserAudioFrame(unsigned int uid, AudioFrame& frame) = 0;
    /** Each frame of remote user `uid` in room `channelId` before mixing; only some engines deliver it. */
    virtual bool onAudioFrameExtra(const char* channelId, unsigned int uid, AudioFrame& frame) = 0;
};

}  // namespace rtc

#endif /* CORVANE_FRAMES_H */
