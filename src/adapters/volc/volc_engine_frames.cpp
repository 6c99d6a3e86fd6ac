// Audio frames: the recorded, played, mixed and remote users' audio handed to the application's
// observer; the recorded audio also goes into the relay engine while it is in its room, and gets
// the loopback mixed in for the application while loopback recording is on.
//
// The callbacks run on the vendor's audio threads. Each record points at the vendor's samples; the
// mixed recording is the one audio copy.
#include <cstdint>
#include <mutex>

#include "adapters/shared/recorded_audio_timing.h"
#include "adapters/volc/volc_common.h"
#include "adapters/volc/volc_rtc_engine.h"
#include "adapters/volc/volc_rtc_video_multi.h"
#include "common/log.h"

namespace rtc {

namespace {

using corvane::adapters::RecordedAudioTiming;

constexpr int kSampleBytes = 2;
constexpr std::int64_t kMicrosPerMilli = 1000;
constexpr unsigned kCallsPerSecondOf10Ms = 100;
constexpr int kMaxIntervalMs = 1000;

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
    const bytertc::AudioFormat format = makeAudioFormat(
        static_cast<int>(sampleRate), static_cast<int>(nChannel), static_cast<int>(samplesPerCall));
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

int VolcRtcEngine::onProcessRecordAudioFrame(bytertc::IAudioFrame&) { return 0; }

int VolcRtcEngine::onProcessPlayBackAudioFrame(bytertc::IAudioFrame& frame) {
    onPlaybackAudioFrame(frame);
    return 0;
}

int VolcRtcEngine::onProcessRemoteUserAudioFrame(const bytertc::RemoteStreamKey&, bytertc::IAudioFrame&) {
    return 0;
}

int VolcRtcEngine::onProcessEarMonitorAudioFrame(bytertc::IAudioFrame&) { return 0; }

int VolcRtcEngine::onProcessScreenAudioFrame(bytertc::IAudioFrame&) { return 0; }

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
