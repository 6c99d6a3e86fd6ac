// Every operation of the engine, of a channel and of the device managers is called with null
// pointers, empty and oversized texts and the extremes of its number types, before initialisation
// and again in a room. Nothing crashes, hangs or trips a sanitizer.
#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "robustness/robustness_fixture.h"

namespace corvane::robustness {
namespace {

// One set of extreme arguments; an operation takes from it what its parameters need.
struct Extremes {
    // The same number serves as size, count, index, enumeration value or flag, whatever the
    // parameter asks for.
    int i;
    unsigned u;
    long long ll;
    float f;
    // Not owned: it is null, a literal or the static huge text, so copies of the struct stay valid
    // for the whole run.
    const char* text;
    bool b;
};

// 1 << 20 gives 1,048,576 characters. The text is static because extremes() hands out a bare
// pointer into it, which must outlive the returned vector.
const std::string& hugeText() {
    static const std::string text(1 << 20, 'x');
    return text;
}

// Odd bytes that a text may hold: invalid UTF-8, quotes, format and path characters.
constexpr const char* kOddText = "\xff\xfe\x80 %s%n ' \" \\ ../../ {\"type\":";

// Four fixed rows rather than all combinations: null text, for example, comes only with INT_MIN.
// UINT_MAX / 2 + 1 is 2147483648, the first unsigned value that no longer fits an int. The last
// row pairs harmless numbers with the odd text, so a number check cannot turn the call away before
// the text is looked at.
std::vector<Extremes> extremes() {
    constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
    constexpr float kInfinity = std::numeric_limits<float>::infinity();
    return {
        {INT_MIN, 0, LLONG_MIN, -kInfinity, nullptr, false},
        {-1, UINT_MAX, -1, kNaN, "", true},
        {INT_MAX, UINT_MAX / 2 + 1, LLONG_MAX, kInfinity, hugeText().c_str(), true},
        {0, 1, 0, 0.0F, kOddText, false},
    };
}

using EngineCall = std::function<void(rtc::IRTCEngine&, const Extremes&)>;
using ChannelCall = std::function<void(rtc::IRTCChannel&, const Extremes&)>;

// Device managers' buffers are as large as the interface asks; everything else is extreme.
struct DeviceBuffers {
    // Room for the longest list a manager may return, one text slot per device; getAllDeviceInfo
    // writes without being told a size, so these must not shrink.
    std::array<char, rtc::kDeviceTextSize * rtc::kMaxDeviceInfoCount> names{};
    std::array<char, rtc::kDeviceTextSize * rtc::kMaxDeviceInfoCount> ids{};
};

// What every manager offers: its devices, their names and ids, and the choice of one.
template <typename Manager>
void callAnyDevices(Manager& m, const Extremes& x, DeviceBuffers& b) {
    m.getDeviceCount();
    m.getCurDeviceID(nullptr);
    m.setCurDevice(x.u);
    m.setCurDeviceID(x.text);
    // First real buffers with an index that is mostly out of range, then index 0, the likeliest to
    // exist, with no buffers to write to. Either half can fail without hiding the other.
    m.getDevice(x.u, b.names.data(), b.ids.data());
    m.getDevice(0, nullptr, nullptr);
    m.getCurDeviceInfo(nullptr, nullptr);
}

// What the microphone and speaker managers add: volume and choice by name.
template <typename Manager>
void callAudioDevices(Manager& m, const Extremes& x, DeviceBuffers& b) {
    // Runs the shared calls first, so volume and name are set after an extreme device choice has
    // been attempted.
    callAnyDevices(m, x, b);
    m.getVolume();
    m.setVolume(x.u);
    m.setCurDeviceName(x.text);
}

void callMic(rtc::IMicManager& m, const Extremes& x, DeviceBuffers& b) {
    callAudioDevices(m, x, b);
    m.startRecordingDeviceTest(x.i);
    // Follows the start at once, so that a test which did start does not keep running into the
    // next calls.
    m.stopRecordingDeviceTest();
    m.setRecordingDeviceMute(x.b);
}

void callPlayout(rtc::IPlayoutManager& m, const Extremes& x, DeviceBuffers& b) {
    callAudioDevices(m, x, b);
    m.getAppVolume();
    m.setAppVolume(x.u);
    // Null buffers first, then real ones; the call after that mixes one null with one real buffer,
    // a case callAnyDevices does not cover.
    m.getAllDeviceInfo(nullptr, nullptr);
    m.getAllDeviceInfo(b.names.data(), b.ids.data());
    m.getCurDeviceInfo(nullptr, b.ids.data());
    m.setApplicationVolume(x.i);
    // Passed by reference, so null is impossible here; the call only has to return.
    int volume = 0;
    m.getApplicationVolume(volume);
    m.setApplicationMute(x.b);
    bool muted = false;
    m.isApplicationMute(muted);
    m.setPlaybackDeviceMute(x.b);
}

// A manager from getNew…Manager replaces the earlier one of its kind: each is used before the next.
void callDevices(rtc::IRTCEngine& e, const Extremes& x) {
    // Shared by all managers in turn, as nothing reads what they write into it.
    DeviceBuffers buffers;
    // Any getter may return null, in which case that manager is skipped. Declaring m inside the if
    // ends its scope before the next getter can replace the manager behind it.
    if (rtc::IMicManager* m = e.getMicManager()) callMic(*m, x, buffers);
    if (rtc::IMicManager* m = e.getNewMicManager()) callMic(*m, x, buffers);
    if (rtc::IVideoDeviceManager* m = e.getVideoDeviceManager()) callAnyDevices(*m, x, buffers);
    if (rtc::IVideoDeviceManager* m = e.getNewVideoDeviceManager()) callAnyDevices(*m, x, buffers);
    if (rtc::IPlayoutManager* m = e.getPlayoutManager()) callPlayout(*m, x, buffers);
    if (rtc::IPlayoutManager* m = e.getNewPlayoutManager()) callPlayout(*m, x, buffers);
}

void callFrames(rtc::IRTCEngine& e, const Extremes& x) {
    // No buffer, while every size, crop and time is extreme: nothing may be read, whatever the
    // numbers claim.
    rtc::ExternalVideoFrame video{.type = x.i,
                                  .format = x.i,
                                  .buffer = nullptr,
                                  .stride = x.i,
                                  .height = x.i,
                                  .cropLeft = x.i,
                                  .cropTop = x.i,
                                  .cropRight = x.i,
                                  .cropBottom = x.i,
                                  .rotation = x.i,
                                  .timestamp = x.ll};
    std::array<std::uint8_t, 16> pixels{};
    rtc::ExternalVideoFrame negative{.type = 1,
                                     .format = 1,
                                     .buffer = pixels.data(),
                                     .stride = -x.i / 2 - 1,
                                     .height = 2,
                                     .rotation = x.i};
    // A frame's byte count is a product of these fields. With INT_MAX in each it is far beyond an
    // int, so the arithmetic is tried as well as the missing buffer.
    rtc::ExternalAudioFrame audio{.type = x.i,
                                  .samples = x.i,
                                  .bytesPerSample = x.i,
                                  .channels = x.i,
                                  .samplesPerSec = x.i,
                                  .buffer = nullptr,
                                  .renderTimeMs = x.ll,
                                  .avsyncType = x.i};
    // x.b is false in two rows and true in the other two, so frames are pushed both with the
    // external source switched off and with it switched on.
    e.enableExternalVideoSource(x.b);
    e.pushExternalVideoFrame(nullptr);
    e.pushExternalVideoFrame(&video);
    e.pushExternalVideoFrame(&negative);
    e.enableExternalAudioSource(x.b, x.i, x.i);
    e.pushExternalAudioFrame(&audio);
    e.pushExternalAudioFrame(&audio, x.i);
    e.pushExternalAudioFrame(nullptr, x.i);
    e.setAudioRecordedParam(x.u, x.u, x.i);
    e.setPlaybackAudioFrameParameters(x.i, x.i, x.i, x.i);
    e.registerVideoFrameObserver(nullptr);
    e.registerAudioFrameObserver(nullptr);
    e.SetEncodeFrameCallback(x.b);
    e.setRotationApplied(x.b);
}

// x.u stands in for a user id here, without regard to whether such a user is in the room. Settings
// are not undone between the calls, so later calls also run on top of whatever the earlier ones
// left behind.
void callMedia(rtc::IRTCEngine& e, const Extremes& x) {
    e.enableLocalVideo(x.b);
    e.enableLocalAudio(x.b);
    e.muteLocalVideo(x.b);
    e.muteLocalAudio(x.b);
    e.muteRemoteVideo(x.u, x.b);
    e.muteRemoteAudio(x.u, x.b);
    e.muteAllRemoteVideo(x.b);
    e.muteAllRemoteAudio(x.b);
    e.setDefaultMuteAllRemoteAudioStreams(x.b);
    e.setDefaultMuteAllRemoteVideoStreams(x.b);
    e.setRemoteVolume(x.u, x.i, x.text);
    e.enableAudioDump(x.b);
    e.setupLocalVideo(nullptr);
    e.setLocalRenderMode(static_cast<rtc::RTC_VIDEO_RENDER_MODE>(x.i));
    // Started right after the local view was set to null, so the preview has no view to draw to.
    e.startPreview();
    e.stopPreview();
    e.setupRemoteVideo(x.u, nullptr, x.text);
    e.setRemoteRenderMode(x.u, static_cast<rtc::RTC_VIDEO_RENDER_MODE>(x.i));
    e.setVideoResolution(x.i, x.i);
    // The overload for named resolutions; the cast carries in numbers such as INT_MAX that are not
    // plain choices.
    e.setVideoResolution(static_cast<rtc::RTC_VIDEO_RESOLUTION>(x.i));
    e.setAudioEncoderConfiguration(x.i, x.i);
    e.setVideoBitrate(x.i);
    e.setVideoFps(x.u);
    e.setMirror(x.b);
    e.setRemoteMirror(x.u, x.b);
    e.adjustRecordingSignalVolume(x.i);
    e.adjustPlaybackSignalVolume(x.i);
    e.setDualStreamParameter(x.i, x.i, x.i, x.i);
    e.enableDualStreamMode(x.b);
    e.setRemoteSubscribeFallbackOption(x.i);
    e.setRemoteVideoStreamType(x.u, static_cast<rtc::REMOTE_VIDEO_STREAM_TYPE>(x.i));
    e.applyRemoteStreamSubscribeAdvice(x.u, static_cast<rtc::REMOTE_VIDEO_STREAM_TYPE>(x.i));
    e.setRemoteUserPriority(x.u, x.i);
    e.setAVSyncSource(x.u);
    e.enableAudioVolumeIndication(x.i);
    e.setCaptureResolution(x.i, x.i);
    // The two flags are always opposite, so over the rows each is tried both on and off.
    e.setSubscribeOption(x.b, !x.b);
    e.enableLoopbackRecording(x.b, x.text);
    e.enablePlayoutBlackNameDevice(x.b);
    e.enableRecordingBlackNameDevice(x.b);
    e.enableLastmileTest();
    e.disableLastmileTest();
}

void callMessagesAndTime(rtc::IRTCEngine& e, const Extremes& x) {
    // A null pointer together with a claimed length, up to UINT_MAX.
    e.sendStreamMessage(nullptr, x.u, static_cast<unsigned long long>(x.ll));
    if (x.text != nullptr) {
        // A real text always goes with its true length, at most 1,048,576. A larger one would make
        // the library read past the caller's memory, which it has no means to notice. Null is kept
        // out because length() needs a text.
        e.sendStreamMessage(x.text, static_cast<unsigned>(std::char_traits<char>::length(x.text)), 0);
    }
    e.sendSeiTimestamp(static_cast<unsigned long long>(x.ll));
    unsigned long long now = 0;
    e.getCurSeiTimestamp(now);
    e.setServerTimestamp(static_cast<unsigned long long>(x.ll));
    // Called with both values of the flag in every row, so NaN and the infinities are tried with
    // automatic timestamps switched on as well as off.
    e.enableAutoTimestamp(x.b, x.f);
    e.enableAutoTimestamp(!x.b, x.f);
}

void callPushAndRelay(rtc::IRTCEngine& e, const Extremes& x) {
    rtc::LiveTranscoding layout;
    layout.width = x.i;
    layout.height = x.i;
    layout.videoBitrate = x.i;
    layout.videoFramerate = x.i;
    layout.audioChannels = x.i;
    // The layout needs at least one user for the fields of an entry to be looked at. NaN and
    // infinity survive the widening of alpha to double.
    layout.users.push_back({.uid = x.u,
                            .x = x.i,
                            .y = x.i,
                            .width = x.i,
                            .height = x.i,
                            .zOrder = x.i,
                            .alpha = static_cast<double>(x.f),
                            .audioChannel = x.i});
    // The second argument is extreme in both calls, once without and once with a layout behind it.
    e.setLiveTranscoding(nullptr, x.i);
    e.setLiveTranscoding(&layout, x.i);
    e.addPublishStreamUrl(x.text, x.b);
    e.removePublishStreamUrl(x.text);
    // An array that is itself valid but whose entries are all null in the first row, which a check
    // of the array pointer alone would miss.
    std::array<const char*, 5> targets = {x.text, x.text, x.text, x.text, x.text};
    // No array but a count of up to INT_MAX; the next call gives the true count of 5. The starts
    // are not separated by a stop, so a second start on top of the first is covered too.
    e.startChannelMediaRelay(x.text, nullptr, x.i);
    e.startChannelMediaRelay(x.text, targets.data(), static_cast<int>(targets.size()));
    e.updateChannelMediaRelay(x.text, nullptr, x.i);
    e.updateChannelMediaRelay(x.text, targets.data(), 1);
    e.stopChannelMediaRelay();
}

void callInspectionAndScreen(rtc::IRTCEngine& e, const Extremes& x) {
    // One element, so the calls that pass it must give a count of 1; the call with the extreme
    // count passes null arrays instead.
    const int one[] = {x.i};
    e.enableContentInspect(true, x.i, x.text, nullptr, nullptr, x.i);
    e.enableContentInspect(true, x.i, x.text, one, one, 1);
    // Switches inspection off again, whatever the two calls before it achieved.
    e.enableContentInspect(false, x.i, x.text, nullptr, nullptr, 0);
    // Thumbnails as large as a real screen at most: a list of sources is the application's request.
    if (rtc::IScreenCaptureSourceList* sources =
            e.getScreenCaptureSources({x.i % 4096, x.i % 4096}, {-1, -1}, x.b)) {
        // The remainder limits only the thumbnail size: the rows give 0, -1, 4095 and 0. The index
        // stays unlimited, so both ends of the range are tried. The list may not be used after its
        // release, which therefore comes last.
        sources->getSourceInfo(x.i);
        sources->getSourceInfo(-1);
        sources->release();
    }
    // With INT_MAX in each field, x + width no longer fits an int, so code that computes the right
    // or bottom edge is put to the test.
    const rtc::Rectangle area{.x = x.i, .y = x.i, .width = x.i, .height = x.i};
    const rtc::ScreenCaptureParameters params{.width = x.i, .height = x.i, .frameRate = x.i, .bitrate = x.i};
    e.startScreenCaptureByDisplayId(x.u, area, params);
    e.startScreenCaptureByScreenRect(area, area, params);
    e.startScreenCaptureByWindowId(nullptr, area, params);
    e.updateScreenCaptureParameters(params);
    e.updateScreenCaptureRegion(area);
    e.stopScreenCapture();
}

void callSettings(rtc::IRTCEngine& e, const Extremes& x) {
    int build = 0;
    // The build number is optional output: once there is nowhere to write it, once there is.
    e.getVersion(nullptr);
    e.getVersion(&build);
    e.getSdkVersion();
    e.getChannelCallId();
    e.getEngineType();
    e.checkFeatureSupport(x.i);
    e.setClientRole(static_cast<rtc::CLIENT_ROLE_TYPE>(x.i));
    e.setBusinessUserRole(x.i);
    e.setConfig(x.text);
    e.setLogFilter(x.u);
    e.setLogFileSize(x.u);
    e.setLiveMode(x.i);
    // The cast keeps the low 16 bits, so the rows give the ports 0, 65535, 0 and 1.
    e.setServerAddr(x.text, static_cast<unsigned short>(x.u));
    unsigned long long roomId = 0;
    unsigned long long userId = 0;
    e.parseToken(x.text, roomId, userId);
    e.publish();
    e.unpublish();
}

// callChannels runs this before the join, after it and again after the release, so no call here
// may depend on the channel being joined or on an earlier result.
void callChannel(rtc::IRTCChannel& c, const Extremes& x) {
    c.channelId();
    c.getChannelCallId();
    c.setClientRole(static_cast<rtc::CLIENT_ROLE_TYPE>(x.i));
    c.muteRemoteVideoStream(x.u, x.b);
    c.muteRemoteAudioStream(x.u, x.b);
    c.muteAllRemoteVideoStreams(x.b);
    c.muteAllRemoteAudioStreams(x.b);
    c.setDefaultMuteAllRemoteAudioStreams(x.b);
    c.setDefaultMuteAllRemoteVideoStreams(x.b);
    c.muteLocalVideoStream(x.b);
    c.muteLocalAudioStream(x.b);
    unsigned long long now = 0;
    c.getCurSeiTimestamp(now);
    c.setRemoteVideoStreamType(x.u, static_cast<rtc::REMOTE_VIDEO_STREAM_TYPE>(x.i));
    c.applyRemoteStreamSubscribeAdvice(x.u, static_cast<rtc::REMOTE_VIDEO_STREAM_TYPE>(x.i));
    std::array<const char*, 5> targets = {x.text, x.text, x.text, x.text, x.text};
    c.startChannelMediaRelay(x.text, nullptr, x.i);
    c.startChannelMediaRelay(x.text, targets.data(), static_cast<int>(targets.size()));
    c.updateChannelMediaRelay(x.text, nullptr, x.i);
    c.stopChannelMediaRelay();
    c.addPublishStreamUrl(x.text, x.b);
    c.removePublishStreamUrl(x.text);
    c.setLiveTranscoding(nullptr, x.i);
    c.sendSeiTimestamp(static_cast<unsigned long long>(x.ll));
    c.sendStreamMessage(nullptr, x.u, 0);
    c.setSubscribeOption(x.b, !x.b);
    // Kept null, so no handler has to outlive the channel.
    c.registerChannelEventHandler(nullptr);
}

void callChannels(rtc::IRTCEngine& e, const Extremes& x, const std::string& token) {
    // Extreme tokens first; the valid token below then shows that these attempts left the engine
    // able to take a channel.
    e.initChannelToken(x.text, nullptr);
    e.initWithChannelInfo(x.text, x.text, x.text, x.u, x.i);
    // Null is accepted, for instance when the engine is not initialised, and then the channel
    // calls are skipped.
    if (rtc::IRTCChannel* channel = e.initChannelToken(token.c_str(), nullptr)) {
        callChannel(*channel, x);
        // The result is not checked: the second round has to get through whether or not the join
        // succeeded.
        channel->joinChannel();
        callChannel(*channel, x);
        channel->leaveChannel();
        channel->release();
        callChannel(*channel, x);  // a released channel answers with its failure values
        // release() does not free the object, so the caller deletes it, and only after the last
        // call on it.
        delete channel;
    }
}

// Initialisation with extremes; the engine may end up initialised or not.
void callInit(rtc::IRTCEngine& e, const Extremes& x) {
    e.initWithToken(x.text, nullptr);
    // The texts are borrowed from x, which outlives the call.
    const rtc::RTCEngineParam param{.roomId = x.text,
                                    .uid = static_cast<long>(x.i),
                                    .engineType = x.i,
                                    .appId = x.text,
                                    .planId = x.text,
                                    .token = x.text};
    e.init(nullptr);
    e.init(&param);
    e.initWithEngineInfo(x.text, x.text, x.text, x.u, x.i);
    e.joinRoomWithRealToken(x.text, x.text, static_cast<long>(x.i));
}

class BadArgumentsTest : public RobustnessTest {
  protected:
    // Shared by both tests, so that the calls before initialisation and those in a room are the
    // same. Every group runs against the state left by the groups before it.
    void everyOperation(rtc::IRTCEngine& e, const Extremes& x) {
        callMedia(e, x);
        callFrames(e, x);
        callMessagesAndTime(e, x);
        callPushAndRelay(e, x);
        callInspectionAndScreen(e, x);
        callSettings(e, x);
        callDevices(e, x);
        callChannels(e, x, tokens().channel);
    }
};

TEST_P(BadArgumentsTest, EveryOperationSurvivesExtremesBeforeInitialisation) {
    for (const Extremes& x : extremes()) {
        // A new engine for each row, released at the end of the loop, so the settings of one row
        // do not carry over to the next.
        rtc::IRTCEngine* e = getRtcEngineInstance();
        ASSERT_NE(e, nullptr);
        everyOperation(*e, x);
        // Joining and leaving without initialisation only have to return; their results are left
        // open.
        e->joinRoom();
        e->leaveRoom();
        releaseRtcEngineInstance();
    }
}

TEST_P(BadArgumentsTest, EveryOperationSurvivesExtremesInARoom) {
    for (const Extremes& x : extremes()) {
        rtc::IRTCEngine* e = getRtcEngineInstance();
        ASSERT_NE(e, nullptr);
        // Declared inside the loop and registered before the join, so the event cannot be missed.
        // It is destroyed after the engine is released at the end of the body, so no event reaches
        // a dead handler.
        contract::EngineEvents joined;
        e->registerEventHandler(&joined);
        ASSERT_EQ(e->initWithToken(tokens().engine.c_str(), nullptr), 0);
        ASSERT_TRUE(e->joinRoom());
        // joinRoom() returning true only means that joining has begun; without this wait the
        // operations could run before the room is reached.
        ASSERT_TRUE(joined.log.waitFor("onJoinedRoom"));
        everyOperation(*e, x);
        // Comes last because it may change or undo the initialisation that the operations above
        // need. Leaving and releasing must then work from whichever state results.
        callInit(*e, x);
        e->leaveRoom();
        releaseRtcEngineInstance();
    }
}

CORVANE_CONTRACT_SUITE(BadArgumentsTest);

}  // namespace
}  // namespace corvane::robustness
