// Mixing the loopback audio (what the machine plays, kept in the speaker ring) into the recorded
// audio that the application's observer receives, with the peak limiter keeping the sum in range.
//
// The ring, the limiter and the scratch buffers are shared by the loopback callback, the recording
// callback and setAudioRecordedParam on different threads: all of them stand under m_audioMixMutex.
// Buffers grow only, so a steady stream allocates nothing of ours.
#include <algorithm>
#include <cstring>
#include <memory>
#include <mutex>
#include <new>

#include "adapters/volc/audio/limiter.h"
#include "adapters/volc/audio/ring_buffer.h"
#include "adapters/volc/volc_audio_mix.h"
#include "adapters/volc/volc_rtc_engine.h"
#include "common/log.h"

namespace rtc {

namespace {

constexpr std::size_t kSampleBytes = sizeof(std::int16_t);
constexpr int kChunksPerSecond = 100;    // the limiter's 10-ms frames
constexpr std::size_t kRingChunks = 48;  // 480 ms of loopback audio
constexpr const char* kLimiterName = "AudioMixer";

}  // namespace

void VolcRtcEngine::restartAudioMix(int sampleRate) {
    const auto elements = static_cast<std::size_t>(sampleRate / kChunksPerSecond) * kRingChunks;
    std::shared_ptr<RingBuffer> ring(createRingBuffer(elements, kSampleBytes), freeRingBuffer);
    auto limiter = std::make_shared<Orvik::Limiter>(sampleRate, kLimiterName);
    std::lock_guard lock(m_audioMixMutex);
    m_speakerRingBuffer.swap(ring);
    m_audioLimiter.swap(limiter);
}

// Stored as delivered: no change of rate or channel count. What does not fit is dropped.
void VolcRtcEngine::storeLoopbackAudio(bytertc::IAudioFrame& frame, corvane::log::Site site) {
    std::lock_guard lock(m_audioMixMutex);
    if (!m_speakerRingBuffer) {
        LOG_AT(site, corvane::log::Level::Warn) << "speaker ring buffer for main stream is nullptr";
        return;
    }
    if (frame.dataSize() > 0) {
        mix::writeSampleFrames(m_speakerRingBuffer.get(), frame.data(),
                               static_cast<std::size_t>(frame.dataSize()) / kSampleBytes, frame.channel());
    }
}

// The application gets a copy with the loopback added; the vendor and the relay keep the frame.
// The loopback read takes exactly the copy's sample count.
VolcPtr<bytertc::IAudioFrame> VolcRtcEngine::mixRecordAudioFrame(bytertc::IAudioFrame& frame) {
    VolcPtr<bytertc::IAudioFrame> copy(bytertc::buildAudioFrame({.sample_rate = frame.sampleRate(),
                                                                 .channel = frame.channel(),
                                                                 .timestamp_us = frame.timestampUs(),
                                                                 .data = frame.data(),
                                                                 .data_size = frame.dataSize()}));
    if (!copy || !m_loopbackRecording) {
        return copy;
    }
    std::lock_guard lock(m_audioMixMutex);
    const auto samples = static_cast<std::size_t>(std::max(copy->dataSize(), 0)) / kSampleBytes;
    const VolcPtr<bytertc::IAudioFrame> loopback =
        makeByteAudioFrameFromRingBuffer(m_speakerRingBuffer, m_loopbackScratch, m_loopbackScratchBytes,
                                         copy->sampleRate(), copy->channel(), samples);
    bytertc::IAudioFrame* const frames[] = {copy.get(), loopback.get()};
    combineAudioFrame(std::span(frames, loopback ? 2 : 1), *copy, m_audioLimiter);
    return copy;
}

VolcPtr<bytertc::IAudioFrame> VolcRtcEngine::makeByteAudioFrameFromRingBuffer(
    std::shared_ptr<RingBuffer> ring, std::unique_ptr<std::uint8_t[]>& scratch, std::size_t& scratchBytes,
    int sampleRate, int channels, std::size_t samples) {
    if (!ring) {
        LOG_WARN << "ring buffer is nullptr";
        return nullptr;
    }
    if (channels <= 0 || samples == 0) {
        return nullptr;
    }
    const std::size_t bytes = samples * kSampleBytes;
    if (!scratch || scratchBytes < bytes) {
        scratch.reset(new (std::nothrow) std::uint8_t[bytes]);
        scratchBytes = scratch ? bytes : 0;
        if (!scratch) {
            return nullptr;
        }
    }
    // Where the ring holds less than asked, the rest stays silent.
    std::memset(scratch.get(), 0, bytes);
    mix::readSampleFrames(ring.get(), scratch.get(), samples, channels);
    return VolcPtr<bytertc::IAudioFrame>(
        bytertc::buildAudioFrame({.sample_rate = sampleRate,
                                  .channel = channels,
                                  .timestamp_us = 0,
                                  .data = scratch.get(),
                                  .data_size = static_cast<std::int64_t>(bytes)}));
}

bool VolcRtcEngine::combineAudioFrame(std::span<bytertc::IAudioFrame* const> frames,
                                      bytertc::IAudioFrame& output, std::shared_ptr<Orvik::Limiter> limiter) {
    return mix::mixFrames(frames, output, limiter.get(), m_mixSamples);
}

std::int16_t VolcRtcEngine::floatToInt16Sample(float sample) { return mix::floatToInt16Sample(sample); }

}  // namespace rtc
