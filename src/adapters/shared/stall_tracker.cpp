#include "adapters/shared/stall_tracker.h"

#include <algorithm>
#include <optional>

#include "common/log.h"

namespace corvane::adapters {

namespace {

constexpr std::int32_t kVideoBegan = 0;
constexpr std::int32_t kAudioBegan = 2;
constexpr std::int32_t kEndedOffset = 1;

// A period is at most a second long; a vendor may report more, or less than nothing.
constexpr int kMaxPeriodStallMs = 1000;

std::uint32_t low32(std::int64_t value) {
    return static_cast<std::uint32_t>(static_cast<std::uint64_t>(value));
}

}  // namespace

void StallTracker::begin(unsigned uid, std::int64_t timestampMs) { m_started[uid] = timestampMs; }

std::int32_t StallTracker::end(unsigned uid, std::int64_t timestampMs) {
    std::int64_t started = 0;
    if (const auto found = m_started.find(uid); found != m_started.end()) {
        started = found->second;
        m_started.erase(found);
    }
    return static_cast<std::int32_t>(low32(timestampMs) - low32(started));
}

void RemoteStallTracker::update(Report report) {
    const int stall = std::clamp(report.stall, 0, kMaxPeriodStallMs);
    bool began = false;
    std::optional<int> endedTotal;
    {
        std::lock_guard lock(m_mutex);
        const auto found = m_totals.find(report.uid);
        if (stall == 0) {
            if (found != m_totals.end()) {
                endedTotal = found->second;
                m_totals.erase(found);
            }
        } else if (found == m_totals.end()) {
            began = true;
            m_totals[report.uid] = stall;
        } else {
            found->second += stall;
        }
    }
    if (began && report.begin) {
        report.begin(report.uid, stall);
    }
    if (endedTotal && report.end) {
        report.end(report.uid, *endedTotal);
    }
}

void RemoteStallTracker::remove(unsigned uid) {
    std::lock_guard lock(m_mutex);
    m_totals.erase(uid);
}

void RemoteStallTracker::clear() {
    std::lock_guard lock(m_mutex);
    m_totals.clear();
}

std::size_t RemoteStallTracker::size() const {
    std::lock_guard lock(m_mutex);
    return m_totals.size();
}

rtc::logReport::RemoteJamInfo stallRecord(StallMedia media, bool began,
                                          const rtc::logReport::RemoteJamInfo& identity) {
    rtc::logReport::RemoteJamInfo record = identity;
    const std::int32_t base = media == StallMedia::Video ? kVideoBegan : kAudioBegan;
    record.jamKind = began ? base : base + kEndedOffset;
    return record;
}

BufferingOutcome trackBuffering(StallTracker& tracker, StallMedia media, bool began, unsigned uid,
                                std::int64_t timestampMs, const rtc::logReport::RemoteJamInfo& identity) {
    BufferingOutcome outcome{.record = stallRecord(media, began, identity)};
    if (began) {
        tracker.begin(uid, timestampMs);
    } else if (tracker.isStalled(uid)) {
        outcome.record.catonDur = tracker.end(uid, timestampMs);
        outcome.ended = true;
    }
    return outcome;
}

void logBuffering(const BufferingOutcome& outcome, StallMedia media, bool began, corvane::log::Site site) {
    const rtc::logReport::RemoteJamInfo& record = outcome.record;
    if (media == StallMedia::Video && began) {
        LOG_AT(site, corvane::log::Level::Info)
            << "channelId:" << record.roomStr << ", uid:" << record.senderId
            << ", video buffering start, timestamp:" << record.timestampMs;
    } else if (media == StallMedia::Video && outcome.ended) {
        LOG_AT(site, corvane::log::Level::Info)
            << "channelId:" << record.roomStr << ", uid:" << record.senderId
            << ", video buffering end, timestamp:" << record.timestampMs << ", duration:" << record.catonDur;
    }
}

}  // namespace corvane::adapters
