// Settings of the engine. The simulated engine has no codec or renderer, so most of them are
// checked, written into the call log and accepted.

#include "engine.h"
#include "text.h"

namespace agora::face {

namespace {

constexpr int kMaxSignalVolume = 400;  // percent of the original loudness

// The role arrives as a plain int, so values outside the two enumerators are possible and have to
// be caught.
bool validRole(int role) { return role == rtc::CLIENT_ROLE_BROADCASTER || role == rtc::CLIENT_ROLE_AUDIENCE; }

// Any positive rate passes, but only mono and stereo: 44100 with 2 channels is valid, 48000 with 6
// is not.
bool validAudio(int sampleRate, int channels) { return sampleRate > 0 && (channels == 1 || channels == 2); }

sim::Args canvasArgs(const rtc::VideoCanvas& canvas) {
    sim::Args args;
    args.set("uid", canvas.uid).set("renderMode", canvas.renderMode).set("channelId", canvas.channelId);
    // Records whether a view was given, not the pointer, whose value would differ from run to run.
    return args.set("view", canvas.view != nullptr);
}

// Used for recording and playback alike, so both calls log the same argument names.
sim::Args audioFrameArgs(int sampleRate, int channels, int mode, int samplesPerCall) {
    sim::Args args;
    args.set("sampleRate", sampleRate).set("channels", channels).set("mode", mode);
    return args.set("samplesPerCall", samplesPerCall);
}

}  // namespace

int RtcEngine::setChannelProfile(int profile) {
    // Any value passes: accept() returns 0 unless a result is forced or the engine is released.
    // The other settings built on accept() behave the same way, and none of them needs initialize
    // first.
    return core_->accept("setChannelProfile", sim::Args().set("profile", profile));
}

int RtcEngine::setClientRole(int role) {
    // The check runs inside call(), after recording, so a refused role still shows up in the call
    // log.
    return core_->call("setClientRole", sim::Args().set("role", role),
                       [&] { return validRole(role) ? 0 : failure(rtc::ERR_INVALID_ARGUMENT); });
}

int RtcEngine::enableWebSdkInteroperability(bool enabled) {
    return core_->accept("enableWebSdkInteroperability", sim::Args().set("enabled", enabled));
}

int RtcEngine::setLogFile(const char* filePath) {
    // The path is only logged; no file is opened or checked here.
    return core_->accept("setLogFile", sim::Args().set("filePath", orEmpty(filePath)));
}
int RtcEngine::setLogFilter(unsigned int filter) {
    return core_->accept("setLogFilter", sim::Args().set("filter", filter));
}
int RtcEngine::setLogFileSize(unsigned int size) {
    return core_->accept("setLogFileSize", sim::Args().set("fileSizeInKBytes", size));
}

// These switches keep no state and check no order: startPreview after disableVideo still returns
// 0.
int RtcEngine::enableVideo() { return core_->accept("enableVideo"); }
int RtcEngine::disableVideo() { return core_->accept("disableVideo"); }
int RtcEngine::disableAudio() { return core_->accept("disableAudio"); }
int RtcEngine::enableLocalVideo(bool enabled) {
    return core_->accept("enableLocalVideo", sim::Args().set("enabled", enabled));
}
int RtcEngine::enableLocalAudio(bool enabled) {
    return core_->accept("enableLocalAudio", sim::Args().set("enabled", enabled));
}
int RtcEngine::startPreview() { return core_->accept("startPreview"); }
int RtcEngine::stopPreview() { return core_->accept("stopPreview"); }

int RtcEngine::setVideoEncoderConfiguration(const rtc::VideoEncoderConfiguration& config) {
    sim::Args args;
    // Every field is gathered before the check, so a refused configuration is logged in full.
    args.set("width", config.width).set("height", config.height).set("frameRate", config.frameRate);
    args.set("bitrate", config.bitrate).set("orientationMode", config.orientationMode);
    return core_->call("setVideoEncoderConfiguration", args, [&] {
        // 1280 by 720 at 15 frames passes, while a frame rate of 0 is refused. Bitrate and
        // orientation are logged without a check, and an accepted configuration is not stored.
        return config.width > 0 && config.height > 0 && config.frameRate > 0
                   ? 0
                   : failure(rtc::ERR_INVALID_ARGUMENT);
    });
}

int RtcEngine::setCameraCapturerConfiguration(const rtc::CameraCapturerConfiguration& config) {
    sim::Args args;
    args.set("preference", config.preference).set("captureWidth", config.captureWidth);
    args.set("captureHeight", config.captureHeight);
    return core_->call("setCameraCapturerConfiguration", args, [&] {
        constexpr int kExplicitSize = 3;
        // With any other preference the capture size is ignored: a width of 0 is then accepted and
        // the camera keeps its shape.
        if (config.preference != kExplicitSize) return 0;
        sim::VideoShape shape{.width = config.captureWidth, .height = config.captureHeight};
        // Tested before the engine sees it, so a refused size leaves the camera's current shape in
        // place.
        if (!shape.valid()) return failure(rtc::ERR_INVALID_ARGUMENT);
        // Unlike most settings here, this one reaches the simulated engine and changes its camera.
        core_->engine.setCameraShape(shape);
        return 0;
    });
}

int RtcEngine::enableDualStreamMode(bool enabled) {
    return core_->accept("enableDualStreamMode", sim::Args().set("enabled", enabled));
}
int RtcEngine::setupLocalVideo(const rtc::VideoCanvas& canvas) {
    // The canvas is only logged. Its view pointer is not kept, so nothing here uses the view after
    // the call returns.
    return core_->accept("setupLocalVideo", canvasArgs(canvas));
}
int RtcEngine::setupRemoteVideo(const rtc::VideoCanvas& canvas) {
    return core_->accept("setupRemoteVideo", canvasArgs(canvas));
}
int RtcEngine::setLocalRenderMode(int mode) {
    return core_->accept("setLocalRenderMode", sim::Args().set("renderMode", mode));
}

int RtcEngine::setRemoteRenderMode(rtc::uid_t uid, int mode) {
    return core_->accept("setRemoteRenderMode", sim::Args().set("uid", uid).set("renderMode", mode));
}

int RtcEngine::setLocalVideoMirrorMode(int mode) {
    return core_->accept("setLocalVideoMirrorMode", sim::Args().set("mirrorMode", mode));
}

int RtcEngine::muteLocalAudioStream(bool mute) {
    return core_->accept("muteLocalAudioStream", sim::Args().set("mute", mute));
}
int RtcEngine::muteLocalVideoStream(bool mute) {
    return core_->accept("muteLocalVideoStream", sim::Args().set("mute", mute));
}

// Audio and video muting differ only in the recorded name, so each caller must pass its own
// method's name. The uid is not looked up: muting a user who is not in the room also returns 0.
int RtcEngine::muteRemote(std::string_view name, rtc::uid_t uid, bool mute) {
    return core_->accept(name, sim::Args().set("uid", uid).set("mute", mute));
}

int RtcEngine::muteRemoteAudioStream(rtc::uid_t uid, bool mute) {
    return muteRemote("muteRemoteAudioStream", uid, mute);
}
int RtcEngine::muteRemoteVideoStream(rtc::uid_t uid, bool mute) {
    return muteRemote("muteRemoteVideoStream", uid, mute);
}
int RtcEngine::muteAllRemoteAudioStreams(bool mute) {
    // No mute state is kept, neither for all users nor for single ones, so the order of the mute
    // calls makes no difference to their results.
    return core_->accept("muteAllRemoteAudioStreams", sim::Args().set("mute", mute));
}
int RtcEngine::muteAllRemoteVideoStreams(bool mute) {
    return core_->accept("muteAllRemoteVideoStreams", sim::Args().set("mute", mute));
}

int RtcEngine::setDefaultMuteAllRemoteAudioStreams(bool mute) {
    return core_->accept("setDefaultMuteAllRemoteAudioStreams", sim::Args().set("mute", mute));
}

int RtcEngine::setDefaultMuteAllRemoteVideoStreams(bool mute) {
    return core_->accept("setDefaultMuteAllRemoteVideoStreams", sim::Args().set("mute", mute));
}

int RtcEngine::setRemoteVideoStreamType(rtc::uid_t uid, int type) {
    // Neither the user nor the type is checked. The type is logged as streamType, the same key
    // applySubscribeAdvice uses.
    return core_->accept("setRemoteVideoStreamType", sim::Args().set("uid", uid).set("streamType", type));
}

int RtcEngine::applySubscribeAdvice(rtc::uid_t uid, int type) {
    return core_->accept("applySubscribeAdvice", sim::Args().set("uid", uid).set("streamType", type));
}

int RtcEngine::setRemoteSubscribeFallbackOption(int option) {
    return core_->accept("setRemoteSubscribeFallbackOption", sim::Args().set("option", option));
}

int RtcEngine::setRemoteUserPriority(rtc::uid_t uid, int priority) {
    // The priority is logged as given, with no range check.
    return core_->accept("setRemoteUserPriority", sim::Args().set("uid", uid).set("priority", priority));
}

int RtcEngine::setAVSyncSource(const char* channelId, rtc::uid_t uid) {
    return core_->accept("setAVSyncSource", sim::Args().set("channelId", orEmpty(channelId)).set("uid", uid));
}

int RtcEngine::enableAudioVolumeIndication(int interval, int smooth, bool reportVad) {
    sim::Args args;
    args.set("interval", interval).set("smooth", smooth).set("reportVad", reportVad);
    return core_->call("enableAudioVolumeIndication", args, [&] {
        // The flag is atomic, so it is written without the core's mutex. An interval of 200
        // switches it on, 0 or -1 switches it off; smooth and reportVad are only logged.
        core_->volumeIndication = interval > 0;
        return 0;
    });
}

int RtcEngine::adjustRecordingSignalVolume(int volume) {
    return core_->call("adjustRecordingSignalVolume", sim::Args().set("volume", volume), [&] {
        // Both ends count: 0 and 400 pass, -1 and 401 give the negated ERR_INVALID_ARGUMENT. An
        // accepted volume is not stored.
        return volume >= 0 && volume <= kMaxSignalVolume ? 0 : failure(rtc::ERR_INVALID_ARGUMENT);
    });
}

int RtcEngine::adjustPlaybackSignalVolume(int volume) {
    return core_->call("adjustPlaybackSignalVolume", sim::Args().set("volume", volume), [&] {
        // Follows the same limits as the recording volume, through the shared constant.
        return volume >= 0 && volume <= kMaxSignalVolume ? 0 : failure(rtc::ERR_INVALID_ARGUMENT);
    });
}

int RtcEngine::enableLoopbackRecording(bool enabled, const char* deviceName) {
    // The device name is logged even when enabled is false, and it is not compared with the known
    // devices.
    return core_->accept("enableLoopbackRecording",
                         sim::Args().set("enabled", enabled).set("deviceName", orEmpty(deviceName)));
}

int RtcEngine::setExternalAudioSource(bool enabled, int sampleRate, int channels) {
    sim::Args args;
    args.set("enabled", enabled).set("sampleRate", sampleRate).set("channels", channels);
    return core_->call("setExternalAudioSource", args, [&] {
        // Groups as (!enabled || valid) ? 0 : failure. Switching the source off with rate 0 and 0
        // channels therefore succeeds, while switching it on with those values fails.
        return !enabled || validAudio(sampleRate, channels) ? 0 : failure(rtc::ERR_INVALID_ARGUMENT);
    });
}

int RtcEngine::setRecordingAudioFrameParameters(int sampleRate, int channels, int mode, int samplesPerCall) {
    // mode and samplesPerCall are logged but not checked; only the rate and the channel count
    // decide the result.
    return core_->call(
        "setRecordingAudioFrameParameters", audioFrameArgs(sampleRate, channels, mode, samplesPerCall),
        [&] { return validAudio(sampleRate, channels) ? 0 : failure(rtc::ERR_INVALID_ARGUMENT); });
}

int RtcEngine::setPlaybackAudioFrameParameters(int sampleRate, int channels, int mode, int samplesPerCall) {
    // Checked like the recording format but logged under its own name, so a result can be forced
    // for one of the two alone.
    return core_->call(
        "setPlaybackAudioFrameParameters", audioFrameArgs(sampleRate, channels, mode, samplesPerCall),
        [&] { return validAudio(sampleRate, channels) ? 0 : failure(rtc::ERR_INVALID_ARGUMENT); });
}

// No test is run and no result event is raised from here; disabling without enabling first returns
// 0 as well.
int RtcEngine::enableLastmileTest() { return core_->accept("enableLastmileTest"); }
int RtcEngine::disableLastmileTest() { return core_->accept("disableLastmileTest"); }

}  // namespace agora::face
