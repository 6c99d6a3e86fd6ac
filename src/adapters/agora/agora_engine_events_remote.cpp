#include "adapters/agora/agora_engine_event_handler.h"
#include "adapters/agora/agora_rtc_engine.h"
#include "common/log.h"
#include "diagnostics/telemetry/log_reporter.h"

namespace rtc {

namespace {

using corvane::adapters::StallMedia;

constexpr int kBufferingStarted = 0;

}  // namespace

void CAGEngineEventHandler::onFirstLocalVideoFrame(int width, int height, int elapsed) {
    m_engine.BaseRtcEngine::onFirstLocalVideoFrame(width, height, elapsed);
}

void CAGEngineEventHandler::onFirstRemoteVideoDecoded(agora::rtc::uid_t uid, int, int, int) {
    LOG_INFO << "uid=" << uid;
    m_engine.BaseRtcEngine::onFirstRemoteVideoDecoded(mainRoom(), uid);
}

void CAGEngineEventHandler::onFirstRemoteVideoFrame(agora::rtc::uid_t uid, int width, int height,
                                                    int elapsed) {
    LOG_INFO << "uid: " << uid << " width: " << width << " height:" << height;
    m_engine.BaseRtcEngine::onFirstRemoteVideoFrame(uid, width, height, elapsed);
}

void CAGEngineEventHandler::onFirstLocalAudioFrame(int elapsed) {
    m_engine.BaseRtcEngine::onFirstLocalAudioFrame(elapsed);
}

void CAGEngineEventHandler::onFirstRemoteAudioFrame(agora::rtc::uid_t uid, int elapsed) {
    m_engine.BaseRtcEngine::onFirstRemoteAudioFrame(mainRoom(), uid, elapsed);
}

void CAGEngineEventHandler::onUserMuteAudio(agora::rtc::uid_t uid, bool muted) {
    LOG_INFO << "uid:" << uid << ", muted:" << muted;
    m_engine.BaseRtcEngine::onUserMuteAudio(uid, muted);
}

void CAGEngineEventHandler::onUserMuteVideo(agora::rtc::uid_t uid, bool muted) {
    LOG_INFO << "uid:" << uid << ", mute:" << muted;
    m_engine.notify([&](IRTCEngineEventHandler& h) { h.onUserMuteVideo(uid, muted); });
}

void CAGEngineEventHandler::onUserEnableVideo(agora::rtc::uid_t uid, bool enabled) {
    LOG_INFO << "uid:" << uid << ", enabled:" << enabled;
    m_engine.notify([&](IRTCEngineEventHandler& h) { h.onUserEnableVideo(uid, enabled); });
    m_engine.setRemoteStream(uid, RemoteStream::Video, enabled);
    m_engine.remoteVideoHook(uid, !enabled);
}

void CAGEngineEventHandler::onVideoSizeChanged(agora::rtc::uid_t uid, int width, int height, int rotation) {
    LOG_INFO << "uid: " << uid << " width: " << width << " height:" << height;
    reporter().setVideoSize(mainRoom(), uid, width, height, rotation);
}

void CAGEngineEventHandler::onBuffering(StallMedia media, unsigned uid, int state, int64_t timestampMs,
                                        corvane::log::Site site) {
    logReport::RemoteJamInfo identity{.roomStr = mainRoom(),
                                      .senderId = uid,
                                      .uid = m_engine.myUserId(),
                                      .timestampMs = static_cast<std::uint64_t>(timestampMs)};
    const bool began = state == kBufferingStarted;
    logReport::RemoteJamInfo record = corvane::adapters::stallRecord(media, began, identity);
    {
        std::lock_guard lock(m_stateMutex);
        auto& tracker = media == StallMedia::Video ? m_videoBufferingStart : m_audioBufferingStart;
        if (began) {
            tracker.begin(uid, timestampMs);
        } else {
            record.catonDur = tracker.end(uid, timestampMs);
        }
    }
    if (media == StallMedia::Video && began) {
        LOG_AT(site, corvane::log::Level::Info)
            << "uid:" << uid << ", video buffering start, timestamp:" << timestampMs;
    } else if (media == StallMedia::Video) {
        LOG_AT(site, corvane::log::Level::Info)
            << "uid:" << uid << ", video buffering end, timestamp:" << timestampMs
            << ", duration:" << record.catonDur;
    }
    reporter().onRemoteJam(record);
}

void CAGEngineEventHandler::onVideoBufferingStateChanged(agora::rtc::uid_t uid, int state,
                                                         int64_t timestampMs) {
    m_engine.notify([&](IRTCEngineEventHandler& h) {
        h.onVideoBufferingStateChanged(uid, static_cast<VIDEO_BUFFERING_STATE>(state), timestampMs);
    });
    onBuffering(StallMedia::Video, uid, state, timestampMs);
}

void CAGEngineEventHandler::onAudioBufferingStateChanged(agora::rtc::uid_t uid, int state,
                                                         int64_t timestampMs) {
    m_engine.notify([&](IRTCEngineEventHandler& h) {
        h.onAudioBufferingStateChanged(uid, static_cast<AUDIO_BUFFERING_STATE>(state), timestampMs);
    });
    onBuffering(StallMedia::Audio, uid, state, timestampMs);
}

}  // namespace rtc
