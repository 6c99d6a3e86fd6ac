// Local and remote media control: capture switches, mutes with their telemetry, remote volume,
// views and render modes, preview, remote stream choices and subscription.
#include <cstring>
#include <nlohmann/json.hpp>
#include <string>

#include "adapters/agora/agora_rtc_engine.h"
#include "adapters/shared/mute_bookkeeping.h"
#include "common/log.h"
#include "diagnostics/telemetry/log_reporter.h"

namespace rtc {

namespace {

using corvane::adapters::recordAllRemoteMute;
using corvane::adapters::recordRemoteMute;
using corvane::adapters::reportLocalMute;

constexpr int kViewRenderMode = 2;  // every view this adapter sets up fits its window
constexpr int kPublishing = 1;
constexpr int kNotPublishing = 0;

// A JSON string literal of `text`, quotes included; an ordinary id comes out as itself in quotes.
std::string jsonString(const std::string& text) {
    return nlohmann::json(text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

agora::rtc::VideoCanvas viewCanvas(WindowIdType view, unsigned uid, const char* channelId) {
    agora::rtc::VideoCanvas canvas{.view = view, .renderMode = kViewRenderMode, .uid = uid};
    if (channelId != nullptr) {
        // The vendor's record holds 64 characters and the terminating zero.
        std::strncpy(canvas.channelId, channelId, sizeof(canvas.channelId) - 1);
    }
    return canvas;
}

}  // namespace

int AgoraRtcEngine::enableLocalVideo(bool enable) {
    LOG_INFO << "enable: " << enable;
    if (m_useExternalVideoSource) {
        LOG_WARN << "m_useExternalVideoSource is true,return";
        return -1;
    }
    if (m_agoraEngine == nullptr) {
        return -1;
    }
    const int result = m_agoraEngine->enableLocalVideo(enable);
    if (result == 0) {
        m_localVideoEnabled = enable;
    } else {
        LOG_ERROR << "AgoraRtcEngine enableLocalVideo failed, return: " << result;
    }
    return result;
}

int AgoraRtcEngine::enableLocalAudio(bool enable) {
    LOG_INFO << "enable: " << enable;
    if (m_agoraEngine == nullptr) {
        return -1;
    }
    const int result = m_agoraEngine->enableLocalAudio(enable);
    if (result == 0) {
        m_localAudioEnabled = enable;
    } else {
        LOG_ERROR << "AgoraRtcEngine enableLocalAudio failed, return: " << result;
    }
    return result;
}

void AgoraRtcEngine::muteLocalVideo(bool mute) {
    LOG_INFO << "mute: " << mute;
    if (m_agoraEngine == nullptr) {
        return;
    }
    const std::string room = roomId();
    if (m_agoraEngine->muteLocalVideoStream(mute) == 0) {
        m_localVideoMuted = mute;
        reporter().setPublishSubscribeVideoStates(room, mute ? kNotPublishing : kPublishing);
    }
    reportLocalMute(*this, room, RemoteStream::Video, mute);
}

void AgoraRtcEngine::muteLocalAudio(bool mute) {
    LOG_INFO << "mute: " << mute;
    if (m_agoraEngine == nullptr) {
        return;
    }
    const std::string room = roomId();
    if (m_agoraEngine->muteLocalAudioStream(mute) == 0) {
        m_localAudioMuted = mute;
        reporter().setPublishSubscribeAudioStates(room, mute ? kNotPublishing : kPublishing);
    }
    reportLocalMute(*this, room, RemoteStream::Audio, mute);
}

void AgoraRtcEngine::muteRemoteVideo(unsigned int uid, bool mute) {
    LOG_INFO << "uid: " << uid << ", mute: " << mute;
    if (m_agoraEngine == nullptr) {
        return;
    }
    if (m_agoraEngine->muteRemoteVideoStream(uid, mute) == 0) {
        remoteVideoHook(uid, mute);
    }
    recordRemoteMute(*this, roomId(), uid, RemoteStream::Video, mute);
}

void AgoraRtcEngine::muteRemoteAudio(unsigned int uid, bool mute) {
    LOG_INFO << "uid: " << uid << ", mute: " << mute;
    if (m_agoraEngine == nullptr) {
        return;
    }
    m_agoraEngine->muteRemoteAudioStream(uid, mute);
    recordRemoteMute(*this, roomId(), uid, RemoteStream::Audio, mute);
}

void AgoraRtcEngine::muteAllRemoteVideo(bool mute) {
    LOG_INFO << "mute: " << mute;
    if (m_agoraEngine == nullptr) {
        return;
    }
    const std::string room = roomId();
    if (m_agoraEngine->muteAllRemoteVideoStreams(mute) == 0) {
        muteAllRemoteHook(mute, room);
    }
    recordAllRemoteMute(*this, room, RemoteStream::Video, mute);
}

void AgoraRtcEngine::muteAllRemoteAudio(bool mute) {
    LOG_INFO << "mute: " << mute;
    if (m_agoraEngine == nullptr) {
        return;
    }
    m_agoraEngine->muteAllRemoteAudioStreams(mute);
    recordAllRemoteMute(*this, roomId(), RemoteStream::Audio, mute);
}

int AgoraRtcEngine::setDefaultMuteAllRemoteAudioStreams(bool mute) {
    LOG_INFO << "mute: " << mute;
    return m_agoraEngine ? m_agoraEngine->setDefaultMuteAllRemoteAudioStreams(mute) : -1;
}

int AgoraRtcEngine::setDefaultMuteAllRemoteVideoStreams(bool mute) {
    LOG_INFO << "mute: " << mute;
    return m_agoraEngine ? m_agoraEngine->setDefaultMuteAllRemoteVideoStreams(mute) : -1;
}

void AgoraRtcEngine::setRemoteVolume(unsigned int uid, int volume, const char* channelId) {
    const std::string channel = channelId != nullptr ? std::string(channelId) : roomId();
    const std::string para = "{\"che.audio.playout.uid.volume\": {\"channel\":" + jsonString(channel) +
                             ",\"uid\":" + std::to_string(uid) + ",\"volume\":" + std::to_string(volume) +
                             "}}";
    const int result = setVendorParameter(para.c_str());
    LOG_INFO << "para = " << para << ", ret = " << result;
}

void AgoraRtcEngine::setupLocalVideo(WindowIdType view) {
    LOG_INFO << "view: " << view;
    if (m_agoraEngine != nullptr) {
        m_agoraEngine->setupLocalVideo(viewCanvas(view, 0, nullptr));
    }
}

void AgoraRtcEngine::setLocalRenderMode(RTC_VIDEO_RENDER_MODE mode) {
    LOG_INFO << "mode: " << static_cast<int>(mode);
    if (m_agoraEngine != nullptr) {
        m_agoraEngine->setLocalRenderMode(mode);
    }
}

void AgoraRtcEngine::setupRemoteVideo(unsigned int uid, WindowIdType view, const char* channelId) {
    LOG_INFO << "uid: " << uid << ", view: " << view << ", channelId: " << (channelId ? channelId : "");
    if (m_agoraEngine != nullptr) {
        m_agoraEngine->setupRemoteVideo(viewCanvas(view, uid, channelId));
    }
}

void AgoraRtcEngine::setRemoteRenderMode(unsigned int uid, RTC_VIDEO_RENDER_MODE mode) {
    LOG_INFO << "uid: " << uid << ", mode: " << static_cast<int>(mode);
    if (m_agoraEngine != nullptr) {
        m_agoraEngine->setRemoteRenderMode(uid, mode);
    }
}

void AgoraRtcEngine::startPreview() {
    LOG_INFO << "startPreview";
    if (m_agoraEngine != nullptr && m_agoraEngine->startPreview() != 0) {
        LOG_INFO << "Can not start video preview.";
    }
}

void AgoraRtcEngine::stopPreview() {
    LOG_INFO << "stopPreview";
    if (m_agoraEngine != nullptr) {
        m_agoraEngine->stopPreview();
    }
}

int AgoraRtcEngine::setRemoteSubscribeFallbackOption(int option) {
    LOG_INFO << "option: " << option;
    if (m_agoraEngine == nullptr) {
        LOG_WARN << "not init engine.";
        return -1;
    }
    return m_agoraEngine->setRemoteSubscribeFallbackOption(option);
}

int AgoraRtcEngine::setRemoteVideoStreamType(unsigned int uid, REMOTE_VIDEO_STREAM_TYPE streamType) {
    LOG_INFO << "uid: " << uid << ", streamType: " << static_cast<int>(streamType);
    return m_agoraEngine ? m_agoraEngine->setRemoteVideoStreamType(uid, streamType) : -1;
}

int AgoraRtcEngine::applyRemoteStreamSubscribeAdvice(unsigned int userId,
                                                     REMOTE_VIDEO_STREAM_TYPE streamType) {
    LOG_INFO << "userId: " << userId << ", streamType: " << static_cast<int>(streamType);
    return m_agoraEngine ? m_agoraEngine->applySubscribeAdvice(userId, streamType) : -1;
}

int AgoraRtcEngine::setRemoteUserPriority(unsigned int uid, int userPriority) {
    LOG_INFO << "uid: " << uid << ", userPriority: " << userPriority;
    return m_agoraEngine ? m_agoraEngine->setRemoteUserPriority(uid, userPriority) : -1;
}

void AgoraRtcEngine::setSubscribeOption(bool autoSubscribeAudio, bool autoSubscribeVideo) {
    m_subscribeAudio = autoSubscribeAudio;
    m_subscribeVideo = autoSubscribeVideo;
}

int AgoraRtcEngine::setLiveMode(int /*liveMode*/) { return -1; }

}  // namespace rtc
