#pragma once
// rtc::AgoraRtcEngine, the adapter of engine type 1: it carries out the engine operations on the
// vendor engine of agora_corvane, and is itself the frame observer registered with its media engine.
//
// The class spreads over files by subject:
//   agora_rtc_engine.cpp          construction, destruction, the shared initialisation, setConfig
//   agora_rtc_engine_init.cpp     the initialisation paths of the interface
//   agora_rtc_engine_channels.cpp the additional channels it makes
//   agora_engine_rooms.cpp        joining and leaving, roles, publishing, the call id
//   agora_engine_messages.cpp     SEI timestamps, stream messages, automatic timestamps
//   agora_engine_push.cpp         CDN push, transcoding and media relay
//   agora_engine_inspect.cpp      content-inspection snapshots
//   agora_engine_media.cpp        local and remote media control
//   agora_engine_video_settings.cpp, agora_engine_audio_settings.cpp   video and audio settings
//   agora_engine_frames.cpp       raw frames from the vendor to the application's observers
//   agora_engine_sources.cpp      the observers' registration and external sources
//   agora_engine_settings.cpp     device managers, screen capture, log settings, the rest
// Events come through CAGEngineEventHandler (agora_engine_event_handler.h).
//
// Threads: operations run on the application's threads; the vendor calls the frame observers and
// the event sink on its own. What both sides touch is guarded, with a word on the mutex at its
// declaration.

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "adapters/agora/agora_push_records.h"
#include "adapters/shared/auto_timestamp.h"
#include "adapters/shared/init_paths.h"
#include "agora/rtc_engine.h"
#include "base/base_rtc_engine.h"

class PeriodicTimer;

namespace rtc {

class AgoraChannelManager;
class CAGEngineEventHandler;

class AgoraRtcEngine : public BaseRtcEngine,
                       public agora::media::IAudioFrameObserver,
                       public agora::media::IVideoFrameObserver,
                       public agora::media::IVideoEncodedFrameObserver {
  public:
    AgoraRtcEngine();
    ~AgoraRtcEngine() override;
    AgoraRtcEngine(const AgoraRtcEngine&) = delete;
    AgoraRtcEngine& operator=(const AgoraRtcEngine&) = delete;

    // ---- initialisation (agora_rtc_engine_init.cpp, agora_rtc_engine.cpp) ----
    int initWithToken(const char* token, InitResultCallback callback) override;
    int init(const RTCEngineParam* param) override;
    IRTCChannel* initChannelToken(const char* token, InitResultCallback callback) override;
    int initWithEngineInfo(const char* token, const char* appId, const char* roomId, unsigned int userId,
                           int engineType) override;
    IRTCChannel* initWithChannelInfo(const char* token, const char* appId, const char* channelId,
                                     unsigned int userId, int engineType) override;
    int setConfig(const char* config) override;
    // The facade answers these itself; the adapter keeps the interface's slots filled.
    bool parseToken(const char* token, unsigned long long& roomId, unsigned long long& userId) override;
    using BaseRtcEngine::parseToken;
    int getEngineType() override;
    // A channel that this adapter made tells it that it was released.
    void detachChannelManager(AgoraChannelManager* channel);
    // A channel that this adapter made is being destroyed by the application.
    void forgetChannel(AgoraChannelManager* channel);

    // ---- rooms (agora_engine_rooms.cpp) ----
    bool joinRoom() override;
    bool leaveRoom() override;
    int joinRoomWithRealToken(const char* token, const char* roomId, long uid) override;
    int publish() override;
    int unpublish() override;
    bool setClientRole(CLIENT_ROLE_TYPE role) override;
    const char* getChannelCallId() override;

    // ---- in-band messages (agora_engine_messages.cpp) ----
    bool sendSeiTimestamp(unsigned long long timestamp) override;
    bool enableAutoTimestamp(bool enable, float frequency) override;
    int sendStreamMessage(const char* data, unsigned int length, unsigned long long timestamp) override;

    // ---- push and relay (agora_engine_push.cpp) ----
    bool setLiveTranscoding(const LiveTranscoding* transcoding, int option) override;
    bool addPublishStreamUrl(const char* url, bool transcodingEnabled) override;
    bool removePublishStreamUrl(const char* url) override;
    int startChannelMediaRelay(const char* srcToken, const char** destTokens, int nDstCount) override;
    int updateChannelMediaRelay(const char* srcToken, const char** destTokens, int nDstCount) override;
    int stopChannelMediaRelay() override;

    // ---- content inspection (agora_engine_inspect.cpp) ----
    int enableContentInspect(bool enable, int iTimeInterval, const char* extInfo, const int* featureRate,
                             const int* type, int count) override;

    // ---- media control (agora_engine_media.cpp, agora_engine_video_settings.cpp,
    //      agora_engine_audio_settings.cpp) ----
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
    int enableLastmileTest() override;
    int disableLastmileTest() override;
    int enableLoopbackRecording(bool enabled, const char* deviceName) override;
    bool enableAudioVolumeIndication(int interval) override;
    int setAVSyncSource(unsigned int userId) override;
    int adjustRecordingSignalVolume(int volume) override;
    int adjustPlaybackSignalVolume(int volume) override;
    void setDualStreamParameter(int width, int height, int bitrate, int framerate) override;
    int enableDualStreamMode(bool enabled) override;
    int setRemoteSubscribeFallbackOption(int option) override;
    int setRemoteVideoStreamType(unsigned int uid, REMOTE_VIDEO_STREAM_TYPE streamType) override;
    int applyRemoteStreamSubscribeAdvice(unsigned int userId, REMOTE_VIDEO_STREAM_TYPE streamType) override;
    int setRemoteUserPriority(unsigned int uid, int userPriority) override;
    void setCaptureResolution(int width, int height) override;
    void setSubscribeOption(bool autoSubscribeAudio, bool autoSubscribeVideo) override;
    int setLiveMode(int liveMode) override;

    // ---- observers and external sources (agora_engine_sources.cpp) ----
    bool enableExternalAudioSource(bool enable, int sampleRate, int channels) override;
    int pushExternalAudioFrame(ExternalAudioFrame* frame, int sourceId) override;
    int pushExternalAudioFrame(ExternalAudioFrame* frame) override;
    bool enableExternalVideoSource(bool enable) override;
    void pushExternalVideoFrame(ExternalVideoFrame* frame) override;
    bool registerAudioFrameObserver(rtc::IAudioFrameObserver* observer) override;
    bool registerVideoFrameObserver(rtc::IVideoFrameObserver* observer) override;
    int setRotationApplied(bool bRotation) override;
    int setPlaybackAudioFrameParameters(int sampleRate, int channel, int mode, int samplesPerCall) override;
    void SetEncodeFrameCallback(bool callback) override;
    // The vendor's frame observers (agora_engine_frames.cpp).
    bool onRecordAudioFrame(agora::media::AudioFrame& frame) override;
    bool onPlaybackAudioFrame(agora::media::AudioFrame& frame) override;
    bool onMixedAudioFrame(agora::media::AudioFrame& frame) override;
    bool onPlaybackAudioFrameBeforeMixing(unsigned int uid, agora::media::AudioFrame& frame) override;
    bool onPlaybackAudioFrameBeforeMixingEx(const char* channelId, unsigned int uid,
                                            agora::media::AudioFrame& frame) override;
    bool onCaptureVideoFrame(agora::media::VideoFrame& frame) override;
    bool onPreEncodeVideoFrame(agora::media::VideoFrame& frame) override;
    bool onRenderVideoFrame(unsigned int uid, agora::media::VideoFrame& frame) override;
    bool getRotationApplied() override;
    unsigned int getObservedFramePosition() override;
    bool onVideoEncodedFrame(const uint8_t* imageBuffer, size_t length,
                             const agora::media::EncodedVideoFrameInfo& info) override;

    // ---- devices, screen capture, log settings and the rest (agora_engine_settings.cpp) ----
    IPlayoutManager* getNewPlayoutManager() override;
    IMicManager* getNewMicManager() override;
    IVideoDeviceManager* getNewVideoDeviceManager() override;
    int enablePlayoutBlackNameDevice(bool enable) override;
    int enableRecordingBlackNameDevice(bool enable) override;
    bool setLogFileConfig(const char* filePath, int fileSize) override;
    int setLogFile(const char* filePath) override;
    int setLogFileSize(unsigned int fileSizeInKBytes) override;
    int setLogFilter(unsigned int filter) override;
    int setBusinessUserRole(int userRole) override;
    int checkFeatureSupport(int feature) override;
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
    int setServerAddr(const char* addr, unsigned short port) override;

    // ---- behind the interface's slots ----
    virtual bool switchRoomWithToken(const char* token);  // agora_engine_rooms.cpp
    virtual int disableAutoControlMicrophone();           // agora_engine_media.cpp

    // ---- for the event sink and the channels ----
    // An SEI timestamp from a peer (agora_engine_messages.cpp).
    void onSeiTimestampMessage(unsigned uid, int streamId, const char* data, int length);
    // The vendor engine; null once the adapter is going.
    agora::rtc::IRtcEngine* vendorEngine() const noexcept { return m_agoraEngine; }
    // Where the channels' records go: the test seam's reporter, or the process-wide one.
    using BaseRtcEngine::reporter;

  private:
    friend class CAGEngineEventHandler;

    // ---- initialisation (agora_rtc_engine.cpp, agora_rtc_engine_init.cpp) ----
    bool init();
    corvane::adapters::InitRules initRules();
    AgoraChannelManager* createChannelManager();  // agora_rtc_engine_channels.cpp
    // The steps of init(); those that log name init()'s site.
    bool initializeVendor(const std::string& appId, corvane::log::Site site);
    void configureVendor(corvane::log::Site site);
    void createDeviceManagers();
    bool attachMediaEngine(corvane::log::Site site);
    void detachMediaEngine();
    // Every live channel is told that its adapter is going; none is deleted.
    void releaseChannels();
    // Hands a private parameter text to the vendor's parameter interface; -1 without one.
    int setVendorParameter(const char* parameter);

    std::mutex m_channelsMutex;                     // guards m_liveChannels and m_channelManager
    std::set<AgoraChannelManager*> m_liveChannels;  // made here and not yet destroyed; not owned

    // ---- rooms (agora_engine_rooms.cpp) ----
    void applyEncoderConfiguration(corvane::log::Site site);
    void readCallId();
    void createSeiStream(corvane::log::Site site);
    int muteLocalStreams(bool mute);
    std::string m_callIdText;  // what getChannelCallId returned last

    // ---- in-band messages (agora_engine_messages.cpp) ----
    // The main room's data stream, opened when there is none yet; false when the vendor refuses.
    bool ensureSeiStream(corvane::log::Site site = LOG_SITE());

    // ---- push and relay (agora_engine_push.cpp) ----
    int setChannelMediaRelayConfiguration(const char* srcToken, const char** destTokens, int nDstCount,
                                          AgoraRelayConfiguration& configuration);
    // Builds a relay configuration and hands it to the vendor through `hand`; the lines name the
    // caller, whose own name `operation` opens the line of a refused configuration.
    using RelayHand = int (agora::rtc::IRtcEngine::*)(const agora::rtc::ChannelMediaRelayConfiguration&);
    int handRelay(const char* srcToken, const char** destTokens, int nDstCount, RelayHand hand,
                  const char* operation, corvane::log::Site site = LOG_SITE());

    // ---- content inspection (agora_engine_inspect.cpp) ----
    // The vendor's own inspection, for tokens that do not ask for snapshot uploads.
    int enableVendorInspect(bool enable, int iTimeInterval, const char* extInfo, const int* featureRate,
                            const int* type, int count, corvane::log::Site site = LOG_SITE());
    // One snapshot of the local video into the data folder, on the snapshot timer's thread.
    void onTimerSnapshot();

    // ---- video settings (agora_engine_video_settings.cpp) ----
    // Hands the vendor the encoder configuration as it stands now.
    int sendEncoderConfiguration();

    // ---- frames and external sources (agora_engine_frames.cpp) ----
    // The application's observer call of a video frame, on the frame converted to its record.
    template <typename Call>
    bool deliverVideoFrame(agora::media::VideoFrame& frame, Call&& call);
    // The application's observer call of an audio frame other than the recorded one.
    template <typename Call>
    bool deliverAudioFrame(Call&& call);

    // ---- members set up by the lifecycle; every file of the class reads them ----
    AgoraChannelManager* m_channelManager =
        nullptr;  // the most recent channel made, not owned; see m_channelsMutex
    agora::rtc::IRtcEngine* m_agoraEngine = nullptr;
    agora::rtc::InterfaceHolder<agora::media::IMediaEngine> m_mediaEngine;
    int m_clientRole = 1;  // 1 broadcaster, any other value audience
    bool m_localVideoEnabled = true;
    bool m_localAudioEnabled = true;
    // Atomic: the event sink reads them on the vendor's threads to choose the statistics it reports.
    std::atomic<bool> m_localVideoMuted{false};
    std::atomic<bool> m_localAudioMuted{false};
    // Written under m_videoFrameObserverMutex: the encoded-frame observer compares its size there.
    agora::rtc::VideoEncoderConfiguration m_videoEncoderConfig;
    std::unique_ptr<CAGEngineEventHandler> m_engineEventHandler;
    bool m_useExternalVideoSource = false;
    std::unique_ptr<corvane::adapters::AutoTimestamp> m_seiTimer;  // made by the first enabling
    // Vendor data stream of SEI timestamps and stream messages; -1 none. Atomic: the automatic
    // timestamps read it on their timer's thread.
    std::atomic<int> m_seiStreamId{-1};
    std::atomic<int> m_autoTimestampIntervalMs{0};  // also set from inside the application's onError
    bool m_initialized = false;
    bool m_rotationApplied = true;  // guarded by m_videoFrameObserverMutex
    agora::rtc::CameraCapturerConfiguration m_cameraCaptureConfig;
    bool m_mirror = false;
    bool m_subscribeAudio = true;
    bool m_subscribeVideo = true;
    bool m_dualStreamEnabled = false;    // guarded by m_videoFrameObserverMutex
    bool m_encodeFrameCallback = false;  // guarded by m_videoFrameObserverMutex
};

}  // namespace rtc
