#include "adapters/shared/mute_bookkeeping.h"

#include <array>
#include <cstddef>

namespace corvane::adapters {

namespace {

struct MuteKinds {
    MuteOperation operation;
    int mute;
    int unmute;
};

constexpr std::array<MuteKinds, 6> kMuteKinds{{
    {.operation = MuteOperation::AllRemoteVideo, .mute = 1, .unmute = 3},
    {.operation = MuteOperation::AllRemoteAudio, .mute = 2, .unmute = 4},
    {.operation = MuteOperation::LocalVideo, .mute = 5, .unmute = 7},
    {.operation = MuteOperation::LocalAudio, .mute = 6, .unmute = 8},
    {.operation = MuteOperation::RemoteVideo, .mute = 9, .unmute = 11},
    {.operation = MuteOperation::RemoteAudio, .mute = 10, .unmute = 12},
}};

MuteOperation pick(rtc::RemoteStream stream, MuteOperation video, MuteOperation audio) noexcept {
    return stream == rtc::RemoteStream::Video ? video : audio;
}

}  // namespace

int muteReportKind(MuteOperation operation, bool mute) noexcept {
    for (const MuteKinds& kinds : kMuteKinds) {
        if (kinds.operation == operation) {
            return mute ? kinds.mute : kinds.unmute;
        }
    }
    return 0;
}

void reportLocalMute(rtc::BaseRtcEngine& engine, const std::string& roomId, rtc::RemoteStream stream,
                     bool mute) {
    const MuteOperation operation = pick(stream, MuteOperation::LocalVideo, MuteOperation::LocalAudio);
    engine.reportMuteOperation(roomId, muteReportKind(operation, mute), 0);
}

void recordRemoteMute(rtc::BaseRtcEngine& engine, const std::string& roomId, unsigned uid,
                      rtc::RemoteStream stream, bool mute) {
    engine.setRemoteStream(uid, stream, !mute);
    const MuteOperation operation = pick(stream, MuteOperation::RemoteVideo, MuteOperation::RemoteAudio);
    engine.reportMuteOperation(roomId, muteReportKind(operation, mute), uid);
}

void recordAllRemoteMute(rtc::BaseRtcEngine& engine, const std::string& roomId, rtc::RemoteStream stream,
                         bool mute) {
    engine.setAllRemoteStreams(stream, !mute);
    const MuteOperation operation =
        pick(stream, MuteOperation::AllRemoteVideo, MuteOperation::AllRemoteAudio);
    engine.reportMuteOperation(roomId, muteReportKind(operation, mute), 0);
}

}  // namespace corvane::adapters
