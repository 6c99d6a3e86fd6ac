// rtc::VolcRtcEngine: media control: capture, remote and local volumes, default subscription,
// loopback recording, the link probe and sound effects. The mutes are in volc_engine_media_mutes.cpp.
#include <string>
#include <utility>

#include "adapters/volc/audio/volc_audio_mixing_manager.h"
#include "adapters/volc/volc_rtc_engine.h"

namespace rtc {
namespace {

constexpr int kRefused = -1;
constexpr const char* kUnsupported = "not support this function in volc wrapper";

constexpr int kLoopbackChannels = 2;
// Fallback options the vendor knows; any other is sent as "no fallback".
constexpr int kFallbackNone = 0;
constexpr int kFallbackMax = 2;
// Effect mixing: played locally only, or published too.
constexpr int kMixLocal = 0;
constexpr int kMixPublished = 2;

}  // namespace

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
    LOG_INFO << "autoSubscribeAudio: " << autoSubscribeAudio
             << ", autoSubscribeVideo: " << autoSubscribeVideo;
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

int VolcRtcEngine::applyRemoteStreamSubscribeAdvice(unsigned int userId,
                                                    REMOTE_VIDEO_STREAM_TYPE streamType) {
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

int VolcRtcEngine::playEffect(int soundId, const char* filePath, int loopCount, double /*pitch*/,
                              double /*pan*/, int /*gain*/, bool publish, int startPos) {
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
