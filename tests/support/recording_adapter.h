#pragma once
// A recording engine adapter for tests of the facade: every operation of rtc::IRTCEngine is a mock
// method, so a test states the calls it expects, with their arguments, and the results they answer.
// It is installed with installRecordingAdapter, through the facade's test seam; the facade owns it.

#include <gmock/gmock.h>

#include <functional>

#include "corvane/engine.h"

namespace rtc {
class RTCEngine;
}

namespace corvane::test {

class RecordingAdapter : public rtc::IRTCEngine {
  public:
    ~RecordingAdapter() override { destroyed(); }
    // Called by the destructor, so that a test can place the deletion among the other calls.
    MOCK_METHOD(void, destroyed, ());

    MOCK_METHOD(rtc::IVideoDeviceManager*, getVideoDeviceManager, (), (override));
    MOCK_METHOD(rtc::IPlayoutManager*, getPlayoutManager, (), (override));
    MOCK_METHOD(rtc::IMicManager*, getMicManager, (), (override));
    MOCK_METHOD(int, initWithToken, (const char* token, rtc::InitResultCallback callback), (override));
    MOCK_METHOD(int, init, (const rtc::RTCEngineParam* param), (override));
    MOCK_METHOD(bool, joinRoom, (), (override));
    MOCK_METHOD(bool, leaveRoom, (), (override));
    MOCK_METHOD(int, joinRoomWithRealToken, (const char* token, const char* roomId, long uid), (override));
    MOCK_METHOD(int, publish, (), (override));
    MOCK_METHOD(int, unpublish, (), (override));
    MOCK_METHOD(bool, setClientRole, (rtc::CLIENT_ROLE_TYPE role), (override));
    MOCK_METHOD(const char*, getChannelCallId, (), (override));
    MOCK_METHOD(int, enableLocalVideo, (bool enable), (override));
    MOCK_METHOD(int, enableLocalAudio, (bool enable), (override));
    MOCK_METHOD(void, muteLocalVideo, (bool mute), (override));
    MOCK_METHOD(void, muteLocalAudio, (bool mute), (override));
    MOCK_METHOD(void, muteRemoteVideo, (unsigned int uid, bool mute), (override));
    MOCK_METHOD(void, muteRemoteAudio, (unsigned int uid, bool mute), (override));
    MOCK_METHOD(void, muteAllRemoteVideo, (bool mute), (override));
    MOCK_METHOD(void, muteAllRemoteAudio, (bool mute), (override));
    MOCK_METHOD(int, setDefaultMuteAllRemoteAudioStreams, (bool mute), (override));
    MOCK_METHOD(int, setDefaultMuteAllRemoteVideoStreams, (bool mute), (override));
    MOCK_METHOD(void, setRemoteVolume, (unsigned int uid, int volume, const char* channelId), (override));
    MOCK_METHOD(void, enableAudioDump, (bool enable), (override));
    MOCK_METHOD(void, setupLocalVideo, (rtc::WindowIdType view), (override));
    MOCK_METHOD(void, setLocalRenderMode, (rtc::RTC_VIDEO_RENDER_MODE mode), (override));
    MOCK_METHOD(void, startPreview, (), (override));
    MOCK_METHOD(void, stopPreview, (), (override));
    MOCK_METHOD(void, setupRemoteVideo, (unsigned int uid, rtc::WindowIdType view, const char* channelId),
                (override));
    MOCK_METHOD(void, setRemoteRenderMode, (unsigned int uid, rtc::RTC_VIDEO_RENDER_MODE mode), (override));
    MOCK_METHOD(void, setVideoResolution, (rtc::RTC_VIDEO_RESOLUTION videoResolution), (override));
    MOCK_METHOD(int, setVideoResolution, (int width, int height), (override));
    MOCK_METHOD(int, setAudioEncoderConfiguration, (int audioBitrate, int processMode), (override));
    MOCK_METHOD(void, setVideoBitrate, (int videoBitrate), (override));
    MOCK_METHOD(void, setVideoFps, (unsigned int videoFps), (override));
    MOCK_METHOD(void, setMirror, (bool isMirror), (override));
    MOCK_METHOD(void, setRemoteMirror, (unsigned int userID, bool isMirror), (override));
    MOCK_METHOD(void, setAudioRecordedParam,
                (unsigned int sampleRate, unsigned int nChannel, int nIntervalTime), (override));
    MOCK_METHOD(bool, enableExternalAudioSource, (bool enable, int sampleRate, int channels), (override));
    MOCK_METHOD(int, pushExternalAudioFrame, (rtc::ExternalAudioFrame * frame, int sourceId), (override));
    MOCK_METHOD(int, pushExternalAudioFrame, (rtc::ExternalAudioFrame * frame), (override));
    MOCK_METHOD(bool, enableExternalVideoSource, (bool enable), (override));
    MOCK_METHOD(void, pushExternalVideoFrame, (rtc::ExternalVideoFrame * frame), (override));
    MOCK_METHOD(bool, registerAudioFrameObserver, (rtc::IAudioFrameObserver * observer), (override));
    MOCK_METHOD(bool, registerVideoFrameObserver, (rtc::IVideoFrameObserver * observer), (override));
    MOCK_METHOD(const char*, getVersion, (int* build), (override));
    MOCK_METHOD(const char*, getSdkVersion, (), (override));
    MOCK_METHOD(void, registerLogFunc, (rtc::LogFunc logFunc, rtc::RTCLOGTYPE level), (override));
    MOCK_METHOD(void, registerEventHandler, (rtc::IRTCEngineEventHandler * handler), (override));
    MOCK_METHOD(int, enableLastmileTest, (), (override));
    MOCK_METHOD(int, disableLastmileTest, (), (override));
    MOCK_METHOD(int, enableLoopbackRecording, (bool enabled, const char* deviceName), (override));
    MOCK_METHOD(int, enablePlayoutBlackNameDevice, (bool enable), (override));
    MOCK_METHOD(int, enableRecordingBlackNameDevice, (bool enable), (override));
    MOCK_METHOD(rtc::IRTCChannel*, initChannelToken, (const char* token, rtc::InitResultCallback callback),
                (override));
    MOCK_METHOD(int, setConfig, (const char* config), (override));
    MOCK_METHOD(bool, setLogFileConfig, (const char* filePath, int fileSize), (override));
    MOCK_METHOD(int, setLogFile, (const char* filePath), (override));
    MOCK_METHOD(int, setLogFileSize, (unsigned int fileSizeInKBytes), (override));
    MOCK_METHOD(int, setLogFilter, (unsigned int filter), (override));
    MOCK_METHOD(bool, sendSeiTimestamp, (unsigned long long timestamp), (override));
    MOCK_METHOD(bool, getCurSeiTimestamp, (unsigned long long& timestamp), (override));
    MOCK_METHOD(bool, setLiveTranscoding, (const rtc::LiveTranscoding* transcoding, int option), (override));
    MOCK_METHOD(bool, addPublishStreamUrl, (const char* url, bool transcodingEnabled), (override));
    MOCK_METHOD(bool, removePublishStreamUrl, (const char* url), (override));
    MOCK_METHOD(bool, setServerTimestamp, (unsigned long long serverTime), (override));
    MOCK_METHOD(bool, enableAutoTimestamp, (bool enable, float frequency), (override));
    MOCK_METHOD(int, enableContentInspect,
                (bool enable, int iTimeInterval, const char* extInfo, const int* featureRate,
                 const int* contentInspectType, int count),
                (override));
    MOCK_METHOD(int, setAVSyncSource, (unsigned int userId), (override));
    MOCK_METHOD(rtc::IPlayoutManager*, getNewPlayoutManager, (), (override));
    MOCK_METHOD(rtc::IMicManager*, getNewMicManager, (), (override));
    MOCK_METHOD(rtc::IVideoDeviceManager*, getNewVideoDeviceManager, (), (override));
    MOCK_METHOD(int, adjustRecordingSignalVolume, (int volume), (override));
    MOCK_METHOD(void, setDualStreamParameter, (int width, int height, int bitrate, int framerate),
                (override));
    MOCK_METHOD(int, enableDualStreamMode, (bool enabled), (override));
    MOCK_METHOD(int, setRemoteSubscribeFallbackOption, (int option), (override));
    MOCK_METHOD(int, setRemoteVideoStreamType, (unsigned int uid, rtc::REMOTE_VIDEO_STREAM_TYPE streamType),
                (override));
    MOCK_METHOD(int, applyRemoteStreamSubscribeAdvice,
                (unsigned int userId, rtc::REMOTE_VIDEO_STREAM_TYPE streamType), (override));
    MOCK_METHOD(int, adjustPlaybackSignalVolume, (int volume), (override));
    MOCK_METHOD(int, setBusinessUserRole, (int userRole), (override));
    MOCK_METHOD(bool, parseToken, (const char* token, unsigned long long& roomId, unsigned long long& userId),
                (override));
    MOCK_METHOD(int, setRotationApplied, (bool bRotation), (override));
    MOCK_METHOD(int, setPlaybackAudioFrameParameters,
                (int sampleRate, int channel, int mode, int samplesPerCall), (override));
    MOCK_METHOD(int, sendStreamMessage, (const char* data, unsigned int length, unsigned long long timestamp),
                (override));
    MOCK_METHOD(int, setRemoteUserPriority, (unsigned int uid, int userPriority), (override));
    MOCK_METHOD(int, checkFeatureSupport, (int feature), (override));
    MOCK_METHOD(int, getEngineType, (), (override));
    MOCK_METHOD(int, startChannelMediaRelay, (const char* srcToken, const char** destTokens, int nDstCount),
                (override));
    MOCK_METHOD(int, updateChannelMediaRelay, (const char* srcToken, const char** destTokens, int nDstCount),
                (override));
    MOCK_METHOD(int, stopChannelMediaRelay, (), (override));
    MOCK_METHOD(rtc::IScreenCaptureSourceList*, getScreenCaptureSources,
                (const rtc::Size& thumbSize, const rtc::Size& iconSize, bool includeScreen), (override));
    MOCK_METHOD(int, startScreenCaptureByDisplayId,
                (unsigned int displayId, const rtc::Rectangle& regionRect,
                 const rtc::ScreenCaptureParameters& captureParams),
                (override));
    MOCK_METHOD(int, startScreenCaptureByScreenRect,
                (const rtc::Rectangle& screenRect, const rtc::Rectangle& regionRect,
                 const rtc::ScreenCaptureParameters& captureParams),
                (override));
    MOCK_METHOD(int, startScreenCaptureByWindowId,
                (rtc::WindowIdType windowId, const rtc::Rectangle& regionRect,
                 const rtc::ScreenCaptureParameters& captureParams),
                (override));
    MOCK_METHOD(int, updateScreenCaptureParameters, (const rtc::ScreenCaptureParameters& captureParams),
                (override));
    MOCK_METHOD(int, updateScreenCaptureRegion, (const rtc::Rectangle& regionRect), (override));
    MOCK_METHOD(int, stopScreenCapture, (), (override));
    MOCK_METHOD(int, initWithEngineInfo,
                (const char* token, const char* appId, const char* roomId, unsigned int userId,
                 int engineType),
                (override));
    MOCK_METHOD(rtc::IRTCChannel*, initWithChannelInfo,
                (const char* token, const char* appId, const char* channelId, unsigned int userId,
                 int engineType),
                (override));
    MOCK_METHOD(bool, enableAudioVolumeIndication, (int interval), (override));
    MOCK_METHOD(void, setCaptureResolution, (int width, int height), (override));
    MOCK_METHOD(void, setSubscribeOption, (bool autoSubscribeAudio, bool autoSubscribeVideo), (override));
    MOCK_METHOD(int, setLiveMode, (int liveMode), (override));
    MOCK_METHOD(void, SetEncodeFrameCallback, (bool callback), (override));
    MOCK_METHOD(int, setServerAddr, (const char* addr, unsigned short port), (override));
};

// Makes a strict recording adapter the adapter of `engine` and returns it; it lives until the facade
// deletes it. `prepare` states what the adapter expects before the facade hands it the registrations;
// without it, any registration of the log function, the handler and the observers (the hand-over and
// the facade's teardown) and the deletion are allowed.
// Any other call must be expected.
testing::StrictMock<RecordingAdapter>& installRecordingAdapter(
    rtc::RTCEngine& engine, const std::function<void(testing::StrictMock<RecordingAdapter>&)>& prepare = {});

}  // namespace corvane::test
