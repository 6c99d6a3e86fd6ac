/*
 * Drives one engine through a fixed script: join, media settings, pushed frames, messages, screen
 * sharing, a second channel, stream pushing, relay, inspection and devices, then leave and
 * release. The steps run in order on the caller's thread, sharing the engine and the caller's
 * handlers. Only the main room's join is reported as a result. The other steps drop what their
 * calls return, so the script goes on to the end even where a feature is refused.
 */
#include "robustness/scripted_call.h"

#include <cstdint>
#include <vector>

namespace corvane::robustness {
namespace {

constexpr unsigned kEchoUser = 9000;
constexpr int kWidth = 640;
constexpr int kHeight = 360;
constexpr int kSampleRate = 48000;
constexpr int kChannels = 2;
// Samples of one channel in 10 ms: 48000 / 100 = 480.
constexpr int kSamplesPer10Ms = kSampleRate / 100;
constexpr int kAudioBitrateKbps = 48;
constexpr int kVolumeIntervalMs = 200;
constexpr unsigned kHalfVolume = 50;
constexpr unsigned long long kSeiTime = 1'700'000'000'000ULL;

// The handler is registered before joining, so that onJoinedRoom cannot arrive unheard. When
// joinRoom yields false the wait is skipped, and false also comes back when the event does not
// arrive within kJoinWait.
bool joinMainRoom(rtc::IRTCEngine& engine, const CallTokens& tokens, CallHandlers& handlers) {
    engine.registerEventHandler(&handlers.engine);
    engine.initWithToken(tokens.engine.c_str(), nullptr);
    return engine.joinRoom() && handlers.engine.log.waitFor("onJoinedRoom", 1, kJoinWait);
}

void useLocalMedia(rtc::IRTCEngine& engine) {
    engine.enableLocalVideo(true);
    engine.enableLocalAudio(true);
    engine.setVideoResolution(kWidth, kHeight);
    engine.setAudioEncoderConfiguration(kAudioBitrateKbps, 0);
    engine.muteLocalVideo(true);
    engine.muteLocalVideo(false);
    engine.muteLocalAudio(true);
    engine.muteLocalAudio(false);
    engine.enableAudioVolumeIndication(kVolumeIntervalMs);
    engine.enableDualStreamMode(true);
}

void useRemoteMedia(rtc::IRTCEngine& engine) {
    engine.muteRemoteVideo(kEchoUser, true);
    engine.muteRemoteAudio(kEchoUser, true);
    engine.muteAllRemoteVideo(true);
    engine.muteAllRemoteVideo(false);
    engine.muteAllRemoteAudio(false);
    engine.setDefaultMuteAllRemoteAudioStreams(true);
    engine.setDefaultMuteAllRemoteVideoStreams(true);
    engine.setRemoteVideoStreamType(kEchoUser, rtc::REMOTE_VIDEO_STREAM_LOW);
    engine.setRemoteVolume(kEchoUser, static_cast<int>(kHalfVolume), nullptr);
}

void useFrames(rtc::IRTCEngine& engine, CallHandlers& handlers) {
    engine.registerVideoFrameObserver(&handlers.video);
    engine.registerAudioFrameObserver(&handlers.audio);

    // One and a half bytes for each pixel: 640 * 360 * 3 / 2 = 345600 bytes. The frame only points
    // at this storage, so the vector has to stay alive across the push.
    std::vector<std::uint8_t> picture(static_cast<std::size_t>(kWidth * kHeight) * 3 / 2, 0x80);
    if (engine.enableExternalVideoSource(true)) {
        rtc::ExternalVideoFrame frame{
            .type = 1, .format = 1, .buffer = picture.data(), .stride = kWidth, .height = kHeight};
        engine.pushExternalVideoFrame(&frame);
        engine.enableExternalVideoSource(false);
    }
    // Both channels share one buffer: 480 * 2 = 960 values of 16 bits, all zero, which is silence.
    std::vector<std::int16_t> samples(static_cast<std::size_t>(kSamplesPer10Ms * kChannels), 0);
    if (engine.enableExternalAudioSource(true, kSampleRate, kChannels)) {
        rtc::ExternalAudioFrame frame{.samples = kSamplesPer10Ms,
                                      .channels = kChannels,
                                      .samplesPerSec = kSampleRate,
                                      .buffer = samples.data()};
        engine.pushExternalAudioFrame(&frame);
        engine.pushExternalAudioFrame(&frame, 1);
        engine.enableExternalAudioSource(false, kSampleRate, kChannels);
    }
    // The observers are taken off here, so the later steps run without them; the event handler
    // from the join stays registered.
    engine.registerVideoFrameObserver(nullptr);
    engine.registerAudioFrameObserver(nullptr);
}

void sendInBand(rtc::IRTCEngine& engine) {
    const std::string text = "scripted";
    // The length goes along explicitly and leaves out the terminating zero: 8 bytes for this text.
    engine.sendStreamMessage(text.data(), static_cast<unsigned>(text.size()), 0);
    engine.sendSeiTimestamp(kSeiTime);
    unsigned long long now = 0;
    engine.getCurSeiTimestamp(now);
}

void shareScreen(rtc::IRTCEngine& engine) {
    // The list may be null, and then there is nothing to walk or release. Otherwise it must be
    // given back with release() once the walk is over.
    if (rtc::IScreenCaptureSourceList* sources = engine.getScreenCaptureSources({160, 90}, {32, 32}, true)) {
        for (int i = 0; i < sources->getCount(); ++i) {
            sources->getSourceInfo(i);
        }
        sources->release();
    }
    engine.startScreenCaptureByDisplayId(0, {}, {});
    engine.stopScreenCapture();
}

// Takes a second channel through its whole life while the engine stays in the main room. Without a
// channel the step ends early and the rest of the script still runs.
void useChannel(rtc::IRTCEngine& engine, const CallTokens& tokens, CallHandlers& handlers) {
    rtc::IRTCChannel* channel = engine.initChannelToken(tokens.channel.c_str(), nullptr);
    if (channel == nullptr) {
        return;
    }
    channel->registerChannelEventHandler(&handlers.channel);
    // Zero means success here, unlike joinRoom, whose result is tested as true. A refused join
    // skips the wait, but the calls below are made all the same.
    if (channel->joinChannel() == 0) {
        handlers.channel.log.waitFor("onJoinChannelSuccess", 1, kJoinWait);
    }
    channel->muteLocalAudioStream(true);
    channel->muteRemoteVideoStream(kEchoUser, true);
    channel->muteAllRemoteAudioStreams(true);
    const std::string text = "channel";
    channel->sendStreamMessage(text.data(), static_cast<unsigned>(text.size()), 0);
    channel->sendSeiTimestamp(kSeiTime);
    channel->leaveChannel();
    // The order matters: release() is a call on the object and leaves its memory to the caller, so
    // the delete has to come after it.
    channel->release();
    delete channel;
}

void pushStream(rtc::IRTCEngine& engine, const CallTokens& tokens) {
    rtc::LiveTranscoding layout;
    // Half the size each way, 320 by 180.
    layout.users.push_back({.uid = kEchoUser, .width = kWidth / 2, .height = kHeight / 2});
    engine.setLiveTranscoding(&layout, 0);
    engine.addPublishStreamUrl(tokens.pushUrl.c_str(), true);
    engine.removePublishStreamUrl(tokens.pushUrl.c_str());
}

void relay(rtc::IRTCEngine& engine, const CallTokens& tokens) {
    // The count passed with this array must match its length, one target here.
    const char* targets[] = {tokens.relayTarget.c_str()};
    engine.startChannelMediaRelay(tokens.relaySource.c_str(), targets, 1);
    engine.updateChannelMediaRelay(tokens.relaySource.c_str(), targets, 1);
    engine.stopChannelMediaRelay();
}

void inspect(rtc::IRTCEngine& engine) {
    const int rates[] = {1};
    const int kinds[] = {1};
    // Switching off comes first, before anything was switched on, so that this order is exercised
    // too.
    engine.enableContentInspect(false, 0, nullptr, nullptr, nullptr, 0);
    // Left running: leaving and releasing must end it.
    engine.enableContentInspect(true, 1, "{}", rates, kinds, 1);
}

// What every device manager offers: count, list, current device, choice.
template <typename Manager>
void walkDevices(Manager* manager) {
    if (manager == nullptr) {
        return;
    }
    constexpr std::size_t kText = 512;
    char name[kText] = {};
    char id[kText] = {};
    const int count = manager->getDeviceCount();
    // A count of zero or less skips the loop, so the cast to unsigned never sees a negative index.
    // The calls after the loop are made even when no device was listed.
    for (int i = 0; i < count; ++i) {
        manager->getDevice(static_cast<unsigned>(i), name, id);
    }
    manager->getCurDeviceID(id);
    manager->getCurDeviceInfo(name, id);
    manager->setCurDevice(0);
}

void useDevices(rtc::IRTCEngine& engine) {
    walkDevices(engine.getMicManager());
    walkDevices(engine.getVideoDeviceManager());
    walkDevices(engine.getPlayoutManager());
    if (rtc::IMicManager* mic = engine.getMicManager()) {
        mic->getVolume();
        mic->setVolume(kHalfVolume);
    }
    if (rtc::IPlayoutManager* playout = engine.getPlayoutManager()) {
        playout->getVolume();
        playout->setVolume(kHalfVolume);
    }
}

}  // namespace

// Returns the untouched outcome when there is no engine. A failed join is recorded but does not
// stop the script. The engine keeps a pointer to handlers.engine up to its release, so the
// handlers must outlive this call.
CallOutcome runScriptedCall(const CallTokens& tokens, CallHandlers& handlers,
                            const std::function<void()>& beforeLeave) {
    CallOutcome outcome;
    rtc::IRTCEngine* engine = getRtcEngineInstance();
    if (engine == nullptr) {
        return outcome;
    }
    outcome.joined = joinMainRoom(*engine, tokens, handlers);
    useLocalMedia(*engine);
    useRemoteMedia(*engine);
    useFrames(*engine, handlers);
    sendInBand(*engine);
    shareScreen(*engine);
    useChannel(*engine, tokens, handlers);
    pushStream(*engine, tokens);
    relay(*engine, tokens);
    inspect(*engine);
    useDevices(*engine);
    // The hook runs on this thread with the engine still alive and every step done. The check is
    // needed because calling an empty std::function throws.
    if (beforeLeave) {
        beforeLeave();
    }
    // The clock starts after the hook, so a slow hook does not count towards the time taken to
    // leave and release.
    const auto leaving = std::chrono::steady_clock::now();
    engine->leaveRoom();
    releaseRtcEngineInstance();
    outcome.leaveAndRelease = std::chrono::steady_clock::now() - leaving;
    return outcome;
}

}  // namespace corvane::robustness
