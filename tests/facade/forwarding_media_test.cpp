// The facade's forwarding of the audio and video operations.
#include "facade/forwarding_case.h"

namespace corvane::test {
namespace {

using rtc::IRTCEngine;
using testing::Return;

constexpr unsigned int kUid = 42;
constexpr int kAnswer = 7;

rtc::WindowIdType window() { return fakePointer<void>(0x1234); }

const ForwardingCase kMediaCases[] = {
    {"enableLocalVideo", "enable: 1", true, "-1",
     [](IRTCEngine& e) { return show(e.enableLocalVideo(true)); },
     [](Adapter& a) { EXPECT_CALL(a, enableLocalVideo(true)).WillOnce(Return(kAnswer)); }, "7"},
    {"enableLocalAudio", "enable: 0", true, "-1",
     [](IRTCEngine& e) { return show(e.enableLocalAudio(false)); },
     [](Adapter& a) { EXPECT_CALL(a, enableLocalAudio(false)).WillOnce(Return(kAnswer)); }, "7"},
    {"muteLocalVideo", "mute: 1", true, "", noResult([](IRTCEngine& e) { e.muteLocalVideo(true); }),
     [](Adapter& a) { EXPECT_CALL(a, muteLocalVideo(true)); }, ""},
    {"muteLocalAudio", "mute: 1", true, "", noResult([](IRTCEngine& e) { e.muteLocalAudio(true); }),
     [](Adapter& a) { EXPECT_CALL(a, muteLocalAudio(true)); }, ""},
    {"muteRemoteVideo", "uid: 42 mute: 1", true, "",
     noResult([](IRTCEngine& e) { e.muteRemoteVideo(kUid, true); }),
     [](Adapter& a) { EXPECT_CALL(a, muteRemoteVideo(kUid, true)); }, ""},
    {"muteRemoteAudio", "uid: 42 mute: 0", true, "",
     noResult([](IRTCEngine& e) { e.muteRemoteAudio(kUid, false); }),
     [](Adapter& a) { EXPECT_CALL(a, muteRemoteAudio(kUid, false)); }, ""},
    {"muteAllRemoteVideo", "mute: 1", true, "", noResult([](IRTCEngine& e) { e.muteAllRemoteVideo(true); }),
     [](Adapter& a) { EXPECT_CALL(a, muteAllRemoteVideo(true)); }, ""},
    {"muteAllRemoteAudio", "mute: 0", true, "", noResult([](IRTCEngine& e) { e.muteAllRemoteAudio(false); }),
     [](Adapter& a) { EXPECT_CALL(a, muteAllRemoteAudio(false)); }, ""},
    {"setDefaultMuteAllRemoteAudioStreams", "setDefaultMuteAllRemoteAudioStreams mute = 1", true, "-1",
     [](IRTCEngine& e) { return show(e.setDefaultMuteAllRemoteAudioStreams(true)); },
     [](Adapter& a) { EXPECT_CALL(a, setDefaultMuteAllRemoteAudioStreams(true)).WillOnce(Return(kAnswer)); },
     "7"},
    {"setDefaultMuteAllRemoteVideoStreams", "setDefaultMuteAllRemoteVideoStreams mute = 0", true, "-1",
     [](IRTCEngine& e) { return show(e.setDefaultMuteAllRemoteVideoStreams(false)); },
     [](Adapter& a) { EXPECT_CALL(a, setDefaultMuteAllRemoteVideoStreams(false)).WillOnce(Return(kAnswer)); },
     "7"},
    {"enableAudioDump", "enableAudioDump, enable = 1", true, "",
     noResult([](IRTCEngine& e) { e.enableAudioDump(true); }),
     [](Adapter& a) { EXPECT_CALL(a, enableAudioDump(true)); }, ""},
    {"setupLocalVideo", "WindowIdType: 0x1234", true, "",
     noResult([](IRTCEngine& e) { e.setupLocalVideo(window()); }),
     [](Adapter& a) { EXPECT_CALL(a, setupLocalVideo(window())); }, ""},
    {"setLocalRenderMode", "RTC_VIDEO_RENDER_MODE: 2", true, "",
     noResult([](IRTCEngine& e) { e.setLocalRenderMode(rtc::RENDER_MODE_FIT); }),
     [](Adapter& a) { EXPECT_CALL(a, setLocalRenderMode(rtc::RENDER_MODE_FIT)); }, ""},
    {"startPreview", "", true, "", noResult([](IRTCEngine& e) { e.startPreview(); }),
     [](Adapter& a) { EXPECT_CALL(a, startPreview()); }, ""},
    {"stopPreview", "", true, "", noResult([](IRTCEngine& e) { e.stopPreview(); }),
     [](Adapter& a) { EXPECT_CALL(a, stopPreview()); }, ""},
    {"setupRemoteVideo", "uid: 42 WindowIdType: 0x1234", true, "",
     noResult([](IRTCEngine& e) { e.setupRemoteVideo(kUid, window(), "room"); }),
     [](Adapter& a) { EXPECT_CALL(a, setupRemoteVideo(kUid, window(), testing::StrEq("room"))); }, ""},
    {"setRemoteRenderMode", "uid: 42 RTC_VIDEO_RENDER_MODE: 1", true, "",
     noResult([](IRTCEngine& e) { e.setRemoteRenderMode(kUid, rtc::RENDER_MODE_HIDDEN); }),
     [](Adapter& a) { EXPECT_CALL(a, setRemoteRenderMode(kUid, rtc::RENDER_MODE_HIDDEN)); }, ""},
    {"setVideoResolution_profile", "videoResolution: 105", true, "",
     noResult([](IRTCEngine& e) { e.setVideoResolution(rtc::VIDEO_RESOLUTION_1280x720); }),
     [](Adapter& a) { EXPECT_CALL(a, setVideoResolution(rtc::VIDEO_RESOLUTION_1280x720)); }, ""},
    {"setVideoResolution_size", "w: 640,h:480", true, "-1",
     [](IRTCEngine& e) { return show(e.setVideoResolution(640, 480)); },
     [](Adapter& a) { EXPECT_CALL(a, setVideoResolution(640, 480)).WillOnce(Return(kAnswer)); }, "7"},
    {"setAudioEncoderConfiguration", "bitrate kbps: 48,processmode:1", true, "-1",
     [](IRTCEngine& e) { return show(e.setAudioEncoderConfiguration(48, 1)); },
     [](Adapter& a) { EXPECT_CALL(a, setAudioEncoderConfiguration(48, 1)).WillOnce(Return(kAnswer)); }, "7"},
    {"setVideoBitrate", "videoBitrate: 500", true, "",
     noResult([](IRTCEngine& e) { e.setVideoBitrate(500); }),
     [](Adapter& a) { EXPECT_CALL(a, setVideoBitrate(500)); }, ""},
    {"setVideoFps", "videoFps: 15", true, "", noResult([](IRTCEngine& e) { e.setVideoFps(15); }),
     [](Adapter& a) { EXPECT_CALL(a, setVideoFps(15U)); }, ""},
    {"setMirror", "isMirror: 1", true, "", noResult([](IRTCEngine& e) { e.setMirror(true); }),
     [](Adapter& a) { EXPECT_CALL(a, setMirror(true)); }, ""},
    {"setRemoteMirror", "userID = 42 isMirror = 1", true, "",
     noResult([](IRTCEngine& e) { e.setRemoteMirror(kUid, true); }),
     [](Adapter& a) { EXPECT_CALL(a, setRemoteMirror(kUid, true)); }, ""},
    {"setAudioRecordedParam", "sampleRate: 48000 nChannel: 2", true, "",
     noResult([](IRTCEngine& e) { e.setAudioRecordedParam(48000, 2, 10); }),
     [](Adapter& a) { EXPECT_CALL(a, setAudioRecordedParam(48000U, 2U, 10)); }, ""},
    {"enableExternalAudioSource", "enable: 1 sampleRate: 48000 channels: 2", true, "false",
     [](IRTCEngine& e) { return show(e.enableExternalAudioSource(true, 48000, 2)); },
     [](Adapter& a) { EXPECT_CALL(a, enableExternalAudioSource(true, 48000, 2)).WillOnce(Return(true)); },
     "true"},
    {"pushExternalAudioFrame_source", std::nullopt, true, "-1",
     [](IRTCEngine& e) {
         return show(e.pushExternalAudioFrame(fakePointer<rtc::ExternalAudioFrame>(0x40), 3));
     },
     [](Adapter& a) {
         EXPECT_CALL(a, pushExternalAudioFrame(fakePointer<rtc::ExternalAudioFrame>(0x40), 3))
             .WillOnce(Return(kAnswer));
     },
     "7"},
    {"pushExternalAudioFrame_default", std::nullopt, true, "-1",
     [](IRTCEngine& e) { return show(e.pushExternalAudioFrame(fakePointer<rtc::ExternalAudioFrame>(0x40))); },
     [](Adapter& a) {
         EXPECT_CALL(a, pushExternalAudioFrame(fakePointer<rtc::ExternalAudioFrame>(0x40)))
             .WillOnce(Return(kAnswer));
     },
     "7"},
    {"enableExternalVideoSource", "enable: 1", true, "false",
     [](IRTCEngine& e) { return show(e.enableExternalVideoSource(true)); },
     [](Adapter& a) { EXPECT_CALL(a, enableExternalVideoSource(true)).WillOnce(Return(true)); }, "true"},
    {"enableLoopbackRecording", std::nullopt, true, "-1",
     [](IRTCEngine& e) { return show(e.enableLoopbackRecording(true, "speakers")); },
     [](Adapter& a) {
         EXPECT_CALL(a, enableLoopbackRecording(true, testing::StrEq("speakers"))).WillOnce(Return(kAnswer));
     },
     "7"},
    {"adjustRecordingSignalVolume", "volume = 80", true, "-1",
     [](IRTCEngine& e) { return show(e.adjustRecordingSignalVolume(80)); },
     [](Adapter& a) { EXPECT_CALL(a, adjustRecordingSignalVolume(80)).WillOnce(Return(kAnswer)); }, "7"},
    {"adjustPlaybackSignalVolume", std::nullopt, true, "-1",
     [](IRTCEngine& e) { return show(e.adjustPlaybackSignalVolume(60)); },
     [](Adapter& a) { EXPECT_CALL(a, adjustPlaybackSignalVolume(60)).WillOnce(Return(kAnswer)); }, "7"},
    {"setDualStreamParameter", "setDualStreamParameter, width:320height:180bitrate:200framerate:15", true, "",
     noResult([](IRTCEngine& e) { e.setDualStreamParameter(320, 180, 200, 15); }),
     [](Adapter& a) { EXPECT_CALL(a, setDualStreamParameter(320, 180, 200, 15)); }, ""},
    {"enableDualStreamMode", "enabled = 1", true, "-1",
     [](IRTCEngine& e) { return show(e.enableDualStreamMode(true)); },
     [](Adapter& a) { EXPECT_CALL(a, enableDualStreamMode(true)).WillOnce(Return(kAnswer)); }, "7"},
    {"setRemoteSubscribeFallbackOption", "option = 2", true, "-1",
     [](IRTCEngine& e) { return show(e.setRemoteSubscribeFallbackOption(2)); },
     [](Adapter& a) { EXPECT_CALL(a, setRemoteSubscribeFallbackOption(2)).WillOnce(Return(kAnswer)); }, "7"},
    {"setRemoteVideoStreamType", "uid = 42streamType = 1", true, "-1",
     [](IRTCEngine& e) { return show(e.setRemoteVideoStreamType(kUid, rtc::REMOTE_VIDEO_STREAM_LOW)); },
     [](Adapter& a) {
         EXPECT_CALL(a, setRemoteVideoStreamType(kUid, rtc::REMOTE_VIDEO_STREAM_LOW))
             .WillOnce(Return(kAnswer));
     },
     "7"},
    {"applyRemoteStreamSubscribeAdvice", "userId = 42streamType = 0", true, "-1",
     [](IRTCEngine& e) {
         return show(e.applyRemoteStreamSubscribeAdvice(kUid, rtc::REMOTE_VIDEO_STREAM_HIGH));
     },
     [](Adapter& a) {
         EXPECT_CALL(a, applyRemoteStreamSubscribeAdvice(kUid, rtc::REMOTE_VIDEO_STREAM_HIGH))
             .WillOnce(Return(kAnswer));
     },
     "7"},
    {"setRemoteUserPriority", std::nullopt, true, "-1",
     [](IRTCEngine& e) { return show(e.setRemoteUserPriority(kUid, 50)); },
     [](Adapter& a) { EXPECT_CALL(a, setRemoteUserPriority(kUid, 50)).WillOnce(Return(kAnswer)); }, "7"},
    {"setRotationApplied", "bRotation = 1", true, "-1",
     [](IRTCEngine& e) { return show(e.setRotationApplied(true)); },
     [](Adapter& a) { EXPECT_CALL(a, setRotationApplied(true)).WillOnce(Return(kAnswer)); }, "7"},
    {"setPlaybackAudioFrameParameters", std::nullopt, true, "-1",
     [](IRTCEngine& e) { return show(e.setPlaybackAudioFrameParameters(48000, 2, 0, 960)); },
     [](Adapter& a) {
         EXPECT_CALL(a, setPlaybackAudioFrameParameters(48000, 2, 0, 960)).WillOnce(Return(kAnswer));
     },
     "7"},
    {"setAVSyncSource", "setAVSyncSource UserId:42", true, "-1",
     [](IRTCEngine& e) { return show(e.setAVSyncSource(kUid)); },
     [](Adapter& a) { EXPECT_CALL(a, setAVSyncSource(kUid)).WillOnce(Return(kAnswer)); }, "7"},
    {"enableAudioVolumeIndication", "interval = 300", true, "false",
     [](IRTCEngine& e) { return show(e.enableAudioVolumeIndication(300)); },
     [](Adapter& a) { EXPECT_CALL(a, enableAudioVolumeIndication(300)).WillOnce(Return(true)); }, "true"},
    {"setCaptureResolution", "videoResolution, w = 1280, h = 720", true, "",
     noResult([](IRTCEngine& e) { e.setCaptureResolution(1280, 720); }),
     [](Adapter& a) { EXPECT_CALL(a, setCaptureResolution(1280, 720)); }, ""},
    {"setSubscribeOption", "autoSubscribeAudio = 1 autoSubscribeVideo = 0", true, "",
     noResult([](IRTCEngine& e) { e.setSubscribeOption(true, false); }),
     [](Adapter& a) { EXPECT_CALL(a, setSubscribeOption(true, false)); }, ""},
    {"SetEncodeFrameCallback", "SetEncodeFrameCallback, callback = 1", true, "",
     noResult([](IRTCEngine& e) { e.SetEncodeFrameCallback(true); }),
     [](Adapter& a) { EXPECT_CALL(a, SetEncodeFrameCallback(true)); }, ""},
};

INSTANTIATE_TEST_SUITE_P(Media, Forwarding, testing::ValuesIn(kMediaCases), caseName);

}  // namespace
}  // namespace corvane::test
