// Video settings: the encoder's bitrate, frame rate and resolution, the camera's capture size,
// mirroring, and the dual stream.
//
// The encoded-frame observer reads the encoder size and the dual-stream switch on a vendor thread,
// so they change only under the video frame-observer mutex.
#include <array>
#include <mutex>
#include <string>

#include "adapters/agora/agora_rtc_engine.h"
#include "common/log.h"

namespace rtc {

namespace {

constexpr int kMirrored = 1;
constexpr int kNotMirrored = 2;
constexpr int kCapturePreferenceSize = 3;  // the camera captures the size given

struct FrameRateStep {
    unsigned upTo;
    int rate;
};

// The encoder's frame rates; a request takes the first step that holds it, and above the last step
// the last rate.
constexpr std::array<FrameRateStep, 7> kFrameRateLadder{{
    {.upTo = 1, .rate = 1},
    {.upTo = 7, .rate = 7},
    {.upTo = 10, .rate = 10},
    {.upTo = 15, .rate = 15},
    {.upTo = 24, .rate = 24},
    {.upTo = 30, .rate = 30},
    {.upTo = 60, .rate = 60},
}};

int ladderRate(unsigned fps) noexcept {
    for (const FrameRateStep& step : kFrameRateLadder) {
        if (fps <= step.upTo) {
            return step.rate;
        }
    }
    return kFrameRateLadder.back().rate;
}

}  // namespace

int AgoraRtcEngine::sendEncoderConfiguration() {
    agora::rtc::VideoEncoderConfiguration config;
    {
        std::lock_guard lock(m_videoFrameObserverMutex);
        config = m_videoEncoderConfig;
    }
    return m_agoraEngine ? m_agoraEngine->setVideoEncoderConfiguration(config) : -1;
}

void AgoraRtcEngine::setVideoBitrate(int videoBitrate) {
    {
        std::lock_guard lock(m_videoFrameObserverMutex);
        m_videoEncoderConfig.bitrate = videoBitrate;
    }
    const int result = sendEncoderConfiguration();
    LOG_INFO << "videoBitrate=" << videoBitrate << ", ret=" << result;
    m_videoBitrate = videoBitrate;
}

void AgoraRtcEngine::setVideoFps(unsigned int videoFps) {
    const int rate = ladderRate(videoFps);
    {
        std::lock_guard lock(m_videoFrameObserverMutex);
        if (m_videoEncoderConfig.frameRate == rate) {
            return;
        }
        m_videoEncoderConfig.frameRate = rate;
    }
    const int result = sendEncoderConfiguration();
    // The custom profile carries the rate that was asked for, not the ladder's, as a signed number.
    setVendorParameter(
        ("{\"rtc.video.custom_profile\":{\"frameRate\":" + std::to_string(static_cast<int>(videoFps)) + "}}")
            .c_str());
    LOG_INFO << "frameRate: " << rate << ", ret=" << result;
    m_videoFps = rate;
}

void AgoraRtcEngine::setVideoResolution(RTC_VIDEO_RESOLUTION videoResolution) {
    int width = 0;
    int height = 0;
    if (!getVideoResolution(videoResolution, width, height)) {
        return;
    }
    {
        std::lock_guard lock(m_videoFrameObserverMutex);
        m_videoEncoderConfig.width = width;
        m_videoEncoderConfig.height = height;
    }
    const int result = sendEncoderConfiguration();
    LOG_INFO << "set resolution: " << width << "x" << height << ", ret=" << result;
}

int AgoraRtcEngine::setVideoResolution(int width, int height) {
    if (m_agoraEngine == nullptr) {
        return -1;
    }
    {
        std::lock_guard lock(m_videoFrameObserverMutex);
        m_videoEncoderConfig.width = width;
        m_videoEncoderConfig.height = height;
    }
    const int result = sendEncoderConfiguration();
    LOG_INFO << "new w:" << width << ", h:" << height << ",ret:" << result;
    return result;
}

void AgoraRtcEngine::setCaptureResolution(int width, int height) {
    if (m_agoraEngine == nullptr) {
        return;
    }
    agora::rtc::CameraCapturerConfiguration& config = m_cameraCaptureConfig;
    if (config.captureWidth == width && config.captureHeight == height) {
        LOG_INFO << "captureResolution:"
                 << ", w: " << width << ", h: " << height << ", width: " << config.captureWidth
                 << ", height: " << config.captureHeight;
        return;
    }
    config.captureWidth = width;
    config.captureHeight = height;
    config.preference = kCapturePreferenceSize;
    // The camera takes a new size only while stopped; a camera that is off, or replaced by an
    // external source, stays as it is.
    const bool restart = m_localVideoEnabled && !m_useExternalVideoSource;
    if (restart) {
        m_agoraEngine->enableLocalVideo(false);
    }
    const int result = m_agoraEngine->setCameraCapturerConfiguration(config);
    if (restart) {
        m_agoraEngine->enableLocalVideo(true);
    }
    LOG_INFO << "set capture resolution: " << width << "x" << height << ", ret=" << result;
}

void AgoraRtcEngine::setMirror(bool isMirror) {
    m_mirror = isMirror;
    const int result =
        m_agoraEngine ? m_agoraEngine->setLocalVideoMirrorMode(isMirror ? kMirrored : kNotMirrored) : -1;
    LOG_INFO << "mirror: " << isMirror << ", ret:" << result;
}

void AgoraRtcEngine::setRemoteMirror(unsigned int /*userID*/, bool isMirror) {
    m_mirror = isMirror;
    LOG_INFO << "mirror: " << isMirror << ", ret:" << 0;
}

void AgoraRtcEngine::setDualStreamParameter(int width, int height, int bitrate, int framerate) {
    setVendorParameter(("{\"che.video.lowBitRateStreamParameter\": {\"width\":" + std::to_string(width) +
                        ",\"height\":" + std::to_string(height) + ",\"frameRate\":" +
                        std::to_string(framerate) + ",\"bitRate\":" + std::to_string(bitrate) + "}}")
                           .c_str());
}

int AgoraRtcEngine::enableDualStreamMode(bool enabled) {
    LOG_INFO << "enabled: " << enabled;
    if (m_agoraEngine == nullptr) {
        return -1;
    }
    {
        std::lock_guard lock(m_videoFrameObserverMutex);
        m_dualStreamEnabled = enabled;
    }
    return m_agoraEngine->enableDualStreamMode(enabled);
}

}  // namespace rtc
