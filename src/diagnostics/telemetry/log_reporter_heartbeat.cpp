// rtc::logReport::LogReporter: the local heartbeat, one for the main room and one for the channels.
// Each tick samples what the engines handed in during the last second; every 15th tick of a
// heartbeat turns its samples into pri 350 records: one for the main room, one per joined channel.
#include <sstream>

#include "common/log.h"
#include "diagnostics/system/system_info.h"
#include "diagnostics/telemetry/local_beat.h"

namespace rtc::logReport {
namespace {

// On each tick the main-room heartbeat copies the engine's sample for the channel heartbeat, and
// each of the two then collects values into its own arrays. Only the side that is broadcasting
// takes real samples; while a channel broadcasts, the main room collects zeros. Each side has its
// own tick counter, and when that is due it sends its records before its arrays are cleared. The
// sampled flag remembers that real samples were taken since the last detailed record, so they are
// still reported if broadcasting moves to the other side in between.
constexpr int kTicksPerRecord = 15;
constexpr int kRoomStateLogPeriod = 30;
constexpr int kArrayLogPeriod = 10;
// Channel records are sent with this pri too.
constexpr int kMainRoomPri = 350;

void appendMedia(LocalWorkArrays& arrays, const LocalWorkState& sample) {
    arrays.videoFpsArray.push_back(sample.videoFps);
    arrays.videoBpsArray.push_back(sample.videoBps);
    arrays.audioBpsArray.push_back(sample.audioBps);
    arrays.volumeArray.push_back(sample.volume);
    arrays.videoEncodeFpsArray.push_back(sample.videoEncodeFps);
    arrays.audioEncodeFpsArray.push_back(sample.audioEncodeFps);
}

// Also adds the two publish flags, so a tick without a broadcast in the main room still fills one
// place in every array.
void appendZeros(LocalWorkArrays& arrays) {
    appendMedia(arrays, LocalWorkState{});
    arrays.isPublishVideoArray.push_back(0);
    arrays.isPublishAudioArray.push_back(0);
}

// The values that stand until overwritten.
void addLasting(nlohmann::json& pridata, const LocalWorkState& sample) {
    pridata["gatewayRtt"] = sample.gatewayRtt;
    pridata["vRtt"] = sample.vRtt;
    pridata["aRtt"] = sample.aRtt;
    pridata["appcpu"] = sample.appcpu;
    pridata["appMem"] = sample.appMem;
}

// The single values come from the latest sample, while the arrays hold the values collected since
// they were last cleared. The permissions are queried when the record is built, not when the
// samples are taken.
void addLocalMedia(nlohmann::json& pridata, const LocalWorkState& sample, const LocalWorkArrays& arrays) {
    pridata["videoWidth"] = sample.videoWidth;
    pridata["videoHeight"] = sample.videoHeight;
    pridata["videoEncodeFps"] = sample.videoEncodeFps;
    pridata["audioEncodeFps"] = sample.audioEncodeFps;
    pridata["externalVideoFps"] = sample.externalVideoFps;
    pridata["videoFps"] = sample.videoFps;
    pridata["videoTargetFps"] = sample.videoTargetFps;
    pridata["volume"] = sample.volume;
    pridata["videoBps"] = sample.videoBps;
    pridata["videoTargetBps"] = sample.videoTargetBps;
    pridata["delay"] = sample.delay;
    pridata["audioBps"] = sample.audioBps;
    pridata["videoLostRate"] = sample.videoLostRate;
    pridata["audioLostRate"] = sample.audioLostRate;
    pridata["audioPermission"] = std::to_string(getAudioPermission());
    pridata["videoPermission"] = std::to_string(getVideoPermission());
    pridata["videoFpsArray"] = arrays.videoFpsArray;
    pridata["volumeArray"] = arrays.volumeArray;
    pridata["videoBpsArray"] = arrays.videoBpsArray;
    pridata["audioBpsArray"] = arrays.audioBpsArray;
    pridata["videoEncodeFpsArray"] = arrays.videoEncodeFpsArray;
    pridata["audioEncodeFpsArray"] = arrays.audioEncodeFpsArray;
}

// Advances a 1-to-15 counter; true when it was due.
bool advance(int& tick) {
    // Starting from 1, fourteen calls return false and bring the counter to 15; the fifteenth
    // returns true and starts again at 1.
    if (tick == kTicksPerRecord) {
        tick = 1;
        return true;
    }
    ++tick;
    return false;
}

}  // namespace

void LogReporter::localHeartBeat() {
    if (!m_heartbeatEnabled) {
        return;
    }
    // Must precede the copy on the next line, so that the channel sample gets the same external
    // frame rate.
    localWorkStateEngine_.externalVideoFps = m_externalVideoFps.load();
    // The channel heartbeat works on this copy, because the engine sample is reset at the end of
    // this method.
    localWorkStateChannel_ = localWorkStateEngine_;
    const std::string& roomId = localWorkStateEngine_.roomId;
    if (!m_broadcastInChannel) {
        sampleLocal(*m_mainBeat, localWorkStateEngine_, roomId, true, LOG_SITE());
    } else {
        appendZeros(localWorkStateEngineArray_);
    }
    logArrays(*m_mainBeat, roomId, LOG_SITE());
    // Advanced after logArrays, so the count in the log is the number of the tick just sampled.
    const bool due = advance(m_mainBeat->tick);
    if (due) {
        sendMainRoomRecord();
    }
    // The reset belongs after the record, which still reads the per-second values of this tick. It
    // happens on every tick, the array clearing only after a record.
    resetLocalWorkState();
    if (due) {
        clearLocalWorkArrays(localWorkStateEngineArray_);
    }
}

void LogReporter::localHeartBeat_Channel() {
    if (m_broadcastInChannel) {
        sampleLocal(*m_channelBeat, localWorkStateChannel_, m_broadcastChannelId, false, LOG_SITE());
        logArrays(*m_channelBeat, m_broadcastChannelId, LOG_SITE());
    }
    // The counter moves on even while no channel is broadcasting, so joined channels still get
    // their periodic records with the lasting values.
    const bool due = advance(m_channelBeat->tick);
    if (due) {
        for (const auto& [channelId, sessionId] : m_channels) {
            sendChannelRecord(channelId, sessionId);
        }
    }
    resetLocalWorkState();
    if (due) {
        clearLocalWorkArrays(localWorkStateChannelArray_);
    }
}

// Media values are added on every call, publish flags only when the room is known. If the room is
// unknown for the first 5 of 15 ticks, the media arrays end with 15 entries and the flag arrays
// with 10.
void LogReporter::sampleLocal(LocalBeat& beat, const LocalWorkState& sample, const std::string& roomId,
                              bool requireRoomId, corvane::log::Site site) {
    appendMedia(beat.arrays, sample);
    const auto room = m_currentRoomStateMap.find(roomId);
    // The main room passes requireRoomId as true, so an empty id counts as unknown even if the map
    // has an entry under the empty key.
    if ((!requireRoomId || !roomId.empty()) && room != m_currentRoomStateMap.end()) {
        beat.arrays.isPublishVideoArray.push_back(room->second.isPublishVideo);
        beat.arrays.isPublishAudioArray.push_back(room->second.isPublishAudio);
    } else {
        logRoomStates(beat, site);
    }
    beat.sampled = true;
}

void LogReporter::logRoomStates(LocalBeat& beat, corvane::log::Site site) {
    // Logs on the 1st, 31st and 61st call. Calls happen only on ticks whose room was not found, so
    // this does not count every tick.
    if (beat.roomStateLogs++ % kRoomStateLogPeriod != 0) {
        return;
    }
    std::ostringstream rooms;
    for (const auto& [roomId, state] : m_currentRoomStateMap) {
        rooms << "[roomId:" << roomId << " role:" << state.role << " isPublishVideo:" << state.isPublishVideo
              << " isPublishAudio:" << state.isPublishAudio << "] ";
    }
    LOG_AT(site, corvane::log::Level::Info) << "m_currentRoomStateMap size: " << m_currentRoomStateMap.size()
                                            << rooms.str() << " timestamp:" << getCurrentTimeMs();
}

// The media arrays of the beat must already hold a value, because back() on an empty container is
// undefined. Sampling therefore comes before this call in both heartbeats. It logs on the 1st,
// 11th and 21st call.
void LogReporter::logArrays(LocalBeat& beat, const std::string& roomId, corvane::log::Site site) {
    if (beat.arrayLogs++ % kArrayLogPeriod != 0) {
        return;
    }
    const LocalWorkArrays& a = beat.arrays;
    const std::uint64_t now = getCurrentTimeMs();
    LOG_AT(site, corvane::log::Level::Info)
        << beat.arraysName << " values1:"
        << " count:" << beat.tick << " roomId:" << roomId << " videoFps:" << a.videoFpsArray.back()
        << " videoBps:" << a.videoBpsArray.back() << " audioBps:" << a.audioBpsArray.back()
        << " volume:" << a.volumeArray.back() << " videoEncodeFps:" << a.videoEncodeFpsArray.back()
        << " audioEncodeFps:" << a.audioEncodeFpsArray.back() << " time:" << now;
    // The flag arrays can still be empty here, when sampleLocal has not found the room since they
    // were last cleared.
    if (!a.isPublishAudioArray.empty()) {
        LOG_AT(site, corvane::log::Level::Info)
            << beat.arraysName << " values2:" << beat.secondCountLabel << beat.tick << " roomId:" << roomId
            << " isPublishVideo:" << a.isPublishVideoArray.back()
            << " isPublishAudio:" << a.isPublishAudioArray.back() << " time:" << now;
    }
}

void LogReporter::sendMainRoomRecord() {
    const LocalWorkState& sample = localWorkStateEngine_;
    nlohmann::json pridata = {{"sessionId", m_sessionId},
                              {"streamId", m_streamId},
                              {"audioOutputCount", m_audioOutputCount.load()},
                              {"videoOutputCount", m_videoOutputCount.load()},
                              {"audioRecordLongElapsedCount", m_audioRecordLongElapsedCount.load()},
                              {"isPublishVideoArray", localWorkStateEngineArray_.isPublishVideoArray},
                              {"isPublishAudioArray", localWorkStateEngineArray_.isPublishAudioArray},
                              {"audioClip", m_audioClipCount.exchange(0)}};
    addLasting(pridata, sample);
    // If the broadcast moved to a channel after some main-room ticks, the flag is still set and
    // the media detail goes out once more. The next record, if the channel broadcasts throughout,
    // has only the lasting values and the flag arrays.
    if (!m_broadcastInChannel || m_mainBeat->sampled) {
        addLocalMedia(pridata, sample, localWorkStateEngineArray_);
        m_mainBeat->sampled = false;
    }
    sendRecord(kMainRoomPri, sample.roomId, std::move(pridata), m_uid);
}

void LogReporter::sendChannelRecord(const std::string& channelId, const std::string& sessionId) {
    const LocalWorkState& sample = localWorkStateChannel_;
    nlohmann::json pridata = {{"sessionId", sessionId}, {"streamId", m_streamId}};
    addLasting(pridata, sample);
    // Only the broadcasting channel gets media detail; others get the lasting values. If the
    // broadcast stops at tick 9, the flag keeps its samples eligible for the record at tick 15,
    // provided m_broadcastChannelId still names that channel.
    if ((m_broadcastInChannel || m_channelBeat->sampled) && channelId == m_broadcastChannelId) {
        addLocalMedia(pridata, sample, localWorkStateChannelArray_);
        pridata["isPublishVideoArray"] = localWorkStateChannelArray_.isPublishVideoArray;
        pridata["isPublishAudioArray"] = localWorkStateChannelArray_.isPublishAudioArray;
        m_channelBeat->sampled = false;
    }
    sendRecord(kMainRoomPri, channelId, std::move(pridata), m_uid);
}

void LogReporter::resetLocalWorkState() {
    auto reset = [this] {
        localWorkStateEngine_.resetPerSecond();
        // Without this, the next localHeartBeat would load the old frame rate into the fresh
        // sample.
        m_externalVideoFps = 0;
    };
    if (m_runloop.load() == nullptr) {
        reset();  // before the worker exists: `release` calls this under the set-up lock
    } else {
        post(reset);
    }
}

void LogReporter::clearLocalWorkArrays(LocalWorkArrays& arrays) { arrays.clear(); }

}  // namespace rtc::logReport
