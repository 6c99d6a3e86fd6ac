// rtc::TTTEngine: views, render modes and preview, the video and audio encoder settings, the
// recorded-audio format, the remote volume and the last-mile probe. Each video setting changes the
// one encoder configuration and sends it whole.
#include <cstring>

#include "adapters/shared/recorded_frame_size.h"
#include "adapters/ttt/ttt_engine.h"
#include "common/log.h"

namespace rtc {
namespace {

constexpr int kNoEngine = -1;
constexpr int kLocalRenderMode = 1;
constexpr int kRemoteRenderMode = 2;
constexpr int kMirrored = 1;
constexpr int kNotMirrored = 2;
constexpr int kPreviewDefault = 0;
constexpr int kRecordedFrameMode = 0;

TTTRtc::VideoCanvas remoteCanvas(unsigned uid, WindowIdType view, const char* channelId) {
    TTTRtc::VideoCanvas canvas{
        .view = view, .renderMode = kRemoteRenderMode, .uid = static_cast<TTTRtc::UserId>(uid)};
    if (channelId != nullptr) {
        // The vendor's record holds 128 characters and the terminating zero.
        std::strncpy(canvas.channelId, channelId, sizeof(canvas.channelId) - 1);
    }
    return canvas;
}

}  // namespace

void TTTEngine::setRemoteVolume(unsigned int uid, int volume, const char* /*channelId*/) {
    if (m_rtcEngine != nullptr) {
        m_rtcEngine->adjustUserPlaybackSignalVolume(static_cast<TTTRtc::UserId>(uid), volume);
    }
}

void TTTEngine::setupLocalVideo(WindowIdType view) {
    LOG_INFO;
    if (m_rtcEngine == nullptr) {
        return;
    }
    m_localCanvas.uid = 0;
    m_localCanvas.renderMode = kLocalRenderMode;
    m_localCanvas.view = view;
    m_rtcEngine->setupLocalVideo(m_localCanvas);
}

void TTTEngine::setLocalRenderMode(RTC_VIDEO_RENDER_MODE mode) {
    LOG_INFO;
    if (m_rtcEngine != nullptr) {
        m_rtcEngine->setLocalRenderMode(static_cast<int>(mode));
    }
}

void TTTEngine::setupRemoteVideo(unsigned int uid, WindowIdType view, const char* channelId) {
    LOG_INFO;
    if (m_rtcEngine != nullptr) {
        m_rtcEngine->setupRemoteVideo(remoteCanvas(uid, view, channelId));
    }
}

void TTTEngine::setRemoteRenderMode(unsigned int uid, RTC_VIDEO_RENDER_MODE mode) {
    LOG_INFO;
    if (m_rtcEngine != nullptr) {
        m_rtcEngine->setRemoteRenderMode(static_cast<TTTRtc::UserId>(uid), static_cast<int>(mode));
    }
}

void TTTEngine::startPreview() {
    LOG_INFO;
    if (m_rtcEngine != nullptr) {
        m_rtcEngine->startPreview(kPreviewDefault);
    }
}

void TTTEngine::stopPreview() {
    LOG_INFO;
    if (m_rtcEngine != nullptr) {
        m_rtcEngine->stopPreview(kPreviewDefault);
    }
}

void TTTEngine::setVideoBitrate(int videoBitrate) {
    if (m_rtcEngine == nullptr || videoBitrate == m_encoderConfig.bitrate) {
        return;
    }
    m_encoderConfig.bitrate = videoBitrate;
    const int result = m_rtcEngine->setVideoEncoderConfiguration(&m_encoderConfig);
    LOG_INFO << "videoBitrate=" << videoBitrate << ", ret=" << result;
}

void TTTEngine::setVideoFps(unsigned int videoFps) {
    const auto frameRate = static_cast<int>(videoFps);
    if (m_rtcEngine == nullptr || frameRate == m_encoderConfig.frameRate) {
        return;
    }
    m_encoderConfig.frameRate = frameRate;
    const int result = m_rtcEngine->setVideoEncoderConfiguration(&m_encoderConfig);
    LOG_INFO << "frameRate: " << frameRate << ", ret=" << result;
}

void TTTEngine::setVideoResolution(RTC_VIDEO_RESOLUTION videoResolution) {
    if (m_rtcEngine == nullptr) {
        return;
    }
    int width = 0;
    int height = 0;
    const bool found = getVideoResolution(videoResolution, width, height);
    if (found && (width != m_encoderConfig.width || height != m_encoderConfig.height)) {
        m_encoderConfig.width = width;
        m_encoderConfig.height = height;
        const int result = m_rtcEngine->setVideoEncoderConfiguration(&m_encoderConfig);
        LOG_INFO << "set resolution: " << width << "x" << height << ", ret=" << result;
        return;
    }
    LOG_INFO << "videoResolution:" << static_cast<int>(videoResolution) << ", getReso: " << found
             << ", w: " << width << ", h: " << height << ", width: " << m_encoderConfig.width
             << ", height: " << m_encoderConfig.height;
}

int TTTEngine::setVideoResolution(int width, int height) {
    if (m_rtcEngine == nullptr) {
        return kNoEngine;
    }
    int result = 0;
    if (width != m_encoderConfig.width || height != m_encoderConfig.height) {
        m_encoderConfig.width = width;
        m_encoderConfig.height = height;
        result = m_rtcEngine->setVideoEncoderConfiguration(&m_encoderConfig);
    }
    LOG_INFO << "new w:" << width << ", h:" << height << ",ret:" << result;
    return result;
}

int TTTEngine::setAudioEncoderConfiguration(int audioBitrate, int processMode) {
    LOG_INFO << "audioBitrate=" << audioBitrate << ", processmode=" << processMode;
    // 0 when there is no vendor to ask.
    return m_rtcEngine != nullptr ? m_rtcEngine->setAudioEncoderConfiguration(audioBitrate, processMode) : 0;
}

void TTTEngine::setMirror(bool isMirror) {
    if (m_rtcEngine == nullptr) {
        return;
    }
    const int result = m_rtcEngine->setLocalVideoMirrorMode(isMirror ? kMirrored : kNotMirrored);
    LOG_INFO << "mirror: " << isMirror << ", ret:" << result;
}

void TTTEngine::setAudioRecordedParam(unsigned int sampleRate, unsigned int nChannel, int nIntervalTime) {
    if (m_rtcEngine == nullptr) {
        return;
    }
    const unsigned samples = corvane::adapters::recordedSamplesPerCall(sampleRate, nChannel, nIntervalTime);
    const int result = m_rtcEngine->setRecordingAudioFrameParameters(
        static_cast<int>(sampleRate), static_cast<int>(nChannel), kRecordedFrameMode,
        static_cast<int>(samples));
    LOG_INFO << "sample:" << sampleRate << ", channel:" << nChannel << ",samplePerCall:" << samples
             << "ret: " << result;
}

int TTTEngine::enableLastmileTest() {
    return m_rtcEngine != nullptr ? m_rtcEngine->enableLastmileTest() : kNoEngine;
}

int TTTEngine::disableLastmileTest() {
    return m_rtcEngine != nullptr ? m_rtcEngine->disableLastmileTest() : kNoEngine;
}

}  // namespace rtc
