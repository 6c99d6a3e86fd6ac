#pragma once
// A small engine adapter on the real engine base, for tests of the base and of the facade's
// initialisation paths. Its init paths read tokens and identities through the base and record the
// calls they received; every other operation does nothing. Facades make it through
// installTestAdapterFactory.

#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "base/base_rtc_engine.h"

namespace corvane::test {

class TestAdapter : public rtc::BaseRtcEngine {
  public:
    // Adapters alive now; at most one at a time in a facade.
    static int liveCount();

    explicit TestAdapter(int engineType);
    ~TestAdapter() override;

    // "initWithToken", "init", ... in the order received.
    std::vector<std::string> calls() const;
    // The calls of the last adapter destroyed, "reportStopPlay" included.
    static std::vector<std::string> callsOfLastDestroyed();
    void reportStopPlay() override;
    // Runs inside every reportStopPlay until replaced; empty by default. Set on the test's thread.
    static void onStopPlay(std::function<void()> hook);
    int engineType() const noexcept { return m_type; }
    // What the adapter answers next on its init paths; 0 by default.
    void answer(int result) noexcept { m_answer = result; }
    // What an initialisation of the vendor engine took, as the real adapters store it.
    void setInitCost(int ms) noexcept { m_initCostMs = ms; }

    int initWithToken(const char* token, rtc::InitResultCallback callback) override;
    int init(const rtc::RTCEngineParam* param) override;
    rtc::IRTCChannel* initChannelToken(const char* token, rtc::InitResultCallback callback) override;
    int initWithEngineInfo(const char* token, const char* appId, const char* roomId, unsigned int userId,
                           int engineType) override;
    rtc::IRTCChannel* initWithChannelInfo(const char* token, const char* appId, const char* channelId,
                                          unsigned int userId, int engineType) override;
    bool joinRoom() override;
    bool parseToken(const char*, unsigned long long&, unsigned long long&) override { return false; }
    using rtc::BaseRtcEngine::parseToken;

    bool leaveRoom() override { return {}; }
    int joinRoomWithRealToken(const char*, const char*, long) override { return {}; }
    int publish() override { return {}; }
    int unpublish() override { return {}; }
    bool setClientRole(rtc::CLIENT_ROLE_TYPE) override { return {}; }
    const char* getChannelCallId() override { return {}; }
    int enableLocalVideo(bool) override { return {}; }
    int enableLocalAudio(bool) override { return {}; }
    void muteLocalVideo(bool) override {}
    void muteLocalAudio(bool) override {}
    void muteRemoteVideo(unsigned int, bool) override {}
    void muteRemoteAudio(unsigned int, bool) override {}
    void muteAllRemoteVideo(bool) override {}
    void muteAllRemoteAudio(bool) override {}
    int setDefaultMuteAllRemoteAudioStreams(bool) override { return {}; }
    int setDefaultMuteAllRemoteVideoStreams(bool) override { return {}; }
    void setRemoteVolume(unsigned int, int, const char*) override {}
    void enableAudioDump(bool) override {}
    void setupLocalVideo(rtc::WindowIdType) override {}
    void setLocalRenderMode(rtc::RTC_VIDEO_RENDER_MODE) override {}
    void startPreview() override {}
    void stopPreview() override {}
    void setupRemoteVideo(unsigned int, rtc::WindowIdType, const char*) override {}
    void setRemoteRenderMode(unsigned int, rtc::RTC_VIDEO_RENDER_MODE) override {}
    void setVideoResolution(rtc::RTC_VIDEO_RESOLUTION) override {}
    int setVideoResolution(int, int) override { return {}; }
    int setAudioEncoderConfiguration(int, int) override { return {}; }
    void setVideoBitrate(int) override {}
    void setVideoFps(unsigned int) override {}
    void setMirror(bool) override {}
    void setRemoteMirror(unsigned int, bool) override {}
    void setAudioRecordedParam(unsigned int, unsigned int, int) override {}
    bool enableExternalAudioSource(bool, int, int) override { return {}; }
    int pushExternalAudioFrame(rtc::ExternalAudioFrame*, int) override { return {}; }
    int pushExternalAudioFrame(rtc::ExternalAudioFrame*) override { return {}; }
    bool enableExternalVideoSource(bool) override { return {}; }
    void pushExternalVideoFrame(rtc::ExternalVideoFrame*) override {}
    bool registerAudioFrameObserver(rtc::IAudioFrameObserver*) override { return {}; }
    bool registerVideoFrameObserver(rtc::IVideoFrameObserver*) override { return {}; }
    int enableLastmileTest() override { return {}; }
    int disableLastmileTest() override { return {}; }
    int enableLoopbackRecording(bool, const char*) override { return {}; }
    int enablePlayoutBlackNameDevice(bool) override { return {}; }
    int enableRecordingBlackNameDevice(bool) override { return {}; }
    int setConfig(const char*) override { return {}; }
    bool setLogFileConfig(const char*, int) override { return {}; }
    int setLogFile(const char*) override { return {}; }
    int setLogFileSize(unsigned int) override { return {}; }
    int setLogFilter(unsigned int) override { return {}; }
    bool sendSeiTimestamp(unsigned long long) override { return {}; }
    bool setLiveTranscoding(const rtc::LiveTranscoding*, int) override { return {}; }
    bool addPublishStreamUrl(const char*, bool) override { return {}; }
    bool removePublishStreamUrl(const char*) override { return {}; }
    bool enableAutoTimestamp(bool, float) override { return {}; }
    int enableContentInspect(bool, int, const char*, const int*, const int*, int) override { return {}; }
    int setAVSyncSource(unsigned int) override { return {}; }
    rtc::IPlayoutManager* getNewPlayoutManager() override { return {}; }
    rtc::IMicManager* getNewMicManager() override { return {}; }
    rtc::IVideoDeviceManager* getNewVideoDeviceManager() override { return {}; }
    int adjustRecordingSignalVolume(int) override { return {}; }
    void setDualStreamParameter(int, int, int, int) override {}
    int enableDualStreamMode(bool) override { return {}; }
    int setRemoteSubscribeFallbackOption(int) override { return {}; }
    int setRemoteVideoStreamType(unsigned int, rtc::REMOTE_VIDEO_STREAM_TYPE) override { return {}; }
    int applyRemoteStreamSubscribeAdvice(unsigned int, rtc::REMOTE_VIDEO_STREAM_TYPE) override { return {}; }
    int adjustPlaybackSignalVolume(int) override { return {}; }
    int setBusinessUserRole(int) override { return {}; }
    int setRotationApplied(bool) override { return {}; }
    int setPlaybackAudioFrameParameters(int, int, int, int) override { return {}; }
    int sendStreamMessage(const char*, unsigned int, unsigned long long) override { return {}; }
    int setRemoteUserPriority(unsigned int, int) override { return {}; }
    int checkFeatureSupport(int) override { return {}; }
    int getEngineType() override { return {}; }
    int startChannelMediaRelay(const char*, const char**, int) override { return {}; }
    int updateChannelMediaRelay(const char*, const char**, int) override { return {}; }
    int stopChannelMediaRelay() override { return {}; }
    rtc::IScreenCaptureSourceList* getScreenCaptureSources(const rtc::Size&, const rtc::Size&,
                                                           bool) override {
        return {};
    }
    int startScreenCaptureByDisplayId(unsigned int, const rtc::Rectangle&,
                                      const rtc::ScreenCaptureParameters&) override {
        return {};
    }
    int startScreenCaptureByScreenRect(const rtc::Rectangle&, const rtc::Rectangle&,
                                       const rtc::ScreenCaptureParameters&) override {
        return {};
    }
    int startScreenCaptureByWindowId(rtc::WindowIdType, const rtc::Rectangle&,
                                     const rtc::ScreenCaptureParameters&) override {
        return {};
    }
    int updateScreenCaptureParameters(const rtc::ScreenCaptureParameters&) override { return {}; }
    int updateScreenCaptureRegion(const rtc::Rectangle&) override { return {}; }
    int stopScreenCapture() override { return {}; }
    bool enableAudioVolumeIndication(int) override { return {}; }
    void setCaptureResolution(int, int) override {}
    void setSubscribeOption(bool, bool) override {}
    int setLiveMode(int) override { return {}; }
    void SetEncodeFrameCallback(bool) override {}
    int setServerAddr(const char*, unsigned short) override { return {}; }

  private:
    void record(std::string call);

    const int m_type;
    int m_answer = 0;
    mutable std::mutex m_callsMutex;  // guards m_calls
    std::vector<std::string> m_calls;
};

// Makes facades create TestAdapters for engine types 1, 7 and 8 until the guard goes.
class TestAdapterFactory {
  public:
    TestAdapterFactory();
    ~TestAdapterFactory();
    TestAdapterFactory(const TestAdapterFactory&) = delete;
    TestAdapterFactory& operator=(const TestAdapterFactory&) = delete;
};

}  // namespace corvane::test
