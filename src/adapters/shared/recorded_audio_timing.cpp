#include "adapters/shared/recorded_audio_timing.h"

#include <optional>

#include "base/base_rtc_engine.h"

namespace corvane::adapters {

namespace {
constexpr std::int64_t kMsPerSecond = 1000;
}  // namespace

RecordedAudioTiming& RecordedAudioTiming::process() {
    static RecordedAudioTiming* const timing = new RecordedAudioTiming(&rtc::BaseRtcEngine::getTickCount);
    return *timing;
}

std::uint64_t RecordedAudioTiming::frames() const {
    std::lock_guard lock(m_mutex);
    return m_frames;
}

std::uint64_t RecordedAudioTiming::slowFrames() const {
    std::lock_guard lock(m_mutex);
    return m_slowFrames;
}

void RecordedAudioTiming::setTickSourceForTesting(TickSource source) {
    std::lock_guard lock(m_mutex);
    m_ticks = source;
}

std::uint32_t RecordedAudioTiming::ticks() const {
    TickSource source = nullptr;
    {
        std::lock_guard lock(m_mutex);
        source = m_ticks;
    }
    return source();
}

std::uint64_t RecordedAudioTiming::countFrame() {
    std::lock_guard lock(m_mutex);
    return ++m_frames;
}

void RecordedAudioTiming::finish(rtc::logReport::LogReporter& reporter, std::uint32_t before,
                                 std::uint32_t after, log::Site site) {
    // A tick count that wrapped during the callback gives a negative time, as the counter reads it.
    const std::int64_t elapsed = static_cast<std::int64_t>(after) - static_cast<std::int64_t>(before);
    std::optional<std::uint64_t> slow;
    std::optional<std::uint64_t> rate;
    {
        std::lock_guard lock(m_mutex);
        if (elapsed > kLongElapsedMs) {
            slow = ++m_slowFrames;
        }
        if (!m_windowStarted) {
            m_windowStarted = true;
            m_windowTick = before;
        }
        const std::int64_t seconds = (static_cast<std::int64_t>(before) - m_windowTick) / kMsPerSecond;
        if (seconds >= kRateWindowSeconds) {
            rate = (m_frames - m_windowFrames) / static_cast<std::uint64_t>(seconds);
            m_windowFrames = m_frames;
            m_windowTick = before;
        }
    }
    if (slow) {
        reporter.setAudioRecordLongElapsedCount(lowBits(*slow));
        LOG_AT(site, log::Level::Info) << "onRecordAudioFrame process use Time:" << elapsed;
    }
    if (rate) {
        LOG_AT(site, log::Level::Info) << "onRecordAudioFrame fps: " << *rate;
    }
}

}  // namespace corvane::adapters
