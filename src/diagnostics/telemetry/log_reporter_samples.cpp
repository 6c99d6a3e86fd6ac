// rtc::logReport::LogReporter: the statistics samples that the heartbeats report, and the remote
// senders they belong to. Every operation stores on the worker; none sends a record.
#include "diagnostics/telemetry/log_reporter.h"

namespace rtc::logReport {

// Each sample overwrites the one before it, with no averaging or history: a reader of
// localWorkStateEngine_ sees just the latest values.
void LogReporter::setLocalVideoStats(const LocalVideoReportInfo& info) {
    postSample([this, info] {
        if (!m_config.enabled) {
            return;
        }
        LocalWorkState& s = localWorkStateEngine_;
        // setVideoSize with uid 0 writes the same width and height, so whichever task runs last
        // decides the size.
        s.videoWidth = info.width;
        s.videoHeight = info.height;
        s.videoBps = info.sentBitrate;
        s.videoFps = static_cast<float>(info.sentFrameRate);
        s.videoTargetBps = info.videoTargetBps;
        s.videoTargetFps = static_cast<float>(info.videoTargetFps);
        s.videoEncodeFps = info.videoEncodeFps;
        s.videoLostRate = info.fractionLost;
        s.vRtt = info.vRtt;
    });
}

void LogReporter::setLocalAudioStats(const LocalAudioReportInfo& info) {
    postSample([this, info] {
        LocalWorkState& s = localWorkStateEngine_;
        s.audioEncodeFps = info.audioEncodeFps;
        s.audioLostRate = info.audioLostRate;
        s.aRtt = info.aRtt;
    });
}

void LogReporter::setAudioPermission(std::int32_t value) {
    post([this, value] { localWorkStateEngine_.permission = value; });
}

void LogReporter::setVideoPermission(std::int32_t value) {
    post([this, value] { localWorkStateEngine_.permission = value; });
}

// The room id travels beside the info because a remote sample is found by room and uid together.
void LogReporter::setRemoteVideoStats(const std::string& roomId, const RemoteVideoReportInfo& info) {
    postSample([this, roomId, info] {
        // While telemetry is off the lookup is skipped, and null then covers both cases: reporting
        // is off, or the sender is not known in this room. The statistics are dropped in either
        // case; they do not create a sender, which is the work of addRemoteUser.
        RemoteUserSample* s = m_config.enabled ? findRemote(roomId, info.uid) : nullptr;
        if (s == nullptr) {
            return;
        }
        s->videoWidth = static_cast<std::uint32_t>(info.width);
        s->videoHeight = static_cast<std::uint32_t>(info.height);
        s->videoBps = static_cast<std::uint32_t>(info.bitrateKbps);
        s->videoFps = static_cast<float>(info.frameRate);
        s->videoDecFps = static_cast<std::uint32_t>(info.videoDecFps);
        s->latency = info.latency;
        s->avDiff = info.avDiff;
        s->videoLost = static_cast<std::uint32_t>(info.videoLost);
        s->vJitter = info.vJitter;
        s->vDecodeDur = info.vDecodeDur;
        s->vRtt = info.vRtt;
    });
}

// Fills the audio half of the sample whose video half setRemoteVideoStats fills. Neither touches
// the other's fields, so the two may arrive in any order.
void LogReporter::setRemoteAudioStats(const std::string& roomId, const RemoteAudioReportInfo& info) {
    postSample([this, roomId, info] {
        RemoteUserSample* s = m_config.enabled ? findRemote(roomId, info.uid) : nullptr;
        if (s == nullptr) {
            return;
        }
        s->audioLost = static_cast<std::uint32_t>(info.audioLossRate);
        s->audioBps = static_cast<std::uint32_t>(info.audioBps);
        s->audioDecFps = static_cast<std::uint32_t>(info.audioDecFps);
        s->aJitter = info.aJitter;
        s->aRtt = info.aRtt;
        s->aDecodeDur = info.aDecodeDur;
    });
}

void LogReporter::setAudioVolume(const std::string& roomId, std::uint32_t uid, std::int32_t volume) {
    postSample([this, roomId, uid, volume] {
        if (!m_config.enabled) {
            return;
        }
        // Uid 0 stands for the local user, and the room id is then ignored. Any other uid must
        // already have a sample in the room, or the volume is dropped.
        if (uid == 0) {
            localWorkStateEngine_.volume = static_cast<float>(volume);
        } else if (RemoteUserSample* s = findRemote(roomId, uid)) {
            s->audioVolume = static_cast<float>(volume);
        }
    });
}

void LogReporter::addRemoteUser(const std::string& roomId, std::uint64_t uid, const std::string& sessionId) {
    post([this, roomId, uid, sessionId] {
        // Adding a sender that is already present resets its whole sample, so statistics from an
        // earlier session do not carry over into the new one.
        RemoteUserSample& s = m_remoteUsers[roomId][uid] = RemoteUserSample{};
        s.sessionId = sessionId;
        // Picks up a subscription set before the sender was added: if setSubscribeAudiostates
        // stored 1 for this room and uid, the new sample starts with 1. With nothing stored,
        // operator[] creates the entry with 0 and the sample gets 0.
        s.isSubscribeAudio = m_audioSubscribeStates[roomId][uid];
        s.isSubscribeVideo = m_videoSubscribeStates[roomId][uid];
    });
}

namespace {

// A template because the maps differ in what they hold per uid: samples in one, int states in the
// other two.
template <typename Map>
void eraseMember(Map& rooms, const std::string& roomId, std::uint64_t uid) {
    // Looks the room up with find, since operator[] would create an empty room just to erase from
    // it.
    const auto room = rooms.find(roomId);
    if (room == rooms.end()) {
        return;
    }
    room->second.erase(uid);
    // A room goes with its last member, so rooms that everyone has left do not pile up in the map.
    // The iterator is invalid after the erase and is not used again.
    if (room->second.empty()) {
        rooms.erase(room);
    }
}

}  // namespace

// The sample and both subscribe states go in one task. If a state stayed behind, addRemoteUser
// would copy it into the fresh sample when the same uid came back.
void LogReporter::removeRemoteUser(const std::string& roomId, std::uint64_t uid) {
    post([this, roomId, uid] {
        eraseMember(m_remoteUsers, roomId, uid);
        eraseMember(m_videoSubscribeStates, roomId, uid);
        eraseMember(m_audioSubscribeStates, roomId, uid);
    });
}

}  // namespace rtc::logReport
