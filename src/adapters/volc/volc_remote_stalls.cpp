#include "adapters/volc/volc_remote_stalls.h"

#include "diagnostics/system/system_info.h"

namespace rtc {

namespace {

using corvane::adapters::RemoteStallTracker;
using corvane::adapters::StallMedia;

// What the vendor counts as one stall before its duration is a stall for the collector.
constexpr int kVideoStallAllowanceMs = 500;
constexpr int kAudioStallAllowanceMs = 200;

struct StallWords {
    const char* began;
    const char* ended;
};
constexpr StallWords kVideoWords{.began = " video stall begin ", .ended = " video stall end "};
constexpr StallWords kAudioWords{.began = " audio stall begin ", .ended = " audio stall end "};

// The callback of one edge of one kind's stall: the record, then the line.
std::function<void(unsigned, int)> stallCallback(logReport::LogReporter& reporter, const StallRoom& room,
                                                 StallMedia media, bool began, corvane::log::Site site) {
    return [&reporter, &room, media, began, site](unsigned uid, int ms) {
        logReport::RemoteJamInfo record = corvane::adapters::stallRecord(media, began,
                                                                         {.roomStr = room.roomId,
                                                                          .senderId = uid,
                                                                          .uid = room.ownUid,
                                                                          .sessionId = room.sessionId,
                                                                          .timestampMs = getCurrentTimeMs()});
        if (!began) {
            record.catonDur = ms;
        }
        reporter.onRemoteJam(record);
        const StallWords& words = media == StallMedia::Video ? kVideoWords : kAudioWords;
        LOG_AT(site, corvane::log::Level::Info) << room.owner << " roomId: " << room.roomId << " uid " << uid
                                                << (began ? words.began : words.ended) << ms;
    };
}

void feed(logReport::LogReporter& reporter, const StallRoom& room, unsigned uid, int stall, StallMedia media,
          RemoteStallTracker& tracker, corvane::log::Site site) {
    tracker.update({.uid = uid,
                    .stall = stall,
                    .begin = stallCallback(reporter, room, media, true, site),
                    .end = stallCallback(reporter, room, media, false, site)});
}

}  // namespace

int videoStallOf(const bytertc::RemoteStreamStats& stats) {
    return stats.video_stats.stall_duration - stats.video_stats.stall_count * kVideoStallAllowanceMs;
}

int audioStallOf(const bytertc::RemoteStreamStats& stats) {
    return stats.audio_stats.stall_duration - stats.audio_stats.stall_count * kAudioStallAllowanceMs;
}

void feedStallTrackers(logReport::LogReporter& reporter, const StallRoom& room, unsigned uid,
                       const bytertc::RemoteStreamStats& stats, RemoteStallTracker& video,
                       RemoteStallTracker& audio, corvane::log::Site site) {
    feed(reporter, room, uid, videoStallOf(stats), StallMedia::Video, video, site);
    feed(reporter, room, uid, audioStallOf(stats), StallMedia::Audio, audio, site);
}

void clearStallTracker(RemoteStallTracker& tracker, std::string_view label, corvane::log::Site site) {
    const std::size_t held = tracker.size();
    if (held == 0) {
        return;
    }
    LOG_AT(site, corvane::log::Level::Info) << label << held;
    tracker.clear();
}

}  // namespace rtc
