// rtc::TTTEngine: local and remote capture and mutes. Publishing follows the role and these
// switches; the mutes keep the remote users' flags and their telemetry whatever the vendor answers.
#include <string>

#include "adapters/shared/media_records.h"
#include "adapters/shared/mute_bookkeeping.h"
#include "adapters/ttt/ttt_engine.h"
#include "common/log.h"
#include "diagnostics/telemetry/log_reporter.h"

namespace rtc {
namespace {

using corvane::adapters::MediaType;

constexpr int kNoEngine = -1;
constexpr int kVendorAccepted = 0;
constexpr int kPlayFailed = 1;
constexpr int kPublishing = 1;
constexpr int kNotPublishing = 0;

// The texts of the play records of the remote mutes, by stream and direction.
struct PlayTexts {
    const char* success;
    const char* failure;
};
constexpr PlayTexts kMuteVideoTexts{.success = "MuteRemoteVideo_Success",
                                    .failure = "MuteRemoteVideo_Failer"};
constexpr PlayTexts kUnmuteVideoTexts{.success = "UnMuteRemoteVideo_Success",
                                      .failure = "UnMuteRemoteVideo_Failer"};
constexpr PlayTexts kMuteAudioTexts{.success = "MuteRemoteAudio_Success",
                                    .failure = "MuteRemoteAudio_Failer"};
constexpr PlayTexts kUnmuteAudioTexts{.success = "UnMuteRemoteAudio_Success",
                                      .failure = "UnMuteRemoteAudio_Failer"};

const PlayTexts& playTexts(RemoteStream stream, bool mute) {
    if (stream == RemoteStream::Video) {
        return mute ? kMuteVideoTexts : kUnmuteVideoTexts;
    }
    return mute ? kMuteAudioTexts : kUnmuteAudioTexts;
}

std::uint32_t typeOf(RemoteStream stream) {
    return static_cast<std::uint32_t>(stream == RemoteStream::Video ? MediaType::Video : MediaType::Audio);
}

}  // namespace

int TTTEngine::enableLocalVideo(bool enable) {
    LOG_INFO << "roomid : " << roomId() << "enable: " << enable;
    if (m_useExternalVideoSource) {
        LOG_WARN << "m_useExternalVideoSource is true,return";
        return kNoEngine;
    }
    if (m_rtcEngine == nullptr) {
        return kNoEngine;
    }
    const int result = m_rtcEngine->enableLocalVideo(enable);
    if (result != kVendorAccepted) {
        LOG_ERROR << "TTTEngine enableLocalVideo failed, return: " << result;
    }
    return result;
}

int TTTEngine::enableLocalAudio(bool enable) {
    LOG_INFO << "roomid : " << roomId() << " , enable: " << enable;
    if (m_rtcEngine == nullptr) {
        return kNoEngine;
    }
    const int result = m_rtcEngine->enableLocalAudio(enable);
    if (result != kVendorAccepted) {
        LOG_ERROR << "TTTEngine enableLocalAudio failed, return: " << result;
    }
    return result;
}

void TTTEngine::reportLocalPublish(RemoteStream stream, bool mute) {
    // Reported as a success whatever the vendor answered: the switch is kept either way.
    logReport::PublishInfo info{.code = 0,
                                .msg = "Success",
                                .type = typeOf(stream),
                                .roomStr = roomId(),
                                .audioDelay = 0,
                                .videoDelay = 0,
                                .sessionId = callId(),
                                .streamId = {}};
    if (mute) {
        reporter().stopPublish(info);
    } else {
        reporter().startPublish(info);
    }
}

void TTTEngine::muteLocalVideo(bool mute) {
    const std::string room = roomId();
    LOG_INFO << "roomid : " << room << " , mute: " << mute;
    if (m_rtcEngine == nullptr) {
        return;
    }
    m_rtcEngine->muteLocalVideoStream(mute);
    reportLocalPublish(RemoteStream::Video, mute);
    m_localVideoMuted = mute;
    corvane::adapters::reportLocalMute(*this, room, RemoteStream::Video, mute);
    reporter().setPublishSubscribeVideoStates(room, mute ? kNotPublishing : kPublishing);
}

void TTTEngine::muteLocalAudio(bool mute) {
    const std::string room = roomId();
    LOG_INFO << "roomid : " << room << " , mute: " << mute;
    if (m_rtcEngine == nullptr) {
        return;
    }
    reportLocalPublish(RemoteStream::Audio, mute);
    m_localAudioMuted = mute;
    m_rtcEngine->muteLocalAudioStream(mute);
    reporter().setPublishSubscribeAudioStates(room, mute ? kNotPublishing : kPublishing);
    corvane::adapters::reportLocalMute(*this, room, RemoteStream::Audio, mute);
}

void TTTEngine::reportRemotePlay(unsigned uid, RemoteStream stream, bool mute, int vendorResult) {
    const PlayTexts& texts = playTexts(stream, mute);
    const bool accepted = vendorResult == kVendorAccepted;
    const int code = accepted ? 0 : kPlayFailed;
    const char* msg = accepted ? texts.success : texts.failure;
    const std::string room = roomId();
    if (mute) {
        reporter().stopPlay(
            {.code = code, .msg = msg, .type = typeOf(stream), .senderId = uid, .roomStr = room});
    } else {
        reporter().startPlay({.code = code,
                              .msg = msg,
                              .type = typeOf(stream),
                              .senderId = uid,
                              .roomStr = room,
                              .audioDelay = 0,
                              .videoDelay = 0});
    }
}

void TTTEngine::muteRemoteVideo(unsigned int uid, bool mute) {
    LOG_INFO << "user: " << uid << ", mute: " << mute;
    if (m_rtcEngine == nullptr) {
        return;
    }
    const int result = m_rtcEngine->muteRemoteVideoStream(static_cast<TTTRtc::UserId>(uid), mute);
    reportRemotePlay(uid, RemoteStream::Video, mute, result);
    corvane::adapters::recordRemoteMute(*this, roomId(), uid, RemoteStream::Video, mute);
}

void TTTEngine::muteRemoteAudio(unsigned int uid, bool mute) {
    LOG_INFO << "user: " << uid << "mute: " << mute;
    if (m_rtcEngine == nullptr) {
        return;
    }
    const int result = m_rtcEngine->muteRemoteAudioStream(static_cast<TTTRtc::UserId>(uid), mute);
    reportRemotePlay(uid, RemoteStream::Audio, mute, result);
    corvane::adapters::recordRemoteMute(*this, roomId(), uid, RemoteStream::Audio, mute);
}

void TTTEngine::muteAllRemoteVideo(bool mute) {
    LOG_INFO << "mute: " << mute;
    if (m_rtcEngine == nullptr) {
        return;
    }
    m_rtcEngine->muteAllRemoteVideoStreams(mute);
    corvane::adapters::recordAllRemoteMute(*this, roomId(), RemoteStream::Video, mute);
}

void TTTEngine::muteAllRemoteAudio(bool mute) {
    LOG_INFO << "mute: " << mute;
    if (m_rtcEngine == nullptr) {
        return;
    }
    m_rtcEngine->muteAllRemoteAudioStreams(mute);
    const std::string room = roomId();
    reporter().setAllRemoteAudioMuted(room, myUserId(), mute);
    corvane::adapters::recordAllRemoteMute(*this, room, RemoteStream::Audio, mute);
}

int TTTEngine::setDefaultMuteAllRemoteAudioStreams(bool mute) {
    // 0 when there is no vendor to ask.
    return m_rtcEngine != nullptr ? m_rtcEngine->setDefaultMuteAllRemoteAudioStreams(mute) : 0;
}

int TTTEngine::setDefaultMuteAllRemoteVideoStreams(bool mute) {
    return m_rtcEngine != nullptr ? m_rtcEngine->setDefaultMuteAllRemoteVideoStreams(mute) : 0;
}

}  // namespace rtc
