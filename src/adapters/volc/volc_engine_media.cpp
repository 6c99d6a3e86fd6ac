// rtc::VolcRtcEngine: local and remote media control: capture, mutes with their telemetry, remote
// and local volumes, default subscription, loopback recording, the link probe and sound effects.
#include <string>
#include <utility>

#include "adapters/shared/mute_bookkeeping.h"
#include "adapters/volc/audio/volc_audio_mixing_manager.h"
#include "adapters/volc/volc_rtc_engine.h"
#include "adapters/volc/volc_rtc_video_multi.h"

namespace rtc {
namespace {

using corvane::adapters::recordAllRemoteMute;
using corvane::adapters::recordRemoteMute;
using corvane::adapters::reportLocalMute;

constexpr int kRefused = -1;
constexpr const char* kUnsupported = "not support this function in volc wrapper";

// Remote states of the made-up events that show a muted stream as stopped and an unmuted one as
// running again; the reasons tell them from the vendor's own.
constexpr int kRemoteStopped = 0;
constexpr int kRemoteRunning = 2;
constexpr int kReasonMutedLocally = 3;
constexpr int kReasonUnmutedLocally = 4;

constexpr int kLoopbackChannels = 2;
// Fallback options the vendor knows; any other is sent as "no fallback".
constexpr int kFallbackNone = 0;
constexpr int kFallbackMax = 2;
// Effect mixing: played locally only, or published too.
constexpr int kMixLocal = 0;
constexpr int kMixPublished = 2;

}  // namespace

bool VolcRtcEngine::withMainRoom(const std::function<void(bytertc::IRTCRoom&)>& call) {
    std::lock_guard lock(m_roomMutex);
    if (m_rtcVideoEngine == nullptr || m_rtcRoom == nullptr) {
        return false;
    }
    call(*m_rtcRoom);
    return true;
}

int VolcRtcEngine::enableLocalVideo(bool enable) {
    LOG_INFO << "enable: " << enable << ", isSharing: " << isSharing;
    return isSharing ? kRefused : 0;
}

int VolcRtcEngine::enableLocalAudio(bool enable) {
    LOG_INFO << "enable: " << enable;
    if (m_rtcVideoEngine == nullptr) {
        return kRefused;
    }
    if (enable) {
        m_rtcVideoEngine->startAudioCapture();
    } else {
        m_rtcVideoEngine->stopAudioCapture();
    }
    return 0;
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
    const bytertc::MediaStreamType type =
        stream == RemoteStream::Video ? bytertc::kMediaStreamTypeVideo : bytertc::kMediaStreamTypeAudio;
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
    const bytertc::MediaStreamType type =
        stream == RemoteStream::Video ? bytertc::kMediaStreamTypeVideo : bytertc::kMediaStreamTypeAudio;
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

int VolcRtcEngine::setDefaultMuteAllRemoteAudioStreams(bool mute) {
    LOG_INFO << "mute: " << mute;
    if (m_rtcVideoEngine == nullptr) {
        return kRefused;
    }
    std::lock_guard lock(m_roomMutex);
    m_roomConfig.is_auto_subscribe_audio = !mute;
    return 0;
}

int VolcRtcEngine::setDefaultMuteAllRemoteVideoStreams(bool mute) {
    LOG_INFO << "mute: " << mute;
    if (m_rtcVideoEngine == nullptr) {
        return kRefused;
    }
    std::lock_guard lock(m_roomMutex);
    m_roomConfig.is_auto_subscribe_video = !mute;
    return 0;
}

void VolcRtcEngine::setSubscribeOption(bool autoSubscribeAudio, bool autoSubscribeVideo) {
    LOG_INFO << "autoSubscribeAudio: " << autoSubscribeAudio << ", autoSubscribeVideo: " << autoSubscribeVideo;
    std::lock_guard lock(m_roomMutex);
    m_roomConfig.is_auto_subscribe_audio = autoSubscribeAudio;
    m_roomConfig.is_auto_subscribe_video = autoSubscribeVideo;
}

void VolcRtcEngine::setRemoteVolume(unsigned int uid, int volume, const char* channelId) {
    const std::string room = channelId != nullptr ? std::string(channelId) : roomId();
    LOG_INFO << "uid: " << uid << ", volume: " << volume << ", channelId: " << room;
    if (m_rtcVideoEngine == nullptr) {
        return;
    }
    m_rtcVideoEngine->setRemoteAudioPlaybackVolume(room.c_str(), std::to_string(uid).c_str(), volume);
}

int VolcRtcEngine::adjustRecordingSignalVolume(int volume) {
    LOG_INFO << "volume: " << volume;
    if (m_rtcVideoEngine == nullptr) {
        return kRefused;
    }
    m_recordingVolumeAdjusted = volume == 0;
    return m_rtcVideoEngine->setCaptureVolume(bytertc::kStreamIndexMain, volume);
}

int VolcRtcEngine::adjustPlaybackSignalVolume(int volume) {
    LOG_INFO << "volume: " << volume;
    if (m_rtcVideoEngine == nullptr) {
        return kRefused;
    }
    return m_rtcVideoEngine->setPlaybackVolume(volume);
}

bool VolcRtcEngine::enableAudioVolumeIndication(int interval) {
    LOG_INFO << "interval: " << interval;
    if (m_rtcVideoEngine == nullptr) {
        return false;
    }
    const bytertc::AudioPropertiesConfig config{.interval = interval, .enable_vad = true};
    m_rtcVideoEngine->enableAudioPropertiesReport(config);
    return true;
}

int VolcRtcEngine::enableLoopbackRecording(bool enabled, const char* deviceName) {
    LOG_INFO << "enabled: " << enabled << ", deviceName: " << (deviceName != nullptr ? deviceName : "");
    m_loopbackRecording = enabled;
    // A copy first: the join hands back this member's own text.
    std::string name = deviceName != nullptr ? deviceName : "";
    m_loopbackDeviceName = std::move(name);
    // Without a room the flag waits for the next join, which starts the capture itself.
    const bool done = withMainRoom([this, enabled](bytertc::IRTCRoom& /*room*/) {
        if (enabled) {
            m_rtcVideoEngine->setScreenAudioStreamIndex(bytertc::kStreamIndexMain);
            m_rtcVideoEngine->setScreenAudioChannel(kLoopbackChannels);
            m_rtcVideoEngine->startScreenAudioCapture();
        } else {
            m_rtcVideoEngine->stopScreenAudioCapture();
        }
    });
    return done ? 0 : kRefused;
}

int VolcRtcEngine::enableLastmileTest() {
    if (m_rtcVideoEngine == nullptr) {
        return kRefused;
    }
    const int ret = m_rtcVideoEngine->startNetworkDetection(true, 0, true, 0);
    LOG_INFO << "ret = " << ret;
    return ret;
}

int VolcRtcEngine::disableLastmileTest() {
    LOG_INFO << "";
    if (m_rtcVideoEngine == nullptr) {
        return kRefused;
    }
    m_rtcVideoEngine->stopNetworkDetection();
    return 0;
}

int VolcRtcEngine::setRemoteSubscribeFallbackOption(int option) {
    if (m_rtcVideoEngine == nullptr) {
        return kRefused;
    }
    const int sent = option >= kFallbackNone && option <= kFallbackMax ? option : kFallbackNone;
    const int nRet = m_rtcVideoEngine->setRemoteSubscribeFallbackOption(sent);
    LOG_INFO << "option = " << option << " nRet = " << nRet;
    return nRet;
}

int VolcRtcEngine::applyRemoteStreamSubscribeAdvice(unsigned int userId, REMOTE_VIDEO_STREAM_TYPE streamType) {
    LOG_INFO << "applyRemoteStreamSubscribeAdvice userId = " << userId << " streamType = " << streamType;
    // An advice of type 2 asks for the small stream.
    constexpr int kAdvisedSmall = 2;
    const REMOTE_VIDEO_STREAM_TYPE type =
        static_cast<int>(streamType) == kAdvisedSmall ? REMOTE_VIDEO_STREAM_LOW : streamType;
    return setRemoteVideoStreamType(userId, type);
}

int VolcRtcEngine::setRemoteUserPriority(unsigned int uid, int userPriority) {
    LOG_INFO << "uid=" << uid << " userPriority=" << userPriority;
    LOG_WARN << kUnsupported;
    return kRefused;
}

void VolcRtcEngine::enableAudioDump(bool /*enable*/) { LOG_WARN << kUnsupported; }

int VolcRtcEngine::enablePlayoutBlackNameDevice(bool /*enable*/) {
    LOG_WARN << kUnsupported;
    return kRefused;
}

int VolcRtcEngine::enableRecordingBlackNameDevice(bool /*enable*/) {
    LOG_WARN << kUnsupported;
    return kRefused;
}

int VolcRtcEngine::playEffect(int soundId, const char* filePath, int loopCount, double /*pitch*/, double /*pan*/,
                              int /*gain*/, bool publish, int startPos) {
    LOG_INFO << "soundId =" << soundId << ", loopCount =" << loopCount << ", startPos =" << startPos
             << ", publish =" << publish;
    if (m_rtcVideoEngine == nullptr) {
        return kRefused;
    }
    const bytertc::AudioMixingConfig config{
        .type = publish ? kMixPublished : kMixLocal,
        .play_count = loopCount,
        .position = startPos,
    };
    std::lock_guard lock(m_mixingManagerMutex);
    if (m_audioMixingManager != nullptr) {
        m_audioMixingManager->startAudioMixing(soundId, filePath != nullptr ? filePath : "", config);
    }
    return 0;
}

}  // namespace rtc
