// rtc::TTTEngine: the application's frame observers, the external audio and video sources it
// pushes from, the playback frame format and the vendor's audio dump switch.
#include <cstdint>
#include <limits>
#include <mutex>
#include <utility>

#include "adapters/ttt/ttt_engine.h"
#include "common/log.h"

namespace rtc {
namespace {

constexpr int kFailed = -1;
constexpr int kBytesPerSample = 2;
constexpr int kNoTexture = 0;
// The source of pushes that name none, and the default source of the vendor.
constexpr int kDefaultSource = 0;
constexpr int kNoSource = -1;
constexpr TTTRtc::ExternalAudioSourceConfig kExternalSourceConfig{
    .sourceCount = 1, .localPlayback = 0, .publishVolume = 0, .delayMs = 0, .bufferMs = 3000};

std::uintptr_t asNumber(const void* pointer) noexcept { return reinterpret_cast<std::uintptr_t>(pointer); }

// Whether the vendor can be handed the frame: samples there, and a byte length that an int holds.
bool pushable(const rtc::ExternalAudioFrame& frame) noexcept {
    if (frame.buffer == nullptr || frame.samples <= 0 || frame.channels <= 0) {
        return false;
    }
    // Both factors are positive ints, so the product stays within 64 bits.
    const std::int64_t length = static_cast<std::int64_t>(frame.samples) * frame.channels * kBytesPerSample;
    return length <= std::numeric_limits<int>::max();
}

// The vendor's record of the same samples; the time stamp stays 0, as the vendor expects of a push.
// Only for a pushable frame.
void fillVendorFrame(const rtc::ExternalAudioFrame& frame, TTTRtc::ExternalAudioFrame& vendor) noexcept {
    const std::int64_t length = static_cast<std::int64_t>(frame.samples) * frame.channels * kBytesPerSample;
    vendor.buffer = frame.buffer;
    vendor.length = static_cast<int>(length);
    vendor.channels = frame.channels;
    vendor.samples = frame.samples;
    vendor.samplesPerSec = frame.samplesPerSec;
}

// The application's I420 buffer: the Y plane of stride x height bytes, then the U and V planes of
// half the stride and half the rows. The crop margins have no place in the vendor's record.
TTTRtc::ExternalVideoFrame vendorFrame(const rtc::ExternalVideoFrame& frame) noexcept {
    const auto* y = static_cast<const unsigned char*>(frame.buffer);
    const int chromaStride = frame.stride / 2;
    const std::ptrdiff_t lumaBytes = static_cast<std::ptrdiff_t>(frame.stride) * frame.height;
    const std::ptrdiff_t chromaBytes = static_cast<std::ptrdiff_t>(chromaStride) * (frame.height / 2);
    return {.yBuffer = y,
            .uBuffer = y != nullptr ? y + lumaBytes : nullptr,
            .vBuffer = y != nullptr ? y + lumaBytes + chromaBytes : nullptr,
            .yStride = frame.stride,
            .uStride = chromaStride,
            .vStride = chromaStride,
            .width = frame.stride,
            .height = frame.height,
            .rotation = frame.rotation,
            .timestampMs = frame.timestamp};
}

}  // namespace

void TTTEngine::enableAudioDump(bool enable) {
    LOG_INFO << " enableAudioDump enable: " << enable;
    if (m_rtcEngine != nullptr) {
        m_rtcEngine->enableAudioDump(enable);
    }
}

bool TTTEngine::enableExternalVideoSource(bool enable) {
    if (m_rtcEngine == nullptr) {
        return false;
    }
    m_useExternalVideoSource = enable;
    const int result = m_rtcEngine->enableExternalVideoSource(enable, kNoTexture);
    LOG_INFO << "enabled: " << enable << ", ret:" << result;
    return result == 0;
}

bool TTTEngine::enableExternalAudioSource(bool enable, int sampleRate, int channels) {
    LOG_INFO << "enabled: " << enable << ", sample r:" << sampleRate << ", channels:" << channels;
    return m_rtcEngine != nullptr && m_rtcEngine->setExternalAudioSource(enable, sampleRate, channels) == 0;
}

int TTTEngine::pushExternalAudioFrame(ExternalAudioFrame* frame, int sourceId) {
    if (m_rtcEngine == nullptr || frame == nullptr || !pushable(*frame)) {
        return kFailed;
    }
    std::lock_guard lock(m_extAudioMutex);
    if (m_extAudioFrame == nullptr) {
        return kFailed;
    }
    if (sourceId == kDefaultSource && !ensureExternalAudioSource(*frame, LOG_SITE())) {
        return kFailed;
    }
    fillVendorFrame(*frame, *m_extAudioFrame);
    return m_rtcEngine->pushExternalAudioFrame(sourceId == kDefaultSource ? m_extAudioSourceId : sourceId,
                                               m_extAudioFrame.get());
}

bool TTTEngine::ensureExternalAudioSource(const ExternalAudioFrame& frame, corvane::log::Site site) {
    const bool changed = frame.samples != m_extAudioSamples || frame.channels != m_extAudioChannels;
    if (changed) {
        m_extAudioSamples = frame.samples;
        m_extAudioChannels = frame.channels;
    }
    if (m_extAudioSourceId >= 0 && !changed) {
        return true;
    }
    if (m_extAudioSourceId > 0) {
        m_rtcEngine->destroyExternalAudioSource(m_extAudioSourceId);
    }
    m_extAudioSourceId = kNoSource;
    const int created = m_rtcEngine->createExternalAudioSource(kExternalSourceConfig);
    if (created < 0) {
        LOG_AT(site, corvane::log::Level::Info) << "createExtAudioSource result: " << created;
        return false;
    }
    m_extAudioSourceId = created;
    return true;
}

void TTTEngine::destroyExternalAudioSource() {
    std::lock_guard lock(m_extAudioMutex);
    if (m_rtcEngine != nullptr && m_extAudioSourceId > 0) {
        m_rtcEngine->destroyExternalAudioSource(m_extAudioSourceId);
        m_extAudioSourceId = kNoSource;
    }
}

int TTTEngine::pushExternalAudioFrame(ExternalAudioFrame* frame) {
    if (m_rtcEngine == nullptr || frame == nullptr || !pushable(*frame)) {
        return kFailed;
    }
    TTTRtc::ExternalAudioFrame vendor;
    fillVendorFrame(*frame, vendor);
    return m_rtcEngine->pushExternalAudioFrame(kDefaultSource, &vendor);
}

void TTTEngine::pushExternalVideoFrame(ExternalVideoFrame* frame) {
    if (m_rtcEngine == nullptr || frame == nullptr) {
        return;
    }
    const TTTRtc::ExternalVideoFrame vendor = vendorFrame(*frame);
    m_rtcEngine->pushExternalVideoFrame(&vendor);
}

bool TTTEngine::registerVideoFrameObserver(rtc::IVideoFrameObserver* observer) {
    LOG_INFO << "observer obj: " << asNumber(observer);
    {
        std::lock_guard lock(m_videoFrameObserverMutex);
        m_videoFrameObserver = observer;
    }
    return registerVideoWithVendor();
}

bool TTTEngine::registerAudioFrameObserver(rtc::IAudioFrameObserver* observer) {
    LOG_INFO << "observer obj: " << asNumber(observer);
    {
        std::lock_guard lock(m_audioFrameObserverMutex);
        m_audioFrameObserver = observer;
    }
    return registerAudioWithVendor();
}

void TTTEngine::registerCurrentObservers() {
    // The initialisation registers the observers stored so far as the two operations would, without
    // storing them again: frames flow from the vendor's start, and an observer that let go of itself
    // from inside one meanwhile stays gone.
    rtc::IVideoFrameObserver* video = nullptr;
    {
        std::lock_guard lock(m_videoFrameObserverMutex);
        video = m_videoFrameObserver;
    }
    LOG_AS("rtc::TTTEngine::registerVideoFrameObserver", corvane::log::Level::Info)
        << "observer obj: " << asNumber(video);
    registerVideoWithVendor();
    rtc::IAudioFrameObserver* audio = nullptr;
    {
        std::lock_guard lock(m_audioFrameObserverMutex);
        audio = m_audioFrameObserver;
    }
    LOG_AS("rtc::TTTEngine::registerAudioFrameObserver", corvane::log::Level::Info)
        << "observer obj: " << asNumber(audio);
    registerAudioWithVendor();
}

// The vendor's registration follows the stored observer, read again after each vendor call, so that
// a change made from inside a frame callback meanwhile is what stands. Not under the mutex: the
// vendor may wait for a frame callback that is waiting for it.
bool TTTEngine::registerVideoWithVendor() {
    if (m_rtcEngine == nullptr) {
        return false;
    }
    const auto wanted = [this] {
        std::lock_guard lock(m_videoFrameObserverMutex);
        return m_videoFrameObserver != nullptr;
    };
    for (bool registered = wanted();;) {
        TTTRtc::IVideoFrameObserver* self = registered ? this : nullptr;
        const int result = m_rtcEngine->registerVideoFrameObserver(self);
        if (wanted() == registered) {
            return result == 0;
        }
        registered = !registered;
    }
}

bool TTTEngine::registerAudioWithVendor() {
    if (m_rtcEngine == nullptr) {
        return false;
    }
    const auto wanted = [this] {
        std::lock_guard lock(m_audioFrameObserverMutex);
        return m_audioFrameObserver != nullptr;
    };
    for (bool registered = wanted();;) {
        TTTRtc::IAudioFrameObserver* self = this;
        const int result = registered ? m_rtcEngine->registerAudioFrameObserver(self)
                                      : m_rtcEngine->unregisterAudioFrameObserver(self);
        if (wanted() == registered) {
            return result == 0;
        }
        registered = !registered;
    }
}

int TTTEngine::setPlaybackAudioFrameParameters(int sampleRate, int channel, int mode, int samplesPerCall) {
    LOG_INFO << "sampleRate=" << sampleRate << " channel=" << channel << " mode=" << mode << " samplesPerCall"
             << samplesPerCall;
    if (m_rtcEngine == nullptr) {
        return 0;
    }
    return m_rtcEngine->setPlaybackAudioFrameParameters(sampleRate, channel, mode, samplesPerCall);
}

}  // namespace rtc
