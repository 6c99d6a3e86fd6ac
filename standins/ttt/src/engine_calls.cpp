// The engine's calls that only set something: recorded, checked where there is something to check,
// and accepted.

#include "engine.h"
#include "text.h"

namespace kestova {

namespace {

sim::Args uidArgs(UserId uid) { return sim::Args().set("uid", static_cast<std::int64_t>(uid)); }
sim::Args flagArgs(std::string_view name, bool value) { return sim::Args().set(name, value); }
sim::Args valueArgs(std::string_view name, int value) { return sim::Args().set(name, value); }

// Volumes of the interface run from 0 to 400.
constexpr int kMaxSignalVolume = 400;

}  // namespace

int RtcEngine::setParameters(const char* json) {
    return core_->call("setParameters", sim::Args().set("json", orEmpty(json)),
                       [&] { return orEmpty(json).empty() ? failure(ERR_INVALID_ARGUMENT) : 0; });
}

int RtcEngine::enableVideo() { return core_->accept("enableVideo"); }
int RtcEngine::disableVideo() { return core_->accept("disableVideo"); }
int RtcEngine::enableAudio() { return core_->accept("enableAudio"); }
int RtcEngine::disableAudio() { return core_->accept("disableAudio"); }
int RtcEngine::enableLocalVideo(bool enabled) {
    return core_->accept("enableLocalVideo", flagArgs("enabled", enabled));
}
int RtcEngine::enableLocalAudio(bool enabled) {
    return core_->accept("enableLocalAudio", flagArgs("enabled", enabled));
}

int RtcEngine::setVideoEncoderConfiguration(const VideoEncoderConfiguration* config) {
    sim::Args args;
    if (config) {
        args.set("width", config->width).set("height", config->height);
        args.set("captureWidth", config->captureWidth).set("captureHeight", config->captureHeight);
        args.set("frameRate", config->frameRate).set("bitrate", config->bitrate);
        args.set("orientationMode", config->orientationMode).set("mirrorMode", config->mirrorMode);
    }
    return core_->call("setVideoEncoderConfiguration", args, [&] {
        if (!config || config->width <= 0 || config->height <= 0) return failure(ERR_INVALID_ARGUMENT);
        const bool capture = config->captureWidth > 0 && config->captureHeight > 0;
        core_->engine.setCameraShape({.width = capture ? config->captureWidth : config->width,
                                      .height = capture ? config->captureHeight : config->height});
        return 0;
    });
}

int RtcEngine::setAudioEncoderConfiguration(int bitrateKbps, int processMode) {
    return core_->accept("setAudioEncoderConfiguration",
                         sim::Args().set("bitrateKbps", bitrateKbps).set("processMode", processMode));
}

int RtcEngine::setupLocalVideo(const VideoCanvas& canvas) {
    auto args = uidArgs(canvas.uid).set("view", canvas.view != nullptr).set("renderMode", canvas.renderMode);
    return core_->accept("setupLocalVideo", args);
}

int RtcEngine::setupRemoteVideo(const VideoCanvas& canvas) {
    auto args = uidArgs(canvas.uid).set("view", canvas.view != nullptr).set("renderMode", canvas.renderMode);
    return core_->accept("setupRemoteVideo", args.set("channelId", std::string_view(canvas.channelId)));
}

int RtcEngine::setLocalRenderMode(int renderMode) {
    return core_->accept("setLocalRenderMode", valueArgs("renderMode", renderMode));
}

int RtcEngine::setRemoteRenderMode(UserId uid, int renderMode) {
    return core_->accept("setRemoteRenderMode", uidArgs(uid).set("renderMode", renderMode));
}

int RtcEngine::setLocalVideoMirrorMode(int mirrorMode) {
    return core_->accept("setLocalVideoMirrorMode", valueArgs("mirrorMode", mirrorMode));
}

int RtcEngine::setRemoteVideoMirrorMode(UserId uid, int mirrorMode) {
    return core_->accept("setRemoteVideoMirrorMode", uidArgs(uid).set("mirrorMode", mirrorMode));
}

int RtcEngine::startPreview(int reserved) {
    return core_->accept("startPreview", valueArgs("reserved", reserved));
}
int RtcEngine::stopPreview(int reserved) {
    return core_->accept("stopPreview", valueArgs("reserved", reserved));
}
int RtcEngine::setChannelProfile(int profile) {
    return core_->accept("setChannelProfile", valueArgs("profile", profile));
}

int RtcEngine::setClientRole(int role) {
    return core_->call("setClientRole", valueArgs("role", role), [&] {
        return role == CLIENT_ROLE_BROADCASTER || role == CLIENT_ROLE_AUDIENCE
                   ? 0
                   : failure(ERR_INVALID_ARGUMENT);
    });
}

int RtcEngine::setStatsReportInterval(int intervalMs, int smoothing, int reportLocal) {
    auto args =
        sim::Args().set("intervalMs", intervalMs).set("smoothing", smoothing).set("reportLocal", reportLocal);
    return core_->accept("setStatsReportInterval", args);
}

int RtcEngine::setServerAddress(const char* address, unsigned short port) {
    auto args = sim::Args().set("address", orEmpty(address)).set("port", static_cast<int>(port));
    return core_->call("setServerAddress", args,
                       [&] { return orEmpty(address).empty() ? failure(ERR_INVALID_ARGUMENT) : 0; });
}

int RtcEngine::setBusinessUserRole(int role) {
    return core_->accept("setBusinessUserRole", valueArgs("role", role));
}
int RtcEngine::muteLocalAudioStream(bool mute) {
    return core_->accept("muteLocalAudioStream", flagArgs("mute", mute));
}
int RtcEngine::muteLocalVideoStream(bool mute) {
    return core_->accept("muteLocalVideoStream", flagArgs("mute", mute));
}

int RtcEngine::muteRemoteAudioStream(UserId uid, bool mute) {
    return core_->accept("muteRemoteAudioStream", uidArgs(uid).set("mute", mute));
}

int RtcEngine::muteRemoteVideoStream(UserId uid, bool mute) {
    return core_->accept("muteRemoteVideoStream", uidArgs(uid).set("mute", mute));
}

int RtcEngine::muteAllRemoteAudioStreams(bool mute) {
    return core_->accept("muteAllRemoteAudioStreams", flagArgs("mute", mute));
}
int RtcEngine::muteAllRemoteVideoStreams(bool mute) {
    return core_->accept("muteAllRemoteVideoStreams", flagArgs("mute", mute));
}

int RtcEngine::setDefaultMuteAllRemoteAudioStreams(bool mute) {
    return core_->accept("setDefaultMuteAllRemoteAudioStreams", flagArgs("mute", mute));
}

int RtcEngine::setDefaultMuteAllRemoteVideoStreams(bool mute) {
    return core_->accept("setDefaultMuteAllRemoteVideoStreams", flagArgs("mute", mute));
}

int RtcEngine::adjustUserPlaybackSignalVolume(UserId uid, int volume) {
    return core_->call("adjustUserPlaybackSignalVolume", uidArgs(uid).set("volume", volume), [&] {
        return volume < 0 || volume > kMaxSignalVolume ? failure(ERR_INVALID_ARGUMENT) : 0;
    });
}

int RtcEngine::adjustRecordingSignalVolume(int volume) {
    return core_->call("adjustRecordingSignalVolume", valueArgs("volume", volume), [&] {
        return volume < 0 || volume > kMaxSignalVolume ? failure(ERR_INVALID_ARGUMENT) : 0;
    });
}

int RtcEngine::adjustPlaybackSignalVolume(int volume) {
    return core_->call("adjustPlaybackSignalVolume", valueArgs("volume", volume), [&] {
        return volume < 0 || volume > kMaxSignalVolume ? failure(ERR_INVALID_ARGUMENT) : 0;
    });
}

int RtcEngine::enableAudioVolumeIndication(int intervalMs) {
    return core_->call("enableAudioVolumeIndication", valueArgs("intervalMs", intervalMs), [&] {
        core_->volumeIntervalMs = intervalMs > 0 ? intervalMs : 0;
        return 0;
    });
}

int RtcEngine::setLowStreamParameters(int width, int height, int bitrate, int frameRate) {
    auto args = sim::Args()
                    .set("width", width)
                    .set("height", height)
                    .set("bitrate", bitrate)
                    .set("frameRate", frameRate);
    return core_->accept("setLowStreamParameters", args);
}

int RtcEngine::enableDualStreamMode(bool enabled) {
    return core_->accept("enableDualStreamMode", flagArgs("enabled", enabled));
}

int RtcEngine::setRemoteVideoStreamType(UserId uid, int streamType) {
    return core_->accept("setRemoteVideoStreamType", uidArgs(uid).set("streamType", streamType));
}

int RtcEngine::setRemoteSubscribeFallbackOption(int option) {
    return core_->accept("setRemoteSubscribeFallbackOption", valueArgs("option", option));
}

int RtcEngine::setAVSyncSource(const char* channelId, UserId uid) {
    return core_->accept("setAVSyncSource", uidArgs(uid).set("channelId", orEmpty(channelId)));
}

int RtcEngine::enableLoopbackRecording(bool enabled, const char* deviceName) {
    return core_->accept("enableLoopbackRecording",
                         flagArgs("enabled", enabled).set("deviceName", orEmpty(deviceName)));
}

int RtcEngine::enablePlaybackDeviceBlacklist(bool enabled) {
    return core_->accept("enablePlaybackDeviceBlacklist", flagArgs("enabled", enabled));
}

int RtcEngine::enableRecordingDeviceBlacklist(bool enabled) {
    return core_->accept("enableRecordingDeviceBlacklist", flagArgs("enabled", enabled));
}

int RtcEngine::enableLastmileTest() { return core_->accept("enableLastmileTest"); }
int RtcEngine::disableLastmileTest() { return core_->accept("disableLastmileTest"); }
int RtcEngine::enableAudioDump(bool enabled) {
    return core_->accept("enableAudioDump", flagArgs("enabled", enabled));
}

int RtcEngine::enableEncodedFrameCallback(bool enabled) {
    return core_->call("enableEncodedFrameCallback", flagArgs("enabled", enabled), [&] {
        core_->encodedFrames = enabled;
        return 0;
    });
}

int RtcEngine::setRecordingAudioFrameParameters(int sampleRate, int channels, int mode, int samplesPerCall) {
    auto args = sim::Args().set("sampleRate", sampleRate).set("channels", channels).set("mode", mode);
    return core_->call("setRecordingAudioFrameParameters", args.set("samplesPerCall", samplesPerCall), [&] {
        if (sampleRate <= 0 || channels <= 0) return failure(ERR_INVALID_ARGUMENT);
        core_->engine.setAudioShape({.sampleRate = sampleRate, .channels = channels});
        return 0;
    });
}

int RtcEngine::setPlaybackAudioFrameParameters(int sampleRate, int channels, int mode, int samplesPerCall) {
    auto args = sim::Args().set("sampleRate", sampleRate).set("channels", channels).set("mode", mode);
    return core_->call("setPlaybackAudioFrameParameters", args.set("samplesPerCall", samplesPerCall),
                       [&] { return sampleRate <= 0 || channels <= 0 ? failure(ERR_INVALID_ARGUMENT) : 0; });
}

}  // namespace kestova
