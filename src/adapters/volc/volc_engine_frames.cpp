// Frames: the captured camera pictures before encoding, and the recorded, played and remote users'
// audio, handed to the application's observers; the captured pictures and the recorded audio also
// go into the relay engine while it is in its room.
//
// The callbacks run on the vendor's media threads. The application's records are built on the
// stack and point at the vendor's pixels and samples; only a picture with padded rows is packed
// into the reused scratch buffer, and the mixed recording is the one audio copy.
#include <cstddef>
#include <cstdint>
#include <limits>
#include <mutex>
#include <new>

#include <libyuv/planar_functions.h>

#include "adapters/shared/log_thinning.h"
#include "adapters/shared/recorded_audio_timing.h"
#include "adapters/volc/volc_common.h"
#include "adapters/volc/volc_rtc_engine.h"
#include "adapters/volc/volc_rtc_video_multi.h"
#include "common/log.h"

namespace rtc {

namespace {

using corvane::adapters::EveryNth;
using corvane::adapters::RecordedAudioTiming;

constexpr std::uint64_t kVideoLogEvery = 100;
constexpr int kPlaneCount = 3;
constexpr int kSampleBytes = 2;
constexpr std::int64_t kMicrosPerMilli = 1000;
constexpr unsigned kCallsPerSecondOf10Ms = 100;
constexpr int kMaxIntervalMs = 1000;
// The relay engine's answer while it cannot send yet; not worth a line per frame.
constexpr int kRelayNotReady = -202;

EveryNth g_processedVideoFrames(kVideoLogEvery);

// The geometry of a captured I420 picture and where its planes are.
struct Planes {
    int width;
    int height;
    int chromaWidth;
    int chromaHeight;
    std::uint8_t* data[kPlaneCount];
    int stride[kPlaneCount];
};

bool readPlanes(bytertc::IVideoFrame& frame, Planes& planes) {
    planes.width = frame.width();
    planes.height = frame.height();
    if (planes.width <= 0 || planes.height <= 0 || frame.numberOfPlanes() < kPlaneCount) {
        return false;
    }
    planes.chromaWidth = (planes.width + 1) / 2;
    planes.chromaHeight = (planes.height + 1) / 2;
    for (int plane = 0; plane < kPlaneCount; ++plane) {
        planes.data[plane] = frame.planeData(plane);
        planes.stride[plane] = frame.planeStride(plane);
        if (planes.data[plane] == nullptr) {
            return false;
        }
    }
    return true;
}

bool isTight(const Planes& planes) {
    return planes.stride[0] <= planes.width && planes.stride[1] <= planes.chromaWidth &&
           planes.stride[2] <= planes.chromaWidth;
}

// The vendor's description of a picture, for a copy of it.
bytertc::VideoFrameData describeFrame(bytertc::IVideoFrame& frame) {
    bytertc::VideoFrameData data{.buffer_type = frame.bufferType(),
                                 .pixel_format = frame.pixelFormat(),
                                 .number_of_planes = frame.numberOfPlanes(),
                                 .width = frame.width(),
                                 .height = frame.height(),
                                 .rotation = frame.rotation(),
                                 .timestamp_us = frame.timestampUs()};
    for (int plane = 0; plane < data.number_of_planes && plane < bytertc::kMaxPlanes; ++plane) {
        data.plane_data[plane] = frame.planeData(plane);
        data.plane_stride[plane] = frame.planeStride(plane);
    }
    return data;
}

}  // namespace

template <typename Call>
void VolcRtcEngine::forwardAudioFrame(bytertc::IAudioFrame& frame, Call&& call) {
    std::lock_guard lock(m_audioFrameObserverMutex);
    if (m_audioFrameObserver != nullptr) {
        AudioFrame record;
        convertAudioFrame(frame, record);
        call(*m_audioFrameObserver, record);
    }
}

// Samples per call are 10 ms of interleaved samples unless an interval of up to a second is asked
// for. Every accepted call starts the mix afresh, whatever the vendor answers.
void VolcRtcEngine::setAudioRecordedParam(unsigned int sampleRate, unsigned int nChannel, int nIntervalTime) {
    unsigned samplesPerCall = sampleRate * nChannel / kCallsPerSecondOf10Ms;
    if (nIntervalTime > 0 && nIntervalTime <= kMaxIntervalMs) {
        samplesPerCall = sampleRate * nChannel / static_cast<unsigned>(kMaxIntervalMs / nIntervalTime);
    }
    LOG_INFO << "sampleRate=" << sampleRate << " nChannel=" << nChannel << " nIntervalTime=" << nIntervalTime
             << " samplePerCall=" << samplesPerCall;
    const bytertc::AudioFormat format =
        makeAudioFormat(static_cast<int>(sampleRate), static_cast<int>(nChannel), static_cast<int>(samplesPerCall));
    if (format.sample_rate == -1) {
        LOG_WARN << "invailed sampleRate: " << sampleRate;
        return;
    }
    if (format.channel == -1) {
        LOG_WARN << "invailed nChannel: " << nChannel;
        return;
    }
    if (m_rtcVideoEngine == nullptr) {
        return;
    }
    restartAudioMix(format.sample_rate);
    const int result = m_rtcVideoEngine->enableAudioFrameCallback(bytertc::kAudioFrameSourceRecord, format);
    m_rtcVideoEngine->enableAudioFrameCallback(bytertc::kAudioFrameSourceRecordScreen, format);
    LOG_INFO << " sampleRate=" << sampleRate << " ret = " << result;
    if (result == 0) {
        m_recordAudioFormat = format;
    }
}

// The relay gets the picture before the application sees it.
bytertc::IVideoFrame* VolcRtcEngine::processVideoFrame(bytertc::IVideoFrame* frame) {
    const EveryNth::Event processed = g_processedVideoFrames.count();
    if (processed.letThrough) {
        LOG_INFO << "recv processVideoFrame " << processed.number;
    }
    if (frame == nullptr) {
        return frame;
    }
    pushVideoToRelay(*frame);
    deliverPreEncodeFrame(*frame);
    return frame;
}

// Whoever builds a vendor frame releases it after the push: the copy goes when this returns.
void VolcRtcEngine::pushVideoToRelay(bytertc::IVideoFrame& frame) {
    std::lock_guard lock(m_videoMultiMutex);
    if (!m_videoMulti || !m_videoMulti->isInRoom()) {
        return;
    }
    const VolcPtr<bytertc::IVideoFrame> copy(bytertc::buildVideoFrame(describeFrame(frame)));
    const int result = m_videoMulti->pushVideoFrame(copy.get());
    if (result < 0 && result != kRelayNotReady) {
        LOG_WARN << "multi push video frame failed! bRet:" << result;
    }
}

// The application works on the vendor's planes when they are tight, otherwise on a packed copy
// whose pixels go back afterwards. Of the record only the pixels come back.
void VolcRtcEngine::deliverPreEncodeFrame(bytertc::IVideoFrame& frame) {
    Planes planes{};
    if (!readPlanes(frame, planes)) {
        return;
    }
    VideoFrame record{.width = planes.width,
                      .height = planes.height,
                      .yStride = planes.stride[0],
                      .uStride = planes.stride[1],
                      .vStride = planes.stride[2],
                      .yBuffer = planes.data[0],
                      .uBuffer = planes.data[1],
                      .vBuffer = planes.data[2],
                      .rotation = static_cast<int>(frame.rotation()),
                      .renderTimeMs = frame.timestampUs() / kMicrosPerMilli};
    std::lock_guard lock(m_videoFrameObserverMutex);
    if (m_videoFrameObserver == nullptr) {
        return;
    }
    if (isTight(planes)) {
        m_videoFrameObserver->onPreEncodeVideoFrame(record);
        return;
    }
    const std::int64_t lumaSize = std::int64_t{planes.width} * planes.height;
    const std::int64_t chromaSize = std::int64_t{planes.chromaWidth} * planes.chromaHeight;
    if (!fitVideoScratch(lumaSize + 2 * chromaSize)) {
        return;
    }
    std::uint8_t* y = m_videoScratch.get();
    std::uint8_t* u = y + lumaSize;
    std::uint8_t* v = u + chromaSize;
    libyuv::I420Copy(planes.data[0], planes.stride[0], planes.data[1], planes.stride[1], planes.data[2],
                     planes.stride[2], y, planes.width, u, planes.chromaWidth, v, planes.chromaWidth, planes.width,
                     planes.height);
    record.yStride = planes.width;
    record.uStride = planes.chromaWidth;
    record.vStride = planes.chromaWidth;
    record.yBuffer = y;
    record.uBuffer = u;
    record.vBuffer = v;
    m_videoFrameObserver->onPreEncodeVideoFrame(record);
    libyuv::I420Copy(y, planes.width, u, planes.chromaWidth, v, planes.chromaWidth, planes.data[0],
                     planes.stride[0], planes.data[1], planes.stride[1], planes.data[2], planes.stride[2],
                     planes.width, planes.height);
}

// Grows only: a steady stream of one size reuses the buffer.
bool VolcRtcEngine::fitVideoScratch(std::int64_t size) {
    if (size > std::numeric_limits<int>::max()) {
        return false;
    }
    if (m_videoScratch && m_videoScratchSize >= size) {
        return true;
    }
    m_videoScratch.reset(new (std::nothrow) std::uint8_t[static_cast<std::size_t>(size)]);
    m_videoScratchSize = m_videoScratch ? static_cast<int>(size) : 0;
    return m_videoScratch != nullptr;
}

void VolcRtcEngine::onRecordAudioFrame(bytertc::IAudioFrame& frame) {
    pushAudioToRelay(frame);
    std::lock_guard lock(m_audioFrameObserverMutex);
    if (m_audioFrameObserver == nullptr) {
        return;
    }
    AudioFrame record;
    VolcPtr<bytertc::IAudioFrame> mixed;
    if (m_loopbackRecording) {
        mixed = mixRecordAudioFrame(frame);
        if (!mixed) {
            return;
        }
        convertAudioFrame(*mixed, record);
    } else {
        convertAudioFrame(frame, record);
    }
    RecordedAudioTiming::process().deliver(reporter(),
                                           [&] { return m_audioFrameObserver->onRecordAudioFrame(record); });
}

void VolcRtcEngine::pushAudioToRelay(bytertc::IAudioFrame& frame) {
    std::lock_guard lock(m_videoMultiMutex);
    if (m_videoMulti && m_videoMulti->isInRoom()) {
        m_videoMulti->pushAudioFrame(frame);
    }
}

void VolcRtcEngine::onRecordScreenAudioFrame(bytertc::IAudioFrame& frame) {
    if (m_loopbackRecording) {
        storeLoopbackAudio(frame);
    }
}

void VolcRtcEngine::onPlaybackAudioFrame(bytertc::IAudioFrame& frame) {
    forwardAudioFrame(frame, [](rtc::IAudioFrameObserver& observer, AudioFrame& record) {
        observer.onPlaybackAudioFrame(record);
    });
}

void VolcRtcEngine::onRemoteUserAudioFrame(const bytertc::RemoteStreamKey& key, bytertc::IAudioFrame& frame) {
    const unsigned uid = uidFromString(key.user_id);
    forwardAudioFrame(frame, [uid](rtc::IAudioFrameObserver& observer, AudioFrame& record) {
        observer.onUserAudioFrame(uid, record);
    });
}

void VolcRtcEngine::onMixedAudioFrame(bytertc::IAudioFrame& frame) {
    forwardAudioFrame(frame, [](rtc::IAudioFrameObserver& observer, AudioFrame& record) {
        observer.onMixedAudioFrame(record);
    });
}

int VolcRtcEngine::onProcessRecordAudioFrame(bytertc::IAudioFrame&) {
    return 0;
}

int VolcRtcEngine::onProcessPlayBackAudioFrame(bytertc::IAudioFrame& frame) {
    onPlaybackAudioFrame(frame);
    return 0;
}

int VolcRtcEngine::onProcessRemoteUserAudioFrame(const bytertc::RemoteStreamKey&, bytertc::IAudioFrame&) {
    return 0;
}

int VolcRtcEngine::onProcessEarMonitorAudioFrame(bytertc::IAudioFrame&) {
    return 0;
}

int VolcRtcEngine::onProcessScreenAudioFrame(bytertc::IAudioFrame&) {
    return 0;
}

// The record points at the vendor's samples; a frame without channels has no samples.
void VolcRtcEngine::convertAudioFrame(bytertc::IAudioFrame& frame, AudioFrame& out) {
    const int channels = frame.channel();
    const int bytes = frame.dataSize();
    out = {.type = 0,
           .samples = channels > 0 && bytes > 0 ? bytes / (channels * kSampleBytes) : 0,
           .bytesPerSample = kSampleBytes,
           .channels = channels,
           .samplesPerSec = frame.sampleRate(),
           .buffer = frame.data(),
           .renderTimeMs = frame.timestampUs() / kMicrosPerMilli,
           .avsyncType = 0};
}

}  // namespace rtc
