// rtc::RTCEngine: local and remote audio and video, forwarded to the adapter.
#include <algorithm>
#include <array>
#include <chrono>

#include "common/log.h"
#include "facade/external_frame_meter.h"
#include "facade/rtc_engine.h"

namespace rtc {
namespace {

constexpr int kMinVolume = 0;
constexpr int kMaxVolume = 100;
constexpr int kMinVideoBitrate = 50;           // kbit/s
constexpr int kMaxVideoBitrate = 10000;        // kbit/s
constexpr std::uint64_t kPushLogPeriod = 200;  // one line per this many forwarded frames
constexpr std::array<unsigned int, 5> kRecordedSampleRates = {8000, 16000, 32000, 44100, 48000};

std::int64_t nowMs() noexcept {
    const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    return std::chrono::duration_cast<std::chrono::milliseconds>(sinceEpoch).count();
}

}  // namespace

int RTCEngine::enableLocalVideo(bool enable) {
    LOG_INFO << "enable: " << enable;
    IRTCEngine* adapter = adapterOrWarn(LOG_SITE());
    return adapter != nullptr ? adapter->enableLocalVideo(enable) : -1;
}

int RTCEngine::enableLocalAudio(bool enable) {
    LOG_INFO << "enable: " << enable;
    IRTCEngine* adapter = adapterOrWarn(LOG_SITE());
    return adapter != nullptr ? adapter->enableLocalAudio(enable) : -1;
}

void RTCEngine::muteLocalVideo(bool mute) {
    LOG_INFO << "mute: " << mute;
    if (IRTCEngine* adapter = adapterOrWarn(LOG_SITE())) {
        adapter->muteLocalVideo(mute);
    }
}

void RTCEngine::muteLocalAudio(bool mute) {
    LOG_INFO << "mute: " << mute;
    if (IRTCEngine* adapter = adapterOrWarn(LOG_SITE())) {
        adapter->muteLocalAudio(mute);
    }
}

void RTCEngine::muteRemoteVideo(unsigned int uid, bool mute) {
    LOG_INFO << "uid: " << uid << " mute: " << mute;
    if (IRTCEngine* adapter = adapterOrWarn(LOG_SITE())) {
        adapter->muteRemoteVideo(uid, mute);
    }
}

void RTCEngine::muteRemoteAudio(unsigned int uid, bool mute) {
    LOG_INFO << "uid: " << uid << " mute: " << mute;
    if (IRTCEngine* adapter = adapterOrWarn(LOG_SITE())) {
        adapter->muteRemoteAudio(uid, mute);
    }
}

void RTCEngine::muteAllRemoteVideo(bool mute) {
    LOG_INFO << "mute: " << mute;
    if (IRTCEngine* adapter = adapterOrWarn(LOG_SITE())) {
        adapter->muteAllRemoteVideo(mute);
    }
}

void RTCEngine::muteAllRemoteAudio(bool mute) {
    LOG_INFO << "mute: " << mute;
    if (IRTCEngine* adapter = adapterOrWarn(LOG_SITE())) {
        adapter->muteAllRemoteAudio(mute);
    }
}

int RTCEngine::setDefaultMuteAllRemoteAudioStreams(bool mute) {
    LOG_INFO << "setDefaultMuteAllRemoteAudioStreams mute = " << mute;
    IRTCEngine* adapter = adapterOrWarn(LOG_SITE());
    return adapter != nullptr ? adapter->setDefaultMuteAllRemoteAudioStreams(mute) : -1;
}

int RTCEngine::setDefaultMuteAllRemoteVideoStreams(bool mute) {
    LOG_INFO << "setDefaultMuteAllRemoteVideoStreams mute = " << mute;
    IRTCEngine* adapter = adapterOrWarn(LOG_SITE());
    return adapter != nullptr ? adapter->setDefaultMuteAllRemoteVideoStreams(mute) : -1;
}

void RTCEngine::setRemoteVolume(unsigned int uid, int volume, const char* channelId) {
    IRTCEngine* adapter = adapterOrWarn(LOG_SITE());
    if (adapter == nullptr) {
        return;
    }
    LOG_INFO << "uid=" << uid << ", volume=" << volume;
    adapter->setRemoteVolume(uid, std::clamp(volume, kMinVolume, kMaxVolume), channelId);
}

void RTCEngine::enableAudioDump(bool enable) {
    LOG_INFO << "enableAudioDump, enable = " << enable;
    if (IRTCEngine* adapter = adapterOrWarn(LOG_SITE())) {
        adapter->enableAudioDump(enable);
    }
}

void RTCEngine::setupLocalVideo(WindowIdType view) {
    LOG_INFO << "WindowIdType: " << view;
    if (IRTCEngine* adapter = adapterOrWarn(LOG_SITE())) {
        adapter->setupLocalVideo(view);
    }
}

void RTCEngine::setLocalRenderMode(RTC_VIDEO_RENDER_MODE mode) {
    LOG_INFO << "RTC_VIDEO_RENDER_MODE: " << mode;
    if (IRTCEngine* adapter = adapterOrWarn(LOG_SITE())) {
        adapter->setLocalRenderMode(mode);
    }
}

void RTCEngine::startPreview() {
    LOG_INFO;
    if (IRTCEngine* adapter = adapterOrWarn(LOG_SITE())) {
        adapter->startPreview();
    }
}

void RTCEngine::stopPreview() {
    LOG_INFO;
    if (IRTCEngine* adapter = adapterOrWarn(LOG_SITE())) {
        adapter->stopPreview();
    }
}

void RTCEngine::setupRemoteVideo(unsigned int uid, WindowIdType view, const char* channelId) {
    LOG_INFO << "uid: " << uid << " WindowIdType: " << view;
    if (IRTCEngine* adapter = adapterOrWarn(LOG_SITE())) {
        adapter->setupRemoteVideo(uid, view, channelId);
    }
}

void RTCEngine::setRemoteRenderMode(unsigned int uid, RTC_VIDEO_RENDER_MODE mode) {
    LOG_INFO << "uid: " << uid << " RTC_VIDEO_RENDER_MODE: " << mode;
    if (IRTCEngine* adapter = adapterOrWarn(LOG_SITE())) {
        adapter->setRemoteRenderMode(uid, mode);
    }
}

void RTCEngine::setVideoResolution(RTC_VIDEO_RESOLUTION videoResolution) {
    LOG_INFO << "videoResolution: " << videoResolution;
    if (IRTCEngine* adapter = adapterOrWarn(LOG_SITE())) {
        adapter->setVideoResolution(videoResolution);
    }
}

int RTCEngine::setVideoResolution(int width, int height) {
    LOG_INFO << "w: " << width << ",h:" << height;
    IRTCEngine* adapter = adapterOrWarn(LOG_SITE());
    return adapter != nullptr ? adapter->setVideoResolution(width, height) : -1;
}

int RTCEngine::setAudioEncoderConfiguration(int audioBitrate, int processMode) {
    LOG_INFO << "bitrate kbps: " << audioBitrate << ",processmode:" << processMode;
    IRTCEngine* adapter = adapterOrWarn(LOG_SITE());
    return adapter != nullptr ? adapter->setAudioEncoderConfiguration(audioBitrate, processMode) : -1;
}

void RTCEngine::setVideoBitrate(int videoBitrate) {
    LOG_INFO << "videoBitrate: " << videoBitrate;
    IRTCEngine* adapter = adapterOrWarn(LOG_SITE());
    if (adapter == nullptr) {
        return;
    }
    if (videoBitrate < kMinVideoBitrate || videoBitrate > kMaxVideoBitrate) {
        LOG_WARN << "video bitrate is too small or too large, target video bitrate=" << videoBitrate;
        return;
    }
    adapter->setVideoBitrate(videoBitrate);
}

void RTCEngine::setVideoFps(unsigned int videoFps) {
    LOG_INFO << "videoFps: " << videoFps;
    if (IRTCEngine* adapter = adapterOrWarn(LOG_SITE())) {
        adapter->setVideoFps(videoFps);
    }
}

void RTCEngine::setMirror(bool isMirror) {
    LOG_INFO << "isMirror: " << isMirror;
    if (IRTCEngine* adapter = adapterOrWarn(LOG_SITE())) {
        adapter->setMirror(isMirror);
    }
}

void RTCEngine::setRemoteMirror(unsigned int userID, bool isMirror) {
    LOG_INFO << "userID = " << userID << " isMirror = " << isMirror;
    if (IRTCEngine* adapter = adapterOrWarn(LOG_SITE())) {
        adapter->setRemoteMirror(userID, isMirror);
    }
}

void RTCEngine::setAudioRecordedParam(unsigned int sampleRate, unsigned int nChannel, int nIntervalTime) {
    LOG_INFO << "sampleRate: " << sampleRate << " nChannel: " << nChannel;
    IRTCEngine* adapter = adapterOrWarn(LOG_SITE());
    if (adapter == nullptr) {
        return;
    }
    if (std::find(kRecordedSampleRates.begin(), kRecordedSampleRates.end(), sampleRate) ==
        kRecordedSampleRates.end()) {
        LOG_INFO << "sampleRate is not correct :" << sampleRate;
        return;
    }
    if (nChannel != 1 && nChannel != 2) {
        LOG_INFO << "nChannel is not correct :" << nChannel;
        return;
    }
    adapter->setAudioRecordedParam(sampleRate, nChannel, nIntervalTime);
}

bool RTCEngine::enableExternalAudioSource(bool enable, int sampleRate, int channels) {
    LOG_INFO << "enable: " << enable << " sampleRate: " << sampleRate << " channels: " << channels;
    IRTCEngine* adapter = adapterOrWarn(LOG_SITE());
    return adapter != nullptr && adapter->enableExternalAudioSource(enable, sampleRate, channels);
}

int RTCEngine::pushExternalAudioFrame(ExternalAudioFrame* frame, int sourceId) {
    IRTCEngine* adapter = adapterOrWarn(LOG_SITE());
    return adapter != nullptr ? adapter->pushExternalAudioFrame(frame, sourceId) : -1;
}

int RTCEngine::pushExternalAudioFrame(ExternalAudioFrame* frame) {
    IRTCEngine* adapter = adapterOrWarn(LOG_SITE());
    return adapter != nullptr ? adapter->pushExternalAudioFrame(frame) : -1;
}

bool RTCEngine::enableExternalVideoSource(bool enable) {
    LOG_INFO << "enable: " << enable;
    IRTCEngine* adapter = adapterOrWarn(LOG_SITE());
    return adapter != nullptr && adapter->enableExternalVideoSource(enable);
}

void RTCEngine::pushExternalVideoFrame(ExternalVideoFrame* frame) {
    corvane::facade::ExternalFrameMeter& meter = corvane::facade::externalFrameMeter();
    if (const int framesPerSecond = meter.countPushed(nowMs()); framesPerSecond >= 0) {
        reportExternalVideoFps(framesPerSecond);
    }
    IRTCEngine* adapter = adapterOrWarn(LOG_SITE());
    if (adapter == nullptr) {
        return;
    }
    const std::uint64_t forwardedBefore = meter.countForwarded();
    if (frame != nullptr && forwardedBefore % kPushLogPeriod == 0) {
        LOG_INFO << "width:" << frame->stride << " height:" << frame->height
                 << " timestamp:" << frame->timestamp << " count:" << forwardedBefore + 1;
    }
    adapter->pushExternalVideoFrame(frame);
}

int RTCEngine::enableLoopbackRecording(bool enabled, const char* deviceName) {
    IRTCEngine* adapter = adapterOrWarn(LOG_SITE());
    return adapter != nullptr ? adapter->enableLoopbackRecording(enabled, deviceName) : -1;
}

int RTCEngine::adjustRecordingSignalVolume(int volume) {
    LOG_INFO << "volume = " << volume;
    IRTCEngine* adapter = adapterOrWarn(LOG_SITE());
    return adapter != nullptr ? adapter->adjustRecordingSignalVolume(volume) : -1;
}

int RTCEngine::adjustPlaybackSignalVolume(int volume) {
    IRTCEngine* adapter = adapterOrWarn(LOG_SITE());
    return adapter != nullptr ? adapter->adjustPlaybackSignalVolume(volume) : -1;
}

void RTCEngine::setDualStreamParameter(int width, int height, int bitrate, int framerate) {
    LOG_INFO << "setDualStreamParameter, width:" << width << "height:" << height << "bitrate:" << bitrate
             << "framerate:" << framerate;
    if (IRTCEngine* adapter = adapterOrWarn(LOG_SITE())) {
        adapter->setDualStreamParameter(width, height, bitrate, framerate);
    }
}

int RTCEngine::enableDualStreamMode(bool enabled) {
    LOG_INFO << "enabled = " << enabled;
    IRTCEngine* adapter = adapterOrWarn(LOG_SITE());
    return adapter != nullptr ? adapter->enableDualStreamMode(enabled) : -1;
}

int RTCEngine::setRemoteSubscribeFallbackOption(int option) {
    LOG_INFO << "option = " << option;
    IRTCEngine* adapter = adapterOrWarn(LOG_SITE());
    return adapter != nullptr ? adapter->setRemoteSubscribeFallbackOption(option) : -1;
}

int RTCEngine::setRemoteVideoStreamType(unsigned int uid, REMOTE_VIDEO_STREAM_TYPE streamType) {
    LOG_INFO << "uid = " << uid << "streamType = " << streamType;
    IRTCEngine* adapter = adapterOrWarn(LOG_SITE());
    return adapter != nullptr ? adapter->setRemoteVideoStreamType(uid, streamType) : -1;
}

int RTCEngine::applyRemoteStreamSubscribeAdvice(unsigned int userId, REMOTE_VIDEO_STREAM_TYPE streamType) {
    LOG_INFO << "userId = " << userId << "streamType = " << streamType;
    IRTCEngine* adapter = adapterOrWarn(LOG_SITE());
    return adapter != nullptr ? adapter->applyRemoteStreamSubscribeAdvice(userId, streamType) : -1;
}

int RTCEngine::setRemoteUserPriority(unsigned int uid, int userPriority) {
    IRTCEngine* adapter = adapterOrWarn(LOG_SITE());
    return adapter != nullptr ? adapter->setRemoteUserPriority(uid, userPriority) : -1;
}

int RTCEngine::setRotationApplied(bool bRotation) {
    LOG_INFO << "bRotation = " << bRotation;
    IRTCEngine* adapter = adapterOrWarn(LOG_SITE());
    return adapter != nullptr ? adapter->setRotationApplied(bRotation) : -1;
}

int RTCEngine::setPlaybackAudioFrameParameters(int sampleRate, int channel, int mode, int samplesPerCall) {
    IRTCEngine* adapter = adapterOrWarn(LOG_SITE());
    return adapter != nullptr
               ? adapter->setPlaybackAudioFrameParameters(sampleRate, channel, mode, samplesPerCall)
               : -1;
}

int RTCEngine::setAVSyncSource(unsigned int userId) {
    LOG_INFO << "setAVSyncSource UserId:" << userId;
    IRTCEngine* adapter = adapterOrWarn(LOG_SITE());
    return adapter != nullptr ? adapter->setAVSyncSource(userId) : -1;
}

bool RTCEngine::enableAudioVolumeIndication(int interval) {
    LOG_INFO << "interval = " << interval;
    IRTCEngine* adapter = adapterOrWarn(LOG_SITE());
    return adapter != nullptr && adapter->enableAudioVolumeIndication(interval);
}

void RTCEngine::setCaptureResolution(int width, int height) {
    LOG_INFO << "videoResolution, w = " << width << ", h = " << height;
    if (IRTCEngine* adapter = adapterOrWarn(LOG_SITE())) {
        adapter->setCaptureResolution(width, height);
    }
}

void RTCEngine::setSubscribeOption(bool autoSubscribeAudio, bool autoSubscribeVideo) {
    LOG_INFO << "autoSubscribeAudio = " << autoSubscribeAudio
             << " autoSubscribeVideo = " << autoSubscribeVideo;
    if (IRTCEngine* adapter = adapterOrWarn(LOG_SITE())) {
        adapter->setSubscribeOption(autoSubscribeAudio, autoSubscribeVideo);
    }
}

void RTCEngine::SetEncodeFrameCallback(bool callback) {
    LOG_INFO << "SetEncodeFrameCallback, callback = " << callback;
    if (IRTCEngine* adapter = adapterOrWarn(LOG_SITE())) {
        adapter->SetEncodeFrameCallback(callback);
    }
}

}  // namespace rtc
