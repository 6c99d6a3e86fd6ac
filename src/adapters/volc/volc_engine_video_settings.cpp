// rtc::VolcRtcEngine: the camera encoder and its one application point, capture, mirroring, the
// external video source and the application's frame observers.
#include <array>

#include "adapters/volc/volc_rtc_engine.h"
#include "common/log.h"

namespace rtc {
namespace {

constexpr int kNotServed = -1;
constexpr int kMirrorOn = 3;
constexpr int kMirrorOff = 0;
constexpr int kCaptureBySize = 1;
constexpr int kCaptureFps = 15;
// The vendor's answer to a pushed frame that it drops while it is busy; not worth a line.
constexpr int kPushBusy = -202;
constexpr int kStreamCount = 2;
constexpr const char* kNotSupported = "not support this function in volc wrapper";

// Multiplied in 64 bits, so that large sizes cannot overflow an int.
long long area(const bytertc::VideoEncoderConfig& config) {
    return static_cast<long long>(config.width) * config.height;
}

// The two streams, largest first; a small stream of the main one's size becomes half of it.
std::array<bytertc::VideoEncoderConfig, kStreamCount> streamConfigs(const bytertc::VideoEncoderConfig& main,
                                                                    const bytertc::VideoEncoderConfig& dual) {
    // The application may make its second stream the larger one. With a main stream of 640x360
    // (230400 pixels) and a second of 1280x720 (921600), the second goes first.
    if (area(dual) > area(main)) {
        return {dual, main};
    }
    if (area(dual) < area(main)) {
        return {main, dual};
    }
    // Only the area was compared, so 640x360 and 360x640 also end here. The half keeps the main
    // stream's other settings, and those of the second stream are not used: 640x360 gives 640x360
    // and 320x180.
    bytertc::VideoEncoderConfig half = main;
    half.width = main.width / 2;
    half.height = main.height / 2;
    return {main, half};
}

}  // namespace

// A value that getVideoResolution does not know leaves the present size as it is, without an error
// to the caller.
void VolcRtcEngine::setVideoResolution(RTC_VIDEO_RESOLUTION videoResolution) {
    LOG_INFO << "videoResolution: " << static_cast<int>(videoResolution);
    int width = 0;
    int height = 0;
    if (!getVideoResolution(videoResolution, width, height)) {
        return;
    }
    setVideoResolution(width, height);
}

// The size is stored before the engine is tested. Without an engine the answer is -1, yet the size
// is kept and goes out with the next setter that finds an engine, since each of them sends the
// whole configuration.
int VolcRtcEngine::setVideoResolution(int width, int height) {
    LOG_INFO << "width: " << width << ", height: " << height;
    m_videoEncoderConfig.width = width;
    m_videoEncoderConfig.height = height;
    if (m_rtcVideoEngine == nullptr) {
        return kNotServed;
    }
    return setVideoEncoderConfigInternal();
}

void VolcRtcEngine::setVideoBitrate(int videoBitrate) {
    LOG_INFO << "videoBitrate: " << videoBitrate;
    m_videoEncoderConfig.max_bitrate = videoBitrate;
    // A second copy of the bit rate, read by onLocalStreamStats as the telemetry target.
    m_videoBitrate = videoBitrate;
    if (m_rtcVideoEngine != nullptr) {
        setVideoEncoderConfigInternal();
    }
}

// Works like setVideoBitrate: stored in the configuration and as the telemetry target, then sent
// if there is an engine.
void VolcRtcEngine::setVideoFps(unsigned int videoFps) {
    LOG_INFO << "videoFps: " << videoFps;
    m_videoEncoderConfig.frame_rate = static_cast<int>(videoFps);
    m_videoFps = static_cast<int>(videoFps);
    if (m_rtcVideoEngine != nullptr) {
        setVideoEncoderConfigInternal();
    }
}

// Unlike the setters of the main stream, this one keeps nothing when there is no engine, so it has
// to be called again once one exists.
void VolcRtcEngine::setDualStreamParameter(int width, int height, int bitrate, int framerate) {
    if (m_rtcVideoEngine == nullptr) {
        return;
    }
    LOG_INFO << "width: " << width << ", height: " << height << ", bitrate: " << bitrate
             << ", framerate: " << framerate;
    m_videoDualEncoderConfig.width = width;
    m_videoDualEncoderConfig.height = height;
    m_videoDualEncoderConfig.frame_rate = framerate;
    m_videoDualEncoderConfig.max_bitrate = bitrate;
    // None of the setters here takes this back, so from now on a change of the main stream's size,
    // bit rate or frame rate sends both streams again.
    m_dualEncoderConfigured = true;
    setVideoEncoderConfigInternal();
}

// Switches only the vendor's simulcast mode; the sizes and rates of the two streams come from
// setDualStreamParameter.
int VolcRtcEngine::enableDualStreamMode(bool enabled) {
    LOG_INFO << "enabled: " << enabled;
    if (m_rtcVideoEngine == nullptr) {
        return kNotServed;
    }
    return m_rtcVideoEngine->enableSimulcastMode(enabled);
}

// The camera's frame rate is fixed at 15 here, whatever setVideoFps asked of the encoder. Without
// an engine the size is not remembered.
void VolcRtcEngine::setCaptureResolution(int width, int height) {
    LOG_INFO << "width: " << width << ", height: " << height;
    if (m_rtcVideoEngine == nullptr) {
        return;
    }
    m_cameraCaptureConfig.capture_preference = kCaptureBySize;
    m_cameraCaptureConfig.width = width;
    m_cameraCaptureConfig.height = height;
    m_cameraCaptureConfig.frame_rate = kCaptureFps;
    m_rtcVideoEngine->setVideoCaptureConfig(m_cameraCaptureConfig);
}

void VolcRtcEngine::setMirror(bool isMirror) {
    LOG_INFO << "isMirror: " << isMirror;
    if (m_rtcVideoEngine != nullptr) {
        m_rtcVideoEngine->setLocalVideoMirrorType(isMirror ? kMirrorOn : kMirrorOff);
    }
}

void VolcRtcEngine::setRemoteMirror(unsigned int /*userID*/, bool /*isMirror*/) { LOG_WARN << kNotSupported; }

// Changes the source of the main stream only. True means that an engine was there to be told; the
// vendor's own result is not looked at.
bool VolcRtcEngine::enableExternalVideoSource(bool enable) {
    LOG_INFO << "enable: " << enable;
    if (m_rtcVideoEngine == nullptr) {
        return false;
    }
    m_rtcVideoEngine->setVideoSourceType(bytertc::kStreamIndexMain, enable
                                                                        ? bytertc::kVideoSourceTypeExternal
                                                                        : bytertc::kVideoSourceTypeInternal);
    return true;
}

// The frame is converted before the engine is tested, so an unusable frame is logged even without
// an engine. The vendor's frame is held by vendorFrame until this method returns.
void VolcRtcEngine::pushExternalVideoFrame(ExternalVideoFrame* frame) {
    const VolcPtr<bytertc::IVideoFrame> vendorFrame = buildExternalVideoFrame(frame);
    if (vendorFrame == nullptr) {
        LOG_INFO << "video fmt is not support";
        return;
    }
    if (m_rtcVideoEngine == nullptr) {
        return;
    }
    const int result = m_rtcVideoEngine->pushExternalVideoFrame(vendorFrame.get());
    // The method returns nothing, so this line is the only trace of a failed push.
    if (result < 0 && result != kPushBusy) {
        LOG_WARN << "push video frame failed! bRet:" << result;
    }
}

bool VolcRtcEngine::enableExternalAudioSource(bool /*enable*/, int /*sampleRate*/, int /*channels*/) {
    LOG_WARN << kNotSupported;
    return false;
}

int VolcRtcEngine::pushExternalAudioFrame(ExternalAudioFrame* /*frame*/, int /*sourceId*/) {
    LOG_WARN << kNotSupported;
    return kNotServed;
}

int VolcRtcEngine::pushExternalAudioFrame(ExternalAudioFrame* /*frame*/) {
    LOG_WARN << kNotSupported;
    return kNotServed;
}

bool VolcRtcEngine::registerAudioFrameObserver(rtc::IAudioFrameObserver* observer) {
    LOG_INFO << "observer: " << static_cast<const void*>(observer);
    std::lock_guard lock(m_audioFrameObserverMutex);
    m_audioFrameObserver = observer;
    return true;
}

// Null takes the observer off, since forwardEncodedVideoFrame tests for it. Registering alone
// brings no encoded frames: SetEncodeFrameCallback must also make this object the vendor's
// observer.
bool VolcRtcEngine::registerVideoFrameObserver(rtc::IVideoFrameObserver* observer) {
    LOG_INFO << "observer: " << static_cast<const void*>(observer);
    std::lock_guard lock(m_videoFrameObserverMutex);
    m_videoFrameObserver = observer;
    return true;
}

void VolcRtcEngine::SetEncodeFrameCallback(bool callback) {
    if (m_rtcVideoEngine == nullptr) {
        return;
    }
    LOG_INFO << "callback: " << callback;
    m_encodeFrameCallback = callback;
    // The vendor gets this object itself as its observer, and null takes it off again. Its frames
    // arrive in onLocalEncodedVideoFrame.
    m_rtcVideoEngine->registerLocalEncodedVideoFrameObserver(callback ? this : nullptr);
}

// The mode is logged and otherwise unused. The format is checked before the engine, so a bad rate
// is reported even when there is none.
int VolcRtcEngine::setPlaybackAudioFrameParameters(int sampleRate, int channel, int mode,
                                                   int samplesPerCall) {
    LOG_INFO << "sampleRate=" << sampleRate << " channel=" << channel << " mode=" << mode
             << " samplesPerCall=" << samplesPerCall;
    const bytertc::AudioFormat format = makeAudioFormat(sampleRate, channel, samplesPerCall);
    // makeAudioFormat leaves -1 where nothing matched: 44100 passes and 22050 is refused. The
    // channel argument has to be 1 or 2.
    if (format.sample_rate == kNotServed) {
        LOG_WARN << "invailed sampleRate: " << sampleRate;
        return kNotServed;
    }
    if (format.channel == kNotServed) {
        LOG_WARN << "invailed channel: " << channel;
        return kNotServed;
    }
    if (m_rtcVideoEngine == nullptr) {
        return kNotServed;
    }
    // Registered before the processing is switched on, so that the first playback audio already
    // has a receiver.
    m_rtcVideoEngine->registerAudioProcessor(this);
    const int result = m_rtcVideoEngine->enableAudioProcessor(bytertc::kAudioFrameSourcePlayback, format);
    LOG_INFO << "sampleRate=" << sampleRate << " ret = " << result;
    return result;
}

// Answers 0 although nothing is applied, as setAudioEncoderConfiguration does, while
// setAVSyncSource answers -1. Only the log shows that the call had no effect.
int VolcRtcEngine::setRotationApplied(bool bRotation) {
    LOG_INFO << "bRotation = " << bRotation;
    LOG_WARN << kNotSupported;
    return 0;
}

int VolcRtcEngine::setAudioEncoderConfiguration(int audioBitrate, int processMode) {
    LOG_INFO << "audioBitrate=" << audioBitrate << ", processmode=" << processMode;
    LOG_WARN << kNotSupported;
    return 0;
}

int VolcRtcEngine::setAVSyncSource(unsigned int /*userId*/) {
    LOG_WARN << kNotSupported;
    return kNotServed;
}

// Uses the engine without a test, so each caller must have made sure that there is one. Until
// setDualStreamParameter has been called only the main stream is sent, afterwards both in one
// call.
int VolcRtcEngine::setVideoEncoderConfigInternal() {
    if (!m_dualEncoderConfigured) {
        const int result =
            m_rtcVideoEngine->setVideoEncoderConfig(bytertc::kStreamIndexMain, m_videoEncoderConfig);
        LOG_INFO << "ret:" << result << " video " << describeEncoderConfig(m_videoEncoderConfig);
        return result;
    }
    const auto configs = streamConfigs(m_videoEncoderConfig, m_videoDualEncoderConfig);
    const int result = m_rtcVideoEngine->setVideoEncoderConfig(configs.data(), kStreamCount);
    // The line shows the two stored configurations, not the pair that was sent: after a swap or a
    // halving by streamConfigs they differ.
    LOG_INFO << "ret:" << result << " m_videoEncoderConfig " << describeEncoderConfig(m_videoEncoderConfig)
             << " m_videoDualEncoderConfig " << describeEncoderConfig(m_videoDualEncoderConfig);
    return result;
}

}  // namespace rtc
