// rtc::VolcRtcEngine: local and remote mutes with their telemetry. Local mutes are kept for the next
// join and follow the relay engine; remote mutes also show the stream as stopped to the application.
#include <string>

#include "adapters/shared/mute_bookkeeping.h"
#include "adapters/volc/volc_rtc_engine.h"
#include "adapters/volc/volc_rtc_video_multi.h"

namespace rtc {
namespace {

using corvane::adapters::recordAllRemoteMute;
using corvane::adapters::recordRemoteMute;
using corvane::adapters::reportLocalMute;

// Remote states of the made-up events that show a muted stream as stopped and an unmuted one as
// running again; the reasons tell them from the vendor's own.
constexpr int kRemoteStopped = 0;
constexpr int kRemoteRunning = 2;
constexpr int kReasonMutedLocally = 3;
constexpr int kReasonUnmutedLocally = 4;

bytertc::MediaStreamType mediaTypeOf(RemoteStream stream) {
    return stream == RemoteStream::Video ? bytertc::kMediaStreamTypeVideo : bytertc::kMediaStreamTypeAudio;
}

bytertc::PausedMediaType pausedMediaOf(RemoteStream stream) {
    return stream == RemoteStream::Video ? bytertc::kPausedMediaTypeVideo : bytertc::kPausedMediaTypeAudio;
}

}  // namespace

bool VolcRtcEngine::withMainRoom(const std::function<void(bytertc::IRTCRoom&)>& call) {
    std::lock_guard lock(m_roomMutex);
    if (m_rtcVideoEngine == nullptr || m_rtcRoom == nullptr) {
        return false;
    }
    call(*m_rtcRoom);
    return true;
}

void VolcRtcEngine::muteLocalVideo(bool mute) {
    LOG_INFO << "mute: " << mute;
    m_videoMuteStatus = mute;
    const bool done = withMainRoom([mute](bytertc::IRTCRoom& room) { room.publishStreamVideo(!mute); });
    if (!done) {
        return;
    }
    forwardMuteToRelay(RemoteStream::Video, mute);
    reportLocalMute(*this, roomId(), RemoteStream::Video, mute);
}

void VolcRtcEngine::muteLocalAudio(bool mute) {
    LOG_INFO << "mute: " << mute;
    m_audioMuteStatus = mute;
    const bool done = withMainRoom([mute](bytertc::IRTCRoom& room) { room.publishStreamAudio(!mute); });
    if (!done) {
        return;
    }
    forwardMuteToRelay(RemoteStream::Audio, mute);
    reportLocalMute(*this, roomId(), RemoteStream::Audio, mute);
}

void VolcRtcEngine::forwardMuteToRelay(RemoteStream stream, bool mute) {
    std::lock_guard lock(m_videoMultiMutex);
    if (m_videoMulti == nullptr || !m_videoMulti->isInRoom()) {
        return;
    }
    if (stream == RemoteStream::Video) {
        m_videoMulti->muteLocalVideo(mute);
    } else {
        m_videoMulti->muteLocalAudio(mute);
    }
}

void VolcRtcEngine::muteRemoteVideo(unsigned int uid, bool mute) {
    LOG_INFO << "uid: " << uid << ", mute: " << mute;
    muteRemoteStream(uid, RemoteStream::Video, mute);
}

void VolcRtcEngine::muteRemoteAudio(unsigned int uid, bool mute) {
    LOG_INFO << "uid: " << uid << ", mute: " << mute;
    muteRemoteStream(uid, RemoteStream::Audio, mute);
}

void VolcRtcEngine::muteRemoteStream(unsigned uid, RemoteStream stream, bool mute) {
    const std::string user = std::to_string(uid);
    const bytertc::MediaStreamType type = mediaTypeOf(stream);
    const bool done = withMainRoom([&](bytertc::IRTCRoom& room) {
        if (mute) {
            room.unsubscribeStream(user.c_str(), type);
        } else {
            room.subscribeStream(user.c_str(), type);
        }
    });
    if (!done) {
        return;
    }
    const std::string room = roomId();
    const bytertc::RemoteStreamKey key{.room_id = room.c_str(), .user_id = user.c_str()};
    auto& receive = stream == RemoteStream::Video ? m_remoteVideoReceive : m_remoteAudioReceive;
    auto& states = stream == RemoteStream::Video ? m_remoteVideoState : m_remoteAudioState;
    // The handlers read the receive flag themselves: it is set after a mute's event and before an
    // unmute's, and no lock of ours is held across them.
    if (mute) {
        remoteStateEvent(stream, key, kRemoteStopped, kReasonMutedLocally);
        std::lock_guard lock(m_remoteStateMutex);
        receive[uid] = false;
    } else {
        bool wasRunning = false;
        {
            std::lock_guard lock(m_remoteStateMutex);
            receive[uid] = true;
            const auto last = states.find(uid);
            wasRunning = last != states.end() && last->second == kRemoteRunning;
        }
        if (wasRunning) {
            remoteStateEvent(stream, key, kRemoteRunning, kReasonUnmutedLocally);
        }
    }
    recordRemoteMute(*this, room, uid, stream, mute);
}

void VolcRtcEngine::remoteStateEvent(RemoteStream stream, const bytertc::RemoteStreamKey& key, int state,
                                     int reason) {
    if (stream == RemoteStream::Video) {
        onRemoteVideoStateChanged(key, state, reason);
    } else {
        onRemoteAudioStateChanged(key, state, reason);
    }
}

void VolcRtcEngine::muteAllRemoteVideo(bool mute) {
    LOG_INFO << "mute: " << mute;
    muteAllRemoteStreams(RemoteStream::Video, mute);
}

void VolcRtcEngine::muteAllRemoteAudio(bool mute) {
    LOG_INFO << "mute: " << mute;
    muteAllRemoteStreams(RemoteStream::Audio, mute);
}

void VolcRtcEngine::muteAllRemoteStreams(RemoteStream stream, bool mute) {
    const bytertc::PausedMediaType type = pausedMediaOf(stream);
    const bool done = withMainRoom([type, mute](bytertc::IRTCRoom& room) {
        if (mute) {
            room.pauseAllSubscribedStream(type);
        } else {
            room.resumeAllSubscribedStream(type);
        }
    });
    if (done) {
        recordAllRemoteMute(*this, roomId(), stream, mute);
    }
}

}  // namespace rtc
