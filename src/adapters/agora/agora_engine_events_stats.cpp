#include <vector>

#include "adapters/agora/agora_channel_manager.h"
#include "adapters/agora/agora_engine_event_handler.h"
#include "adapters/agora/agora_event_stats.h"
#include "adapters/agora/agora_rtc_engine.h"
#include "adapters/shared/state_events.h"
#include "common/log.h"
#include "diagnostics/telemetry/log_reporter.h"

namespace rtc {

namespace {

constexpr unsigned kLocalUser = 0;

}  // namespace

void CAGEngineEventHandler::onRtcStats(const agora::rtc::RtcStats& stats) {
    if (stats.gatewayRtt < 0) {
        LOG_INFO << "gatewayRtt=" << stats.gatewayRtt;
    }
    RTCStats result = agora_stats::engineCallStats(stats);
    result.txBytes = stats.txBytes;
    result.rxBytes = stats.rxBytes;
    result.lastmileDelay = stats.lastmileDelay;
    m_engine.BaseRtcEngine::onRtcStats(result);
}

bool CAGEngineEventHandler::localVideoLive() const {
    if (!m_engine.m_localVideoMuted) {
        return true;
    }
    std::lock_guard lock(m_engine.m_channelsMutex);
    return m_engine.m_channelManager != nullptr && !m_engine.m_channelManager->isLocalVideoMuted();
}

void CAGEngineEventHandler::onLocalVideoStats(const agora::rtc::LocalVideoStats& stats) {
    if (stats.targetFrameRate == 0) {
        return;
    }
    LocalVideoStats result{.frameWidth = stats.encodedFrameWidth,
                           .frameHeight = stats.encodedFrameHeight,
                           .captureFrameRate = stats.captureFrameRate};
    logReport::LocalVideoReportInfo sample{
        .width = stats.encodedFrameWidth, .height = stats.encodedFrameHeight, .roomId = mainRoom()};
    if (localVideoLive()) {
        result.sentBitrate = stats.sentBitrate;
        result.sentFrameRate = stats.sentFrameRate;
        result.videoEncodeFps = stats.encoderOutputFrameRate;
        result.videoTargetBps = stats.targetBitrate;
        result.videoTargetFps = stats.targetFrameRate;
        sample.sentBitrate = static_cast<std::uint32_t>(stats.sentBitrate);
        sample.sentFrameRate = static_cast<std::uint32_t>(stats.sentFrameRate);
        sample.videoEncodeFps = stats.encoderOutputFrameRate;
        sample.fractionLost = static_cast<std::int16_t>(stats.txPacketLossRate);
        sample.videoTargetBps = static_cast<std::uint32_t>(m_engine.m_videoBitrate);
        sample.videoTargetFps = static_cast<std::uint32_t>(m_engine.m_videoFps);
    }
    m_engine.BaseRtcEngine::onLocalVideoStats(result);
    reporter().setLocalVideoStats(sample);
}

void CAGEngineEventHandler::onRemoteVideoStats(const agora::rtc::RemoteVideoStats& stats) {
    reporter().setRemoteVideoStats(mainRoom(),
                                   agora_stats::remoteVideoSample(stats, stats.rendererOutputFrameRate));
    const RemoteVideoStats result = agora_stats::remoteVideoStats(stats);
    m_engine.notify([&](IRTCEngineEventHandler& h) { h.onRemoteVideoStats(result); });
}

void CAGEngineEventHandler::onLocalAudioStats(const agora::rtc::LocalAudioStats& stats) {
    reporter().setLocalAudioStats(agora_stats::localAudioSample(stats));
}

void CAGEngineEventHandler::onRemoteAudioStats(const agora::rtc::RemoteAudioStats& stats) {
    reporter().setRemoteAudioStats(mainRoom(), agora_stats::remoteAudioSample(stats));
}

void CAGEngineEventHandler::onAudioVolumeIndication(const agora::rtc::AudioVolumeInfo* speakers,
                                                    unsigned int speakerNumber, int totalVolume) {
    if (speakers == nullptr || speakerNumber == 0) {
        return;
    }
    std::vector<SpeakerVolume> converted;
    converted.reserve(speakerNumber);
    for (unsigned i = 0; i < speakerNumber; ++i) {
        converted.push_back(
            {.uid = speakers[i].uid, .volume = speakers[i].volume, .vad = speakers[i].vad, .unused = 0});
    }
    m_engine.BaseRtcEngine::onAudioVolumeIndication(converted.data(), speakerNumber, totalVolume);
    const std::string room = mainRoom();
    for (unsigned i = 0; i < speakerNumber; ++i) {
        const agora::rtc::AudioVolumeInfo& speaker = speakers[i];
        reporter().setAudioVolume(speaker.channelId != nullptr ? speaker.channelId : room, speaker.uid,
                                  static_cast<std::int32_t>(speaker.volume));
        if (speaker.uid == kLocalUser && speaker.clipCount > 0) {
            reporter().countAudioClip();
        }
    }
}

void CAGEngineEventHandler::onActiveSpeaker(agora::rtc::uid_t uid) {
    m_engine.BaseRtcEngine::onActiveSpeaker(uid);
}

void CAGEngineEventHandler::onAudioDeviceStateChanged(const char* deviceId, int deviceType, int deviceState) {
    m_engine.BaseRtcEngine::onAudioDeviceStateChanged(deviceId, deviceType, deviceState);
}

void CAGEngineEventHandler::onVideoDeviceStateChanged(const char* deviceId, int deviceType, int deviceState) {
    m_engine.BaseRtcEngine::onVideoDeviceStateChanged(deviceId, deviceType, deviceState);
}

void CAGEngineEventHandler::onAudioDeviceVolumeChanged(int deviceType, int volume, bool muted) {
    {
        // A change of volume alone is never passed on.
        std::lock_guard lock(m_stateMutex);
        if (deviceType == m_lastVolumeDeviceType && muted == m_lastVolumeDeviceMuted) {
            return;
        }
        m_lastVolumeDeviceType = deviceType;
        m_lastVolumeDeviceMuted = muted;
    }
    if (!corvane::adapters::reportDeviceVolumeChange(reporter(), stateEvent(0, 0), deviceType, volume,
                                                     muted)) {
        return;
    }
    m_engine.notify([&](IRTCEngineEventHandler& h) {
        h.onAudioDeviceVolumeChanged(static_cast<unsigned char>(deviceType), volume, muted);
    });
}

}  // namespace rtc
