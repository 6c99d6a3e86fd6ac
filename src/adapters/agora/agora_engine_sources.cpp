// The application's frame observers, the encoded-frame switch, external audio and video sources,
// and the playback frame format and rotation settings.
#include <cstdint>
#include <mutex>

#include "adapters/agora/agora_rtc_engine.h"
#include "adapters/shared/log_thinning.h"
#include "common/log.h"

namespace rtc {

namespace {

constexpr std::uint64_t kPushLogEvery = 500;
// The process's pushed pictures; the first and every 500th after it is logged.
corvane::adapters::EveryNth g_pushedVideoFrames(kPushLogEvery);

agora::media::AudioFrame vendorFrame(const rtc::ExternalAudioFrame& frame) noexcept {
    return {.type = frame.type,
            .samples = frame.samples,
            .bytesPerSample = frame.bytesPerSample,
            .channels = frame.channels,
            .samplesPerSec = frame.samplesPerSec,
            .buffer = frame.buffer,
            .renderTimeMs = frame.renderTimeMs,
            .avsyncType = frame.avsyncType};
}

agora::media::ExternalVideoFrame vendorFrame(const rtc::ExternalVideoFrame& frame) noexcept {
    return {.type = frame.type,
            .format = frame.format,
            .buffer = frame.buffer,
            .stride = frame.stride,
            .height = frame.height,
            .cropLeft = frame.cropLeft,
            .cropTop = frame.cropTop,
            .cropRight = frame.cropRight,
            .cropBottom = frame.cropBottom,
            .rotation = frame.rotation,
            .timestamp = frame.timestamp};
}

}  // namespace

bool AgoraRtcEngine::registerAudioFrameObserver(rtc::IAudioFrameObserver* observer) {
    LOG_INFO << "observer obj: " << static_cast<const void*>(observer);
    std::lock_guard lock(m_audioFrameObserverMutex);
    m_audioFrameObserver = observer;
    return true;
}

bool AgoraRtcEngine::registerVideoFrameObserver(rtc::IVideoFrameObserver* observer) {
    LOG_INFO << "observer obj: " << static_cast<const void*>(observer);
    std::lock_guard lock(m_videoFrameObserverMutex);
    m_videoFrameObserver = observer;
    return true;
}

void AgoraRtcEngine::SetEncodeFrameCallback(bool callback) {
    LOG_INFO << "SetEncodeFrameCallback: " << callback;
    if (m_agoraEngine == nullptr) {
        LOG_WARN << "not init engine.";
        return;
    }
    std::lock_guard lock(m_videoFrameObserverMutex);
    m_encodeFrameCallback = callback;
}

bool AgoraRtcEngine::enableExternalVideoSource(bool enable) {
    if (!m_mediaEngine) {
        return false;
    }
    // Set before the vendor answers, and kept when it refuses: the camera stays under the
    // application's control either way.
    m_useExternalVideoSource = enable;
    const int result = m_mediaEngine->setExternalVideoSource(enable, false);
    LOG_INFO << "enabled: " << enable << ", ret:" << result;
    return result == 0;
}

bool AgoraRtcEngine::enableExternalAudioSource(bool enable, int sampleRate, int channels) {
    const int result =
        m_agoraEngine ? m_agoraEngine->setExternalAudioSource(enable, sampleRate, channels) : -1;
    LOG_INFO << "enabled: " << enable << ", sample r:" << sampleRate << ", channels:" << channels
             << ", ret:" << result;
    return result == 0;
}

int AgoraRtcEngine::pushExternalAudioFrame(rtc::ExternalAudioFrame* frame, int sourceId) {
    if (!m_mediaEngine || frame == nullptr) {
        return -1;
    }
    agora::media::AudioFrame pushed = vendorFrame(*frame);
    return m_mediaEngine->pushAudioFrame(&pushed, sourceId);
}

int AgoraRtcEngine::pushExternalAudioFrame(rtc::ExternalAudioFrame* frame) {
    if (!m_mediaEngine || frame == nullptr) {
        return -1;
    }
    agora::media::AudioFrame pushed = vendorFrame(*frame);
    return m_mediaEngine->pushAudioFrame(&pushed);
}

void AgoraRtcEngine::pushExternalVideoFrame(rtc::ExternalVideoFrame* frame) {
    if (!m_mediaEngine || frame == nullptr) {
        return;
    }
    if (g_pushedVideoFrames.next()) {
        LOG_INFO << "width:" << frame->stride << " height:" << frame->height
                 << " timestamp:" << frame->timestamp;
    }
    agora::media::ExternalVideoFrame vendor = vendorFrame(*frame);
    m_mediaEngine->pushVideoFrame(&vendor);
}

int AgoraRtcEngine::setPlaybackAudioFrameParameters(int sampleRate, int channel, int mode,
                                                    int samplesPerCall) {
    if (m_agoraEngine == nullptr) {
        return -1;
    }
    const int result =
        m_agoraEngine->setPlaybackAudioFrameParameters(sampleRate, channel, mode, samplesPerCall);
    LOG_INFO << "sampleRate=" << sampleRate << " channel=" << channel << " mode=" << mode << " samplesPerCall"
             << samplesPerCall;
    return result;
}

int AgoraRtcEngine::setRotationApplied(bool bRotation) {
    LOG_INFO << "bRotation = " << bRotation;
    std::lock_guard lock(m_videoFrameObserverMutex);
    m_rotationApplied = bRotation;
    return 0;
}

}  // namespace rtc
