// rtc::TTTEngine as the vendor's frame observer: every raw frame goes to the application's video
// or audio observer, counted and timed on the way.
//
// The callbacks run on the vendor's media threads. Each builds the application's record on the
// stack (sizes, strides, plane and sample pointers, never the pixels or samples) and calls the
// application under its observer mutex; a log line is built only for a frame that is logged.
#include <atomic>
#include <cstdint>
#include <mutex>

#include "adapters/shared/code_map.h"
#include "adapters/shared/frame_copy_back.h"
#include "adapters/shared/log_thinning.h"
#include "adapters/shared/recorded_audio_timing.h"
#include "adapters/ttt/ttt_engine.h"
#include "common/log.h"
#include "diagnostics/telemetry/log_reporter.h"
#include "platform/platform.h"

namespace rtc {
namespace {

using corvane::adapters::CodeRange;
using corvane::adapters::EveryNth;

constexpr std::uint64_t kFramesPerLine = 100;
constexpr std::int64_t kSlowPlaybackMs = 10;
constexpr int kH264 = 2;
constexpr int kUnknownFrameType = 0;
constexpr int kBytesPerSample = 2;

// The vendor's kinds of encoded frame as the application numbers them: key frames 3, deltas 4.
constexpr CodeRange kEncodedFrameTypes[] = {
    {.low = TTTRtc::ENCODED_FRAME_KEY, .high = TTTRtc::ENCODED_FRAME_IDR, .code = 3},
    {.low = TTTRtc::ENCODED_FRAME_DELTA, .high = TTTRtc::ENCODED_FRAME_DELTA, .code = 4},
};

// Process-wide counts of the frames of each kind, shared by every adapter object.
EveryNth g_capturedFrames(kFramesPerLine);
EveryNth g_scaledFrames(kFramesPerLine);
EveryNth g_renderedFrames(kFramesPerLine);
EveryNth g_playbackFrames(kFramesPerLine);
std::atomic<std::uint64_t> g_encodedFrames{0};

int lowBits(std::uint64_t count) noexcept { return static_cast<int>(static_cast<std::uint32_t>(count)); }

unsigned applicationUid(TTTRtc::UserId uid) noexcept { return static_cast<unsigned>(uid); }

// The rotation stays 0: the vendor's word is for its own renderer.
rtc::VideoFrame toRecord(const TTTRtc::VideoFrame& frame) noexcept {
    return {.width = frame.width,
            .height = frame.height,
            .yStride = frame.yStride,
            .uStride = frame.uStride,
            .vStride = frame.vStride,
            .yBuffer = frame.yBuffer,
            .uBuffer = frame.uBuffer,
            .vBuffer = frame.vBuffer,
            .rotation = 0,
            .renderTimeMs = frame.renderTimeMs};
}

rtc::AudioFrame toRecord(const TTTRtc::AudioFrame& frame) noexcept {
    return {.type = 0,
            .samples = frame.samples,
            .bytesPerSample = kBytesPerSample,
            .channels = frame.channels,
            .samplesPerSec = frame.samplesPerSec,
            .buffer = frame.buffer,
            .renderTimeMs = frame.renderTimeMs,
            .avsyncType = 0};
}

// The tick difference as the vendor's counters read it: a wrap during the call gives a negative time.
std::int64_t elapsedMs(std::uint32_t before, std::uint32_t after) noexcept {
    return static_cast<std::int64_t>(after) - static_cast<std::int64_t>(before);
}

}  // namespace

template <typename Call>
void TTTEngine::deliverVideoFrame(TTTRtc::VideoFrame& frame, Call&& call) {
    rtc::VideoFrame record = toRecord(frame);
    std::lock_guard lock(m_videoFrameObserverMutex);
    if (m_videoFrameObserver != nullptr && call(*m_videoFrameObserver, record)) {
        corvane::adapters::copyVideoFrameBack(record, frame);
    }
}

void TTTEngine::onCaptureVideoFrame(TTTRtc::VideoFrame& frame) {
    const EveryNth::Event counted = g_capturedFrames.count();
    if (counted.letThrough) {
        LOG_INFO << "capture width:" << frame.width << " height:" << frame.height
                 << ",count:" << counted.number;
    }
    reporter().setVideoOutputCount(lowBits(counted.number));
    deliverVideoFrame(frame, [](rtc::IVideoFrameObserver& observer, rtc::VideoFrame& record) {
        return observer.onCaptureVideoFrame(record);
    });
}

void TTTEngine::onScaleRenderVideoFrame(TTTRtc::VideoFrame& frame) {
    const EveryNth::Event counted = g_scaledFrames.count();
    if (counted.letThrough) {
        LOG_INFO << "ScaleRender width:" << frame.width << " height:" << frame.height
                 << ",count:" << counted.number;
    }
    deliverVideoFrame(frame, [](rtc::IVideoFrameObserver& observer, rtc::VideoFrame& record) {
        return observer.onScaleRenderVideoFrame(record);
    });
}

void TTTEngine::onPreEncodeVideoFrame(TTTRtc::VideoFrame& frame) {
    deliverVideoFrame(frame, [](rtc::IVideoFrameObserver& observer, rtc::VideoFrame& record) {
        return observer.onPreEncodeVideoFrame(record);
    });
}

void TTTEngine::onRenderVideoFrame(TTTRtc::UserId uid, TTTRtc::VideoFrame& frame) {
    const EveryNth::Event counted = g_renderedFrames.count();
    if (counted.letThrough) {
        LOG_INFO << "render uid:" << uid << ",w:" << frame.width << ",h:" << frame.height
                 << ", count:" << counted.number;
    }
    deliverVideoFrame(frame, [uid](rtc::IVideoFrameObserver& observer, rtc::VideoFrame& record) {
        return observer.onRenderVideoFrame(applicationUid(uid), record);
    });
    dumpRemoteVideo(uid, frame);
}

void TTTEngine::onEncodeVideoFrame(const TTTRtc::EncodedVideoFrame& frame) {
    // The vendor's encoded frame tells its kind and size, not its bytes.
    rtc::EncodedVideoFrameInfo info{
        .codecType = kH264,
        .frameType = corvane::adapters::mapCode(kEncodedFrameTypes, frame.frameType, kUnknownFrameType),
        .width = frame.width,
        .height = frame.height};
    std::lock_guard lock(m_videoFrameObserverMutex);
    if (m_videoFrameObserver == nullptr) {
        return;
    }
    LOG_INFO << "thread ID " << corvane::platform::currentThreadId() << "width:" << info.width
             << " height:" << info.height << ",count:" << g_encodedFrames.fetch_add(1)
             << ",frameType:" << info.frameType;
    m_videoFrameObserver->onEncodedVideoFrame(&info);
}

void TTTEngine::onLocalCaptureMixed(TTTRtc::AudioFrame& frame) {
    std::lock_guard lock(m_audioFrameObserverMutex);
    if (m_audioFrameObserver == nullptr) {
        return;
    }
    rtc::AudioFrame record = toRecord(frame);
    rtc::IAudioFrameObserver& observer = *m_audioFrameObserver;
    corvane::adapters::RecordedAudioTiming::process().deliver(
        reporter(), [&] { return observer.onRecordAudioFrame(record); });
    dumpLocalMix(frame);
}

void TTTEngine::onPlaybackMixedAudioFrame(TTTRtc::AudioFrame& frame) {
    std::lock_guard lock(m_audioFrameObserverMutex);
    if (m_audioFrameObserver == nullptr) {
        return;
    }
    rtc::AudioFrame record = toRecord(frame);
    const EveryNth::Event counted = g_playbackFrames.count();
    if (counted.letThrough) {
        LOG_INFO << "onPlaybackAudioFrame counts " << counted.number;
    }
    const std::uint32_t before = getTickCount();
    m_audioFrameObserver->onPlaybackAudioFrame(record);
    if (const std::int64_t elapsed = elapsedMs(before, getTickCount()); elapsed > kSlowPlaybackMs) {
        LOG_INFO << "onPlaybackAudioFrame process use Time:" << elapsed;
    }
}

void TTTEngine::onPlaybackAudioFrame(TTTRtc::AudioFrame& frame) {
    std::lock_guard lock(m_audioFrameObserverMutex);
    if (m_audioFrameObserver != nullptr) {
        rtc::AudioFrame record = toRecord(frame);
        m_audioFrameObserver->onPlaybackAudioFrame(record);
    }
}

void TTTEngine::onMixedAudioFrame(TTTRtc::AudioFrame& frame) {
    std::lock_guard lock(m_audioFrameObserverMutex);
    if (m_audioFrameObserver != nullptr) {
        rtc::AudioFrame record = toRecord(frame);
        m_audioFrameObserver->onMixedAudioFrame(record);
    }
}

void TTTEngine::onPlaybackAudioFrameBeforeMixing(TTTRtc::UserId uid, TTTRtc::AudioFrame& frame) {
    std::lock_guard lock(m_audioFrameObserverMutex);
    if (m_audioFrameObserver == nullptr) {
        return;
    }
    rtc::AudioFrame record = toRecord(frame);
    m_audioFrameObserver->onUserAudioFrame(applicationUid(uid), record);
    dumpRemoteAudio(uid, frame);
}

}  // namespace rtc
