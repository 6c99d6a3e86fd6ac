// rtc::logReport::LogReporter: the remote heartbeat. Each tick samples every remote sender of every
// room; every 15th tick (counted while any room has senders) sends one pri 351 record per room,
// describing each of its senders.
#include "diagnostics/telemetry/log_reporter.h"

namespace rtc::logReport {
namespace {

// remoteHeartBeat appends the current values of each sender to that sender's arrays, then resets
// the per-second values while keeping the arrays. On the due tick it leaves the reset to
// sendRemoteRecord, which first describes every sender and then resets the values and clears the
// arrays. One tick counter serves all rooms, so their records are due together.
constexpr int kTicksPerRecord = 15;
constexpr int kRemotePri = 351;
constexpr int kHeartbeatMs = 1000;  // "hbDur" of every remote entry

// The arrays are copied into the JSON value, so the caller may reset and clear the sample as soon
// as this returns.
nlohmann::json describeSender(std::uint64_t senderId, const RemoteUserSample& s) {
    return {{"senderId", senderId},
            {"videoWidth", s.videoWidth},
            {"videoHeight", s.videoHeight},
            {"videoBps", s.videoBps},
            {"videoDelay", s.videoDelay},
            {"videoLost", s.videoLost},
            {"audioDelay", s.audioDelay},
            {"audioLost", s.audioLost},
            {"audioBps", s.audioBps},
            {"videoDecFps", s.videoDecFps},
            {"audioDecFps", s.audioDecFps},
            {"videoFps", s.videoFps},
            {"audioVolume", s.audioVolume},
            {"avDiff", s.avDiff},
            {"latency", s.latency},
            {"vJitter", s.vJitter},
            {"vRtt", s.vRtt},
            {"vDecodeDur", s.vDecodeDur},
            {"aDecodeDur", s.aDecodeDur},
            {"aJitter", s.aJitter},
            {"aRtt", s.aRtt},
            {"hbDur", kHeartbeatMs},
            {"videoFpsArray", s.videoFpsArray},
            {"audioVolumeArray", s.audioVolumeArray},
            {"videoBpsArray", s.videoBpsArray},
            {"audioBpsArray", s.audioBpsArray},
            {"videoDecFpsArray", s.videoDecFpsArray},
            {"audioDecFpsArray", s.audioDecFpsArray},
            {"isSubscribeVideoArray", s.isSubscribeVideoArray},
            {"isSubscribeAudioArray", s.isSubscribeAudioArray}};
}

}  // namespace

void LogReporter::remoteHeartBeat() {
    // Returning here also holds the tick counter still, so a window interrupted by an empty map
    // resumes where it stopped.
    if (m_remoteUsers.empty()) {
        return;
    }
    // Decided before sampling, so the due tick's own values are still collected. A sender first
    // seen at tick 11 has 5 entries per array in the record, one each for ticks 11 to 15.
    const bool due = m_remoteTick == kTicksPerRecord;
    for (auto& [roomId, senders] : m_remoteUsers) {
        for (auto& [senderId, s] : senders) {
            s.videoFpsArray.push_back(s.videoFps);
            s.videoBpsArray.push_back(s.videoBps);
            s.audioBpsArray.push_back(static_cast<std::int32_t>(s.audioBps));
            s.videoDecFpsArray.push_back(static_cast<std::int32_t>(s.videoDecFps));
            s.audioDecFpsArray.push_back(static_cast<std::int32_t>(s.audioDecFps));
            s.audioVolumeArray.push_back(s.audioVolume);
            s.isSubscribeVideoArray.push_back(s.isSubscribeVideo);
            // A muted sender counts as not subscribed for audio, while its isSubscribeAudio flag
            // keeps its value for after the mute.
            s.isSubscribeAudioArray.push_back(s.audioMuted ? 0 : s.isSubscribeAudio);
            // On the due tick the values must survive this loop, because describeSender reports
            // them alongside the arrays.
            if (!due) {
                resetRemoteSample(s);
            }
        }
    }
    if (!due) {
        ++m_remoteTick;
        return;
    }
    m_remoteTick = 1;
    for (auto& [roomId, senders] : m_remoteUsers) {
        sendRemoteRecord(roomId, senders);
    }
}

void LogReporter::sendRemoteRecord(const std::string& roomId,
                                   std::map<std::uint64_t, RemoteUserSample>& senders) {
    nlohmann::json describe = nlohmann::json::array();
    for (auto& [senderId, sample] : senders) {
        // Describing comes first: the two calls after it wipe what it reads.
        describe.push_back(describeSender(senderId, sample));
        resetRemoteSample(sample);
        clearRemoteArrays(sample);
    }
    nlohmann::json pridata = {
        {"sessionId", senders.empty() ? std::string() : senders.begin()->second.sessionId},
        {"streamId", m_streamId},
        {"describe", std::move(describe)}};
    sendRecord(kRemotePri, roomId, std::move(pridata), m_uid);
}

// Starts from a default sample and carries over only the session id, the subscription and mute
// flags and the arrays. Everything else returns to its default, so a field added to
// RemoteUserSample is wiped on each tick unless it is also carried over here.
void LogReporter::resetRemoteSample(RemoteUserSample& sample) {
    RemoteUserSample cleared;
    cleared.sessionId = std::move(sample.sessionId);
    cleared.isSubscribeVideo = sample.isSubscribeVideo;
    cleared.isSubscribeAudio = sample.isSubscribeAudio;
    cleared.audioMuted = sample.audioMuted;
    // The arrays are moved, not copied, which leaves the old sample without them until the final
    // assignment puts them back.
    cleared.videoFpsArray = std::move(sample.videoFpsArray);
    cleared.videoBpsArray = std::move(sample.videoBpsArray);
    cleared.audioBpsArray = std::move(sample.audioBpsArray);
    cleared.videoDecFpsArray = std::move(sample.videoDecFpsArray);
    cleared.audioDecFpsArray = std::move(sample.audioDecFpsArray);
    cleared.audioVolumeArray = std::move(sample.audioVolumeArray);
    cleared.isSubscribeVideoArray = std::move(sample.isSubscribeVideoArray);
    cleared.isSubscribeAudioArray = std::move(sample.isSubscribeAudioArray);
    sample = std::move(cleared);
}

// These are the same eight arrays that remoteHeartBeat fills. One missed here would keep growing
// and repeat old values in every later record.
void LogReporter::clearRemoteArrays(RemoteUserSample& sample) {
    sample.videoFpsArray.clear();
    sample.videoBpsArray.clear();
    sample.audioBpsArray.clear();
    sample.videoDecFpsArray.clear();
    sample.audioDecFpsArray.clear();
    sample.audioVolumeArray.clear();
    sample.isSubscribeVideoArray.clear();
    sample.isSubscribeAudioArray.clear();
}

}  // namespace rtc::logReport
