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
#include "adapters/volc/volc_rtc_engine.h"
#include "common/log.h"

namespace rtc {

namespace {

constexpr std::size_t kSampleBytes = sizeof(std::int16_t);
constexpr int kChunksPerSecond = 100;  // the limiter's 10-ms frames
constexpr int kRingChunks = 48;        // 480 ms of loopback audio
constexpr const char* kLimiterName = "AudioMixer";

std::int16_t readSample(const std::uint8_t* data, std::size_t index) {
    std::int16_t sample = 0;
    std::memcpy(&sample, data + index * kSampleBytes, kSampleBytes);
    return sample;
}

void writeSample(std::uint8_t* data, std::size_t index, std::int16_t sample) {
    std::memcpy(data + index * kSampleBytes, &sample, kSampleBytes);
}

}  // namespace

void VolcRtcEngine::restartAudioMix(int sampleRate) {
    const auto elements = static_cast<std::size_t>(sampleRate / kChunksPerSecond * kRingChunks);
    std::shared_ptr<RingBuffer> ring(createRingBuffer(elements, kSampleBytes), freeRingBuffer);
    auto limiter = std::make_shared<Orvik::Limiter>(sampleRate, kLimiterName);
    std::lock_guard lock(m_audioMixMutex);
    m_speakerRingBuffer.swap(ring);
    m_audioLimiter.swap(limiter);
}

// Whole sample frames only, so that the channels keep their places in the ring.
void VolcRtcEngine::storeLoopbackAudio(bytertc::IAudioFrame& frame) {
    std::lock_guard lock(m_audioMixMutex);
    if (!m_speakerRingBuffer) {
        LOG_WARN << "speaker ring buffer for main stream is nullptr";
        return;
    }
    const std::uint8_t* data = frame.data();
    if (data == nullptr || frame.dataSize() <= 0 || frame.channel() <= 0) {
        return;
    }
    const auto channels = static_cast<std::size_t>(frame.channel());
    const std::size_t free = ringBufferAvailableToWrite(m_speakerRingBuffer.get()) / channels * channels;
    const std::size_t samples = std::min(static_cast<std::size_t>(frame.dataSize()) / kSampleBytes, free);
    writeRingBuffer(m_speakerRingBuffer.get(), data, samples);
}

// The application gets a copy with the loopback added; the vendor and the relay keep the frame.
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
    std::memset(scratch.get(), 0, bytes);
    const auto frameSize = static_cast<std::size_t>(channels);
    const std::size_t stored = ringBufferAvailableToRead(ring.get()) / frameSize * frameSize;
    readRingBuffer(ring.get(), nullptr, scratch.get(), std::min(samples, stored));
    return VolcPtr<bytertc::IAudioFrame>(bytertc::buildAudioFrame({.sample_rate = sampleRate,
                                                                   .channel = channels,
                                                                   .timestamp_us = 0,
                                                                   .data = scratch.get(),
                                                                   .data_size = static_cast<std::int64_t>(bytes)}));
}

// Every frame is read with the output's geometry. The limiter takes the whole 10-ms chunks of each
// channel in turn, one limiter for all; samples after the last whole chunk are summed and saturated.
bool VolcRtcEngine::combineAudioFrame(std::span<bytertc::IAudioFrame* const> frames, bytertc::IAudioFrame& output,
                                      std::shared_ptr<Orvik::Limiter> limiter) {
    if (frames.size() < 2) {
        return false;
    }
    const int channelCount = output.channel();
    const int rate = output.sampleRate();
    std::uint8_t* out = output.data();
    if (channelCount <= 0 || rate < kChunksPerSecond || out == nullptr || output.dataSize() <= 0) {
        return false;
    }
    const auto channels = static_cast<std::size_t>(channelCount);
    const std::size_t perChannel = static_cast<std::size_t>(output.dataSize()) / (channels * kSampleBytes);
    const std::size_t total = channels * perChannel;
    if (m_mixSamples.size() < total) {
        m_mixSamples.resize(total);
    }
    std::fill_n(m_mixSamples.begin(), total, 0.0f);
    for (bytertc::IAudioFrame* frame : frames) {
        const std::uint8_t* data = frame != nullptr ? frame->data() : nullptr;
        if (data == nullptr || frame->dataSize() <= 0) {
            continue;
        }
        const std::size_t held = std::min(static_cast<std::size_t>(frame->dataSize()) / kSampleBytes, total);
        for (std::size_t i = 0; i < held; ++i) {
            m_mixSamples[(i % channels) * perChannel + i / channels] += readSample(data, i);
        }
    }
    const auto chunk = static_cast<std::size_t>(rate / kChunksPerSecond);
    const std::size_t limited = perChannel / chunk * chunk;
    for (std::size_t c = 0; c < channels; ++c) {
        float* sequence = m_mixSamples.data() + c * perChannel;
        for (std::size_t start = 0; limiter && start < limited; start += chunk) {
            float* view = sequence + start;
            limiter->setSampleRate(rate);
            limiter->process({.channels = &view, .channelCount = 1, .samplesPerChannel = chunk});
        }
        for (std::size_t k = 0; k < perChannel; ++k) {
            writeSample(out, c + channels * k, floatToInt16Sample(sequence[k]));
        }
    }
    return true;
}

// Half away from zero, saturating at both ends.
std::int16_t VolcRtcEngine::floatToInt16Sample(float sample) {
    constexpr float kHighest = 32766.5f;
    constexpr float kLowest = -32767.5f;
    constexpr float kHalf = 0.5f;
    if (sample > 0) {
        return sample >= kHighest ? std::int16_t{32767} : static_cast<std::int16_t>(sample + kHalf);
    }
    return sample <= kLowest ? std::int16_t{-32768} : static_cast<std::int16_t>(sample - kHalf);
}

}  // namespace rtc
