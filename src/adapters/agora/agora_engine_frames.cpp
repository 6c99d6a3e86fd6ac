// Raw frames: what the vendor's frame observers hand over goes to the application's observers.
//
// The callbacks run on the vendor's media threads. Each builds the application's record on the
// stack (sizes, strides, plane and sample pointers, never the pixels or samples themselves) and
// calls the application under the observer mutex; a log line is built only for the frames that
// are logged.
#include <cstdint>
#include <mutex>

#include "adapters/agora/agora_rtc_engine.h"
#include "adapters/shared/frame_copy_back.h"
#include "adapters/shared/log_thinning.h"
#include "adapters/shared/recorded_audio_timing.h"
#include "common/log.h"
#include "diagnostics/telemetry/log_reporter.h"

namespace rtc {

namespace {

using corvane::adapters::EveryNth;

constexpr std::uint64_t kVideoLogEvery = 100;

// Process-wide counts of each kind of frame; the first frame of a kind and every 100th after it
// is logged.
EveryNth g_capturedFrames(kVideoLogEvery);
EveryNth g_preEncodeFrames(kVideoLogEvery);
EveryNth g_renderedFrames(kVideoLogEvery);
EveryNth g_encodedFrames(kVideoLogEvery);

int lowBits(std::uint64_t count) noexcept { return static_cast<int>(static_cast<std::uint32_t>(count)); }

rtc::VideoFrame toRecord(const agora::media::VideoFrame& frame) noexcept {
    return {.width = frame.width,
            .height = frame.height,
            .yStride = frame.yStride,
            .uStride = frame.uStride,
            .vStride = frame.vStride,
            .yBuffer = frame.yBuffer,
            .uBuffer = frame.uBuffer,
            .vBuffer = frame.vBuffer,
            .rotation = frame.rotation,
            .renderTimeMs = frame.renderTimeMs};
}

rtc::AudioFrame toRecord(const agora::media::AudioFrame& frame) noexcept {
    return {.type = frame.type,
            .samples = frame.samples,
            .bytesPerSample = frame.bytesPerSample,
            .channels = frame.channels,
            .samplesPerSec = frame.samplesPerSec,
            .buffer = frame.buffer,
            .renderTimeMs = frame.renderTimeMs,
            .avsyncType = frame.avsyncType};
}

// The application works on the vendor's frame in place: what it changes in the record reaches the
// vendor as well.
void copyBack(const rtc::AudioFrame& record, agora::media::AudioFrame& frame) noexcept {
    frame = {.type = record.type,
             .samples = record.samples,
             .bytesPerSample = record.bytesPerSample,
             .channels = record.channels,
             .samplesPerSec = record.samplesPerSec,
             .buffer = record.buffer,
             .renderTimeMs = record.renderTimeMs,
             .avsyncType = record.avsyncType};
}

template <typename Call>
bool throughRecord(agora::media::AudioFrame& frame, Call&& call) {
    rtc::AudioFrame record = toRecord(frame);
    const bool result = call(record);
    copyBack(record, frame);
    return result;
}

}  // namespace

template <typename Call>
bool AgoraRtcEngine::deliverVideoFrame(agora::media::VideoFrame& frame, Call&& call) {
    rtc::VideoFrame record = toRecord(frame);
    bool used = true;
    {
        std::lock_guard lock(m_videoFrameObserverMutex);
        if (m_videoFrameObserver == nullptr) {
            return true;
        }
        used = call(*m_videoFrameObserver, record);
    }
    if (used) {
        corvane::adapters::copyVideoFrameBack(record, frame);
    }
    return used;
}

template <typename Call>
bool AgoraRtcEngine::deliverAudioFrame(Call&& call) {
    std::lock_guard lock(m_audioFrameObserverMutex);
    return m_audioFrameObserver == nullptr || call(*m_audioFrameObserver);
}

bool AgoraRtcEngine::onCaptureVideoFrame(agora::media::VideoFrame& frame) {
    const EveryNth::Event counted = g_capturedFrames.count();
    if (counted.letThrough) {
        LOG_INFO << "capture width: " << frame.width << " height:" << frame.height
                 << ",count:" << counted.number;
    }
    return deliverVideoFrame(frame, [&](rtc::IVideoFrameObserver& observer, rtc::VideoFrame& record) {
        reporter().setVideoOutputCount(lowBits(g_capturedFrames.total()));
        return observer.onCaptureVideoFrame(record);
    });
}

bool AgoraRtcEngine::onPreEncodeVideoFrame(agora::media::VideoFrame& frame) {
    const EveryNth::Event counted = g_preEncodeFrames.count();
    if (counted.letThrough) {
        LOG_INFO << "nPreCaptureFrames width: " << frame.width << " height:" << frame.height
                 << ",count:" << counted.number;
    }
    return deliverVideoFrame(frame, [](rtc::IVideoFrameObserver& observer, rtc::VideoFrame& record) {
        return observer.onPreEncodeVideoFrame(record);
    });
}

bool AgoraRtcEngine::onRenderVideoFrame(unsigned int uid, agora::media::VideoFrame& frame) {
    const EveryNth::Event counted = g_renderedFrames.count();
    if (counted.letThrough) {
        LOG_INFO << "render uid:" << uid << ",w:" << frame.width << ",h:" << frame.height
                 << ", count:" << counted.number;
    }
    return deliverVideoFrame(frame, [uid](rtc::IVideoFrameObserver& observer, rtc::VideoFrame& record) {
        return observer.onRenderVideoFrame(uid, record);
    });
}

bool AgoraRtcEngine::getRotationApplied() {
    std::lock_guard lock(m_videoFrameObserverMutex);
    return m_rotationApplied;
}

unsigned int AgoraRtcEngine::getObservedFramePosition() {
    return POSITION_POST_CAPTURER | POSITION_PRE_RENDERER | POSITION_PRE_ENCODER;
}

bool AgoraRtcEngine::onVideoEncodedFrame(const uint8_t* imageBuffer, size_t length,
                                         const agora::media::EncodedVideoFrameInfo& info) {
    rtc::EncodedVideoFrameInfo described{.codecType = info.codecType,
                                         .frameType = info.frameType,
                                         .width = info.width,
                                         .height = info.height,
                                         .buffer = imageBuffer,
                                         .length = static_cast<unsigned int>(length),
                                         .timestamp = info.captureTimeMs};
    std::lock_guard lock(m_videoFrameObserverMutex);
    // In dual-stream mode the frames of the small stream are not the application's.
    const bool smallStream = m_dualStreamEnabled && (info.width != m_videoEncoderConfig.width ||
                                                     info.height != m_videoEncoderConfig.height);
    if (smallStream || !m_encodeFrameCallback || m_videoFrameObserver == nullptr) {
        return true;
    }
    const EveryNth::Event counted = g_encodedFrames.count();
    if (counted.letThrough) {
        LOG_INFO << "width:" << info.width << " height:" << info.height << ",count:" << counted.number;
    }
    m_videoFrameObserver->onEncodedVideoFrame(&described);
    return true;
}

bool AgoraRtcEngine::onRecordAudioFrame(agora::media::AudioFrame& frame) {
    std::lock_guard lock(m_audioFrameObserverMutex);
    if (m_audioFrameObserver == nullptr) {
        return true;
    }
    rtc::IAudioFrameObserver& observer = *m_audioFrameObserver;
    return corvane::adapters::RecordedAudioTiming::process().deliver(reporter(), [&] {
        return throughRecord(frame,
                             [&](rtc::AudioFrame& record) { return observer.onRecordAudioFrame(record); });
    });
}

bool AgoraRtcEngine::onPlaybackAudioFrame(agora::media::AudioFrame& frame) {
    return deliverAudioFrame([&](rtc::IAudioFrameObserver& observer) {
        return throughRecord(frame,
                             [&](rtc::AudioFrame& record) { return observer.onPlaybackAudioFrame(record); });
    });
}

bool AgoraRtcEngine::onMixedAudioFrame(agora::media::AudioFrame& frame) {
    return deliverAudioFrame([&](rtc::IAudioFrameObserver& observer) {
        return throughRecord(frame,
                             [&](rtc::AudioFrame& record) { return observer.onMixedAudioFrame(record); });
    });
}

bool AgoraRtcEngine::onPlaybackAudioFrameBeforeMixing(unsigned int uid, agora::media::AudioFrame& frame) {
    return deliverAudioFrame([&](rtc::IAudioFrameObserver& observer) {
        return throughRecord(frame,
                             [&](rtc::AudioFrame& record) { return observer.onUserAudioFrame(uid, record); });
    });
}

bool AgoraRtcEngine::onPlaybackAudioFrameBeforeMixingEx(const char* channelId, unsigned int uid,
                                                        agora::media::AudioFrame& frame) {
    return deliverAudioFrame([&](rtc::IAudioFrameObserver& observer) {
        return throughRecord(frame, [&](rtc::AudioFrame& record) {
            return observer.onAudioFrameExtra(channelId, uid, record);
        });
    });
}

}  // namespace rtc
