#pragma once
// rtc::RTCEngine, the process-wide facade behind rtc::IRTCEngine. It owns the one engine adapter,
// forwards every operation to it, and answers for it while there is none. It also keeps what must
// precede the adapter: the application's event handler and frame observers, and the identity and
// plan values of the last token.
//
// The class spreads over files by subject: rtc_engine.cpp (state, lifecycle, registration),
// rtc_engine_init.cpp (initialisation paths), rtc_engine_adapter.cpp (making, handing over to and
// tearing down the adapter), rtc_engine_plan.cpp (engine configuration and plan check),
// rtc_engine_entry.cpp (room entry and token peek), rtc_engine_media.cpp (audio and video),
// rtc_engine_rooms.cpp (rooms, messages, CDN push, relay), rtc_engine_devices.cpp (devices and
// screen capture), rtc_engine_settings.cpp (configuration, logs, versions).

#include <atomic>
#include <memory>
#include <optional>
#include <string>

#include "common/log_site.h"
#include "corvane/engine.h"
#include "diagnostics/log/log_config.h"
#include "facade/adapter_slot.h"
#include "facade/plan_check.h"
#include "facade/token_peek.h"

namespace rtc {
class RTCEngine;
class BaseRtcEngine;
}  // namespace rtc

namespace corvane::facade {
// Test seam: makes `adapter` the facade's adapter as an initialisation does, handing it the log
// configuration, the event handler and the frame observers; the adapter it replaces is deleted.
void installAdapterForTesting(rtc::RTCEngine& engine, std::unique_ptr<rtc::IRTCEngine> adapter);
}  // namespace corvane::facade

namespace rtc {

class RTCEngine : public IRTCEngine {
  public:
    RTCEngine();
    ~RTCEngine() override;

    RTCEngine(const RTCEngine&) = delete;
    RTCEngine& operator=(const RTCEngine&) = delete;

    // ---- the engine interface, in its slot order ----
    IVideoDeviceManager* getVideoDeviceManager() override;
    IPlayoutManager* getPlayoutManager() override;
    IMicManager* getMicManager() override;
    int initWithToken(const char* token, InitResultCallback callback) override;
    int init(const RTCEngineParam* param) override;
    bool joinRoom() override;
    bool leaveRoom() override;
    int joinRoomWithRealToken(const char* token, const char* roomId, long uid) override;
    int publish() override;
    int unpublish() override;
    bool setClientRole(CLIENT_ROLE_TYPE role) override;
    const char* getChannelCallId() override;
    int enableLocalVideo(bool enable) override;
    int enableLocalAudio(bool enable) override;
    void muteLocalVideo(bool mute) override;
    void muteLocalAudio(bool mute) override;
    void muteRemoteVideo(unsigned int uid, bool mute) override;
    void muteRemoteAudio(unsigned int uid, bool mute) override;
    void muteAllRemoteVideo(bool mute) override;
    void muteAllRemoteAudio(bool mute) override;
    int setDefaultMuteAllRemoteAudioStreams(bool mute) override;
    int setDefaultMuteAllRemoteVideoStreams(bool mute) override;
    void setRemoteVolume(unsigned int uid, int volume, const char* channelId) override;
    void enableAudioDump(bool enable) override;
    void setupLocalVideo(WindowIdType view) override;
    void setLocalRenderMode(RTC_VIDEO_RENDER_MODE mode) override;
    void startPreview() override;
    void stopPreview() override;
    void setupRemoteVideo(unsigned int uid, WindowIdType view, const char* channelId) override;
    void setRemoteRenderMode(unsigned int uid, RTC_VIDEO_RENDER_MODE mode) override;
    void setVideoResolution(RTC_VIDEO_RESOLUTION videoResolution) override;
    int setVideoResolution(int width, int height) override;
    int setAudioEncoderConfiguration(int audioBitrate, int processMode) override;
    void setVideoBitrate(int videoBitrate) override;
    void setVideoFps(unsigned int videoFps) override;
    void setMirror(bool isMirror) override;
    void setRemoteMirror(unsigned int userID, bool isMirror) override;
    void setAudioRecordedParam(unsigned int sampleRate, unsigned int nChannel, int nIntervalTime) override;
    bool enableExternalAudioSource(bool enable, int sampleRate, int channels) override;
    int pushExternalAudioFrame(ExternalAudioFrame* frame, int sourceId) override;
    int pushExternalAudioFrame(ExternalAudioFrame* frame) override;
    bool enableExternalVideoSource(bool enable) override;
    void pushExternalVideoFrame(ExternalVideoFrame* frame) override;
    bool registerAudioFrameObserver(IAudioFrameObserver* observer) override;
    bool registerVideoFrameObserver(IVideoFrameObserver* observer) override;
    const char* getVersion(int* build) override;
    const char* getSdkVersion() override;
    void registerLogFunc(LogFunc logFunc, RTCLOGTYPE level) override;
    void registerEventHandler(IRTCEngineEventHandler* handler) override;
    int enableLastmileTest() override;
    int disableLastmileTest() override;
    int enableLoopbackRecording(bool enabled, const char* deviceName) override;
    int enablePlayoutBlackNameDevice(bool enable) override;
    int enableRecordingBlackNameDevice(bool enable) override;
    IRTCChannel* initChannelToken(const char* token, InitResultCallback callback) override;
    int setConfig(const char* config) override;
    bool setLogFileConfig(const char* filePath, int fileSize) override;
    int setLogFile(const char* filePath) override;
    int setLogFileSize(unsigned int fileSizeInKBytes) override;
    int setLogFilter(unsigned int filter) override;
    bool sendSeiTimestamp(unsigned long long timestamp) override;
    bool getCurSeiTimestamp(unsigned long long& timestamp) override;
    bool setLiveTranscoding(const LiveTranscoding* transcoding, int option) override;
    bool addPublishStreamUrl(const char* url, bool transcodingEnabled) override;
    bool removePublishStreamUrl(const char* url) override;
    bool setServerTimestamp(unsigned long long serverTime) override;
    bool enableAutoTimestamp(bool enable, float frequency) override;
    int enableContentInspect(bool enable, int iTimeInterval, const char* extInfo, const int* featureRate,
                             const int* contentInspectType, int count) override;
    int setAVSyncSource(unsigned int userId) override;
    IPlayoutManager* getNewPlayoutManager() override;
    IMicManager* getNewMicManager() override;
    IVideoDeviceManager* getNewVideoDeviceManager() override;
    int adjustRecordingSignalVolume(int volume) override;
    void setDualStreamParameter(int width, int height, int bitrate, int framerate) override;
    int enableDualStreamMode(bool enabled) override;
    int setRemoteSubscribeFallbackOption(int option) override;
    int setRemoteVideoStreamType(unsigned int uid, REMOTE_VIDEO_STREAM_TYPE streamType) override;
    int applyRemoteStreamSubscribeAdvice(unsigned int userId, REMOTE_VIDEO_STREAM_TYPE streamType) override;
    int adjustPlaybackSignalVolume(int volume) override;
    int setBusinessUserRole(int userRole) override;
    bool parseToken(const char* token, unsigned long long& roomId, unsigned long long& userId) override;
    int setRotationApplied(bool bRotation) override;
    int setPlaybackAudioFrameParameters(int sampleRate, int channel, int mode, int samplesPerCall) override;
    int sendStreamMessage(const char* data, unsigned int length, unsigned long long timestamp) override;
    int setRemoteUserPriority(unsigned int uid, int userPriority) override;
    int checkFeatureSupport(int feature) override;
    int getEngineType() override;
    int startChannelMediaRelay(const char* srcToken, const char** destTokens, int nDstCount) override;
    int updateChannelMediaRelay(const char* srcToken, const char** destTokens, int nDstCount) override;
    int stopChannelMediaRelay() override;
    IScreenCaptureSourceList* getScreenCaptureSources(const Size& thumbSize, const Size& iconSize,
                                                      bool includeScreen) override;
    int startScreenCaptureByDisplayId(unsigned int displayId, const Rectangle& regionRect,
                                      const ScreenCaptureParameters& captureParams) override;
    int startScreenCaptureByScreenRect(const Rectangle& screenRect, const Rectangle& regionRect,
                                       const ScreenCaptureParameters& captureParams) override;
    int startScreenCaptureByWindowId(WindowIdType windowId, const Rectangle& regionRect,
                                     const ScreenCaptureParameters& captureParams) override;
    int updateScreenCaptureParameters(const ScreenCaptureParameters& captureParams) override;
    int updateScreenCaptureRegion(const Rectangle& regionRect) override;
    int stopScreenCapture() override;
    int initWithEngineInfo(const char* token, const char* appId, const char* roomId, unsigned int userId,
                           int engineType) override;
    IRTCChannel* initWithChannelInfo(const char* token, const char* appId, const char* channelId,
                                     unsigned int userId, int engineType) override;
    bool enableAudioVolumeIndication(int interval) override;
    void setCaptureResolution(int width, int height) override;
    void setSubscribeOption(bool autoSubscribeAudio, bool autoSubscribeVideo) override;
    int setLiveMode(int liveMode) override;
    void SetEncodeFrameCallback(bool callback) override;
    int setServerAddr(const char* addr, unsigned short port) override;

    // ---- after the interface's slots ----
    // Logs its entry line; never reaches an adapter.
    virtual void disableAutoControlMicrophone();

    // The current adapter, or null before an initialisation made one. The adapters' event sinks and
    // channels find their adapter through this, on their own threads.
    BaseRtcEngine* getEngineImpl() const noexcept;

    // The process-wide log configuration that the facade writes. It lives with the log sink, so
    // logging never reaches the facade.
    const LogConfig* getLogConfig() const noexcept;

  private:
    friend void corvane::facade::installAdapterForTesting(RTCEngine& engine,
                                                          std::unique_ptr<IRTCEngine> adapter);

    // The adapter; without one, writes "not init engine." at WARN in the name of the caller's site.
    IRTCEngine* adapterOrWarn(corvane::log::Site site) const noexcept;

    // Gives a new adapter, in this order, the log configuration, the event handler, the video frame
    // observer and the audio frame observer: the latest registrations.
    void handOverRegistrations(IRTCEngine& adapter);

    // How an initialisation path hands the registrations to the adapter it made: the token and
    // engine paths give the application's log function and name what is missing; the channel paths
    // give the library's sink and stay silent.
    enum class HandOver { Engine, Channel };
    void handOver(IRTCEngine& adapter, HandOver form, corvane::log::Site site = LOG_SITE());
    // Makes the adapter of `engineType` the facade's, after tearing down the one it replaces, and
    // writes the type's line. False, with no adapter, for a type that none serves.
    bool createAdapter(int engineType, corvane::log::Site site = LOG_SITE());
    // Tears the adapter down as the destructor does, leaving the log configuration alone.
    void releaseAdapter(corvane::log::Site site = LOG_SITE());
    // Applies the engine configuration of a token and re-arms the plan check when it asks for one.
    void applyEngineConfig(const nlohmann::json& engineConfig, bool store,
                           corvane::log::Site site = LOG_SITE());
    void startPlanCheck();

    // The steps of initWithToken, whose lines they write on its site. The token's peek, or nothing
    // when it is empty or unreadable.
    std::optional<corvane::facade::EngineTokenPeek> peekInitToken(const char* token,
                                                                  corvane::log::Site site = LOG_SITE());
    // The adapter that a token initialisation goes on with, or null and the code it is refused with.
    struct TokenAdapter {
        IRTCEngine* adapter;
        int refusal;
    };
    // With an adapter in place: it, unless the token is of another engine type.
    TokenAdapter keepAdapterForToken(bool otherType, corvane::log::Site site = LOG_SITE());
    // Without one: a new adapter of the token's type, given the registrations.
    TokenAdapter makeAdapterForToken(int type, corvane::log::Site site = LOG_SITE());

    // Telemetry of the facade, handed to the telemetry reporter.
    void reportHeartbeatEnabled(bool enabled) noexcept;
    void reportExternalVideoFps(int framesPerSecond) noexcept;
    void reportBusinessRole(int userRole) noexcept;

    corvane::facade::AdapterSlot m_engineImpl;
    // The latest registrations, handed to an adapter that an initialisation creates. Read on other
    // threads (the plan check), hence atomic; the application owns the objects.
    std::atomic<IRTCEngineEventHandler*> m_eventHandler{nullptr};
    std::atomic<IVideoFrameObserver*> m_videoFrameObserver{nullptr};
    std::atomic<IAudioFrameObserver*> m_audioFrameObserver{nullptr};
    // Whether this facade has written the log configuration, which it must reset when it goes.
    bool m_logConfigWritten = false;
    std::atomic<int> m_engineType{-1};  // engine type of the last initialisation; -1 none
    std::string m_roomStr;              // room of the last token
    unsigned int m_user = 0;            // user of the last token
    int m_planId = -1;                  // plan of the last token
    bool m_tokenLoaded = false;         // a token initialisation reached an adapter
    // The plan-check members of the engine configurations of the tokens so far.
    corvane::facade::PlanCheckSettings m_planCheckSettings;
    // Declared last, so that it goes first: it reads the handler registration.
    std::unique_ptr<corvane::facade::PlanCheck> m_planCheck;
};

}  // namespace rtc
