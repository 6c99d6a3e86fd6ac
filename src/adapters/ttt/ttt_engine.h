#pragma once
// rtc::TTTEngine, the adapter of engine type 7: it carries out the engine operations on the vendor
// engine of Kestova, and is itself the audio and video frame observer registered with it.
//
// The class spreads over files by subject:
//   ttt_engine.cpp                construction, destruction, the channels it made
//   ttt_engine_init.cpp           the initialisation paths and the one inner initialisation
//   ttt_engine_rooms.cpp          joining and leaving, roles, publishing, the log-archive upload
//   ttt_engine_media.cpp          local and remote capture and mutes, with their telemetry
//   ttt_engine_media_video.cpp    views, preview, encoder settings, the recorded-audio format
//   ttt_engine_settings.cpp       setConfig, log files and filters, the call id, loopback, black names
//   ttt_engine_messages.cpp       SEI timestamps, stream messages, automatic timestamps
//   ttt_engine_push.cpp           CDN push, transcoding and media relay
//   ttt_engine_frames.cpp         raw frames from the vendor to the application's observers
//   ttt_engine_frames_sources.cpp observers, external sources, the playback format, the vendor's audio dump
//   ttt_engine_dumps.cpp          raw frame dumps beside the executable, and the per-user room table
//   ttt_engine_screen.cpp         screen capture
//   ttt_engine_devices.cpp        device managers, streams and the remaining operations
//   ttt_engine_inspect.cpp        content inspection, capture resolution, live mode
// Elsewhere: the vendor's log lines (ttt_log_callback.h), the event sink CTTTEngineEventHandler
// (ttt_engine_event_handler.h), the channels TTTChannelManager (ttt_channel_manager.h), the
// source list TTTScreenCaptureSourceList (ttt_screen_capture_source_list.h), the device managers
// (ttt_device_managers.h) and the vendor records of a push layout and of a relay
// (ttt_push_records.h).
//
// Threads: operations run on the application's threads; the vendor calls the frame observers, the
// event sink and the log callback on its own. What both sides touch is guarded, with a word on the
// guard at its declaration.

#include <array>
#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "adapters/shared/init_paths.h"
#include "base/base_rtc_engine.h"
#include "corvane/transcoding.h"
#include "ttt/ttt_engine.h"

namespace corvane::adapters {
class AutoTimestamp;
}

namespace rtc {

class CTTTEngineEventHandler;
class TTTChannelManager;
class TTTRelayConfiguration;
class TTTScreenCaptureSourceList;

class TTTEngine : public BaseRtcEngine,
                  public TTTRtc::IAudioFrameObserver,
                  public TTTRtc::IVideoFrameObserver {
  public:
    TTTEngine();
    ~TTTEngine() override;
    TTTEngine(const TTTEngine&) = delete;
    TTTEngine& operator=(const TTTEngine&) = delete;

    // ---- initialisation (ttt_engine_init.cpp) ----
    int initWithToken(const char* token, InitResultCallback callback) override;
    int init(const RTCEngineParam* param) override;
    IRTCChannel* initChannelToken(const char* token, InitResultCallback callback) override;
    int initWithEngineInfo(const char* token, const char* appId, const char* roomId, unsigned int userId,
                           int engineType) override;
    IRTCChannel* initWithChannelInfo(const char* token, const char* appId, const char* channelId,
                                     unsigned int userId, int engineType) override;

    // ---- channels (ttt_engine.cpp) ----
    // A channel that this adapter made is being destroyed by the application.
    void forgetChannel(TTTChannelManager* channel);

    // ---- rooms (ttt_engine_rooms.cpp) ----
    bool joinRoom() override;
    bool leaveRoom() override;
    int joinRoomWithRealToken(const char* token, const char* roomId, long uid) override;
    int publish() override;
    int unpublish() override;
    bool setClientRole(CLIENT_ROLE_TYPE role) override;

    // ---- media control (ttt_engine_media.cpp) ----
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
    void setAudioRecordedParam(unsigned int sampleRate, unsigned int nChannel, int nIntervalTime) override;
    int enableLastmileTest() override;
    int disableLastmileTest() override;

    // ---- configuration and logging (ttt_engine_settings.cpp) ----
    const char* getChannelCallId() override;
    int enableLoopbackRecording(bool enabled, const char* deviceName) override;
    int enablePlayoutBlackNameDevice(bool enable) override;
    int enableRecordingBlackNameDevice(bool enable) override;
    int setConfig(const char* config) override;
    bool setLogFileConfig(const char* filePath, int fileSize) override;
    int setLogFile(const char* filePath) override;
    int setLogFileSize(unsigned int fileSizeInKBytes) override;
    int setLogFilter(unsigned int filter) override;
    // The lowest level of vendor log lines that the log callback writes to the log file; read on
    // the vendor's threads.
    int vendorLogFileThreshold() const noexcept;

    // ---- in-band messages (ttt_engine_messages.cpp) ----
    bool sendSeiTimestamp(unsigned long long timestamp) override;
    bool enableAutoTimestamp(bool enable, float frequency) override;
    int sendStreamMessage(const char* data, unsigned int length, unsigned long long timestamp) override;
    // An SEI timestamp from a peer in the main room, on the vendor's thread.
    void onSeiTimestampMessage(std::int64_t uid, int streamId, const char* data, unsigned size);

    // ---- push and relay (ttt_engine_push.cpp) ----
    bool setLiveTranscoding(const LiveTranscoding* transcoding, int option) override;
    bool addPublishStreamUrl(const char* url, bool transcodingEnabled) override;
    bool removePublishStreamUrl(const char* url) override;
    int startChannelMediaRelay(const char* srcToken, const char** destTokens, int nDstCount) override;
    int updateChannelMediaRelay(const char* srcToken, const char** destTokens, int nDstCount) override;
    int stopChannelMediaRelay() override;
    // Sends the stored layout again, when one was given: a user's video came or went.
    void resendLiveTranscoding();
    // Whether a layout was given and places the vendor's user `uid`.
    bool liveTranscodingHasUser(std::int64_t uid);

    // ---- frames and external sources (ttt_engine_frames.cpp) ----
    void enableAudioDump(bool enable) override;
    bool enableExternalAudioSource(bool enable, int sampleRate, int channels) override;
    int pushExternalAudioFrame(ExternalAudioFrame* frame, int sourceId) override;
    int pushExternalAudioFrame(ExternalAudioFrame* frame) override;
    bool enableExternalVideoSource(bool enable) override;
    void pushExternalVideoFrame(ExternalVideoFrame* frame) override;
    bool registerAudioFrameObserver(rtc::IAudioFrameObserver* observer) override;
    bool registerVideoFrameObserver(rtc::IVideoFrameObserver* observer) override;
    int setPlaybackAudioFrameParameters(int sampleRate, int channel, int mode, int samplesPerCall) override;
    // The vendor's frame observers, on its media threads.
    void onCaptureVideoFrame(TTTRtc::VideoFrame& frame) override;
    void onScaleRenderVideoFrame(TTTRtc::VideoFrame& frame) override;
    void onPreEncodeVideoFrame(TTTRtc::VideoFrame& frame) override;
    void onEncodeVideoFrame(const TTTRtc::EncodedVideoFrame& frame) override;
    void onRenderVideoFrame(TTTRtc::UserId uid, TTTRtc::VideoFrame& frame) override;
    void onLocalCaptureMixed(TTTRtc::AudioFrame& frame) override;
    void onPlaybackAudioFrame(TTTRtc::AudioFrame& frame) override;
    void onPlaybackMixedAudioFrame(TTTRtc::AudioFrame& frame) override;
    void onMixedAudioFrame(TTTRtc::AudioFrame& frame) override;
    void onPlaybackAudioFrameBeforeMixing(TTTRtc::UserId uid, TTTRtc::AudioFrame& frame) override;

    // ---- frame dumps and the per-user room table (ttt_engine_dumps.cpp) ----
    // A user joined `room`, on the vendor's thread: it goes into the table of user rooms.
    void userJoinedJamReport(unsigned uid, const std::string& room);
    // Test seam: the dumps go to `folder` in place of the executable's. Before the first frame.
    void useDumpFolderForTesting(const std::string& folder);

    // ---- screen capture (ttt_engine_screen.cpp) ----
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
    // For the source list: the sources of the last listing, and emptying them.
    int screenSourceCount();
    ScreenCaptureSourceInfo screenSourceInfo(int index);
    void clearScreenSources();

    // ---- devices, streams and the rest (ttt_engine_devices.cpp) ----
    IPlayoutManager* getNewPlayoutManager() override;
    IMicManager* getNewMicManager() override;
    IVideoDeviceManager* getNewVideoDeviceManager() override;
    bool enableAudioVolumeIndication(int interval) override;
    int setAVSyncSource(unsigned int userId) override;
    int adjustRecordingSignalVolume(int volume) override;
    int adjustPlaybackSignalVolume(int volume) override;
    void setDualStreamParameter(int width, int height, int bitrate, int framerate) override;
    int enableDualStreamMode(bool enabled) override;
    int setRemoteSubscribeFallbackOption(int option) override;
    int setRemoteVideoStreamType(unsigned int uid, REMOTE_VIDEO_STREAM_TYPE streamType) override;
    int applyRemoteStreamSubscribeAdvice(unsigned int userId, REMOTE_VIDEO_STREAM_TYPE streamType) override;
    int setBusinessUserRole(int userRole) override;
    // The facade answers these itself; the adapter keeps the interface's slots filled.
    bool parseToken(const char* token, unsigned long long& roomId, unsigned long long& userId) override;
    using BaseRtcEngine::parseToken;
    int getEngineType() override;
    int setRotationApplied(bool bRotation) override;
    int setRemoteUserPriority(unsigned int uid, int userPriority) override;
    int checkFeatureSupport(int feature) override;
    void setRemoteMirror(unsigned int userID, bool isMirror) override;
    void setSubscribeOption(bool autoSubscribeAudio, bool autoSubscribeVideo) override;
    void SetEncodeFrameCallback(bool callback) override;
    int setServerAddr(const char* addr, unsigned short port) override;
    // Behind the interface's slots: it only writes its line.
    virtual void disableAutoControlMicrophone();

    // ---- content inspection, capture resolution, live mode (ttt_engine_inspect.cpp) ----
    int enableContentInspect(bool enable, int iTimeInterval, const char* extInfo, const int* featureRate,
                             const int* type, int count) override;
    void setCaptureResolution(int width, int height) override;
    int setLiveMode(int liveMode) override;

    // ---- for the event sink and the channels ----
    // The vendor engine; null when it could not be made or once the adapter is going.
    TTTRtc::IRtcEngine* vendorEngine() const noexcept { return m_rtcEngine; }
    // Milliseconds since 1970 of the last joinRoom request; 0 before any.
    std::int64_t joinStartMs() const noexcept { return m_joinStartMs.load(); }
    // Where the channels' records go: the test seam's reporter, or the process-wide one.
    using BaseRtcEngine::reporter;
    // Test seam: the context that the vendor's initialisation was given, whose texts it may keep.
    const TTTRtc::RtcEngineContext& engineContextForTesting() const noexcept { return m_engineContext; }

  private:
    friend class CTTTEngineEventHandler;

    // ---- ttt_engine.cpp ----
    IRTCChannel* createChannel();
    // Every live channel is told that its adapter is going; none is deleted.
    void releaseChannels();
    // Leaves a room still joined, detaches the observers and the log callback and releases the
    // vendor engine; afterwards the vendor calls nothing of this object.
    void releaseVendorEngine();

    std::mutex m_channelsMutex;                   // guards m_liveChannels
    std::set<TTTChannelManager*> m_liveChannels;  // made here and not yet destroyed; not owned

    // ---- ttt_engine_init.cpp ----
    bool init();
    corvane::adapters::InitRules initRules();
    // The steps of the first successful init(), each logging for it.
    void readVendorVersion(const token::TokenState& identity, corvane::log::Site site);
    void fillContext(const token::TokenState& identity);
    bool initializeVendor(const token::TokenState& identity, corvane::log::Site site);
    void configureVendor(const token::TokenState& identity, corvane::log::Site site);
    void createDeviceManagers();
    // Hands the vendor this object as the observer of whatever the application registered so far.
    void registerCurrentObservers();
    // Registers this object with the vendor, or takes it back, as the stored observer asks.
    bool registerVideoWithVendor();
    bool registerAudioWithVendor();

    // The texts the vendor's context points at: copies that stay unchanged while the vendor
    // engine lives, whatever a later token stores in the base.
    struct ContextTexts {
        std::string signalServer;
        std::string backupSignalServer;
        std::string logServer;
        std::string authUrl;
        std::string configuration;
    };
    ContextTexts m_contextTexts;

    // ---- ttt_engine_rooms.cpp ----
    // Sends m_encoderConfig whole and logs the vendor's answer for the caller.
    void applyEncoderConfiguration(corvane::log::Site site);
    // Starts the log-archive upload of a join, when the token asks for one and none runs.
    void uploadLogArchive(const token::TokenState& identity);

    // ---- ttt_engine_media.cpp ----
    // The publish record of a local mute or unmute.
    void reportLocalPublish(RemoteStream stream, bool mute);
    // The play record of a remote mute or unmute, by what the vendor answered.
    void reportRemotePlay(unsigned uid, RemoteStream stream, bool mute, int vendorResult);

    // ---- ttt_engine_settings.cpp ----
    std::string m_callIdText;                      // what getChannelCallId returned last
    std::atomic<int> m_vendorLogFileThreshold{1};  // read by the log callback on the vendor's threads

    // ---- ttt_engine_messages.cpp ----
    // Opens the data stream when there is none; false, after the caller's warning when the vendor
    // refused.
    bool ensureSeiStream(corvane::log::Site site = LOG_SITE());

    // ---- ttt_engine_push.cpp ----
    // Converts `transcoding` (read under m_transcodingMutex) into the vendor's layout and hands it
    // over: the vendor's answer, -1 without a vendor engine.
    int setLiveTranscodingInfo(const LiveTranscoding* transcoding, int option);
    // Decodes the relay tokens into `configuration`: 0, -1 for a token that cannot be read, -2 for
    // a destination that names the source room.
    int setChannelMediaRelayConfiguration(const char* srcToken, const char** destTokens, int nDstCount,
                                          TTTRelayConfiguration& configuration);

    // The stored layout owns its images and their URLs; guarded by m_transcodingMutex.
    std::array<TranscodingImage, 2> m_transcodingImages{};
    std::array<std::string, 2> m_transcodingImageUrls;

    // ---- ttt_engine_frames.cpp ----
    // The application's video observer call on the frame converted to its record, under the
    // observer mutex; a true answer takes the record back into the vendor's frame.
    template <typename Call>
    void deliverVideoFrame(TTTRtc::VideoFrame& frame, Call&& call);
    // Makes the source of pushes that name none, again when the frame's shape changed; false when
    // the vendor would not make one, logged for the caller.
    bool ensureExternalAudioSource(const ExternalAudioFrame& frame, corvane::log::Site site);
    // Lets go of the source of pushes that name none, when there is one; leaving and destruction
    // may run while the application still pushes.
    void destroyExternalAudioSource();

    // Guards m_extAudioSourceId, m_extAudioSamples, m_extAudioChannels and m_extAudioFrame.
    std::mutex m_extAudioMutex;

    // ---- ttt_engine_dumps.cpp ----
    // The folder that receives the dumps, found once; then whether the marker file lies there.
    void findDumpFolder();
    void setDumpFolder(const std::string& folder);
    bool dumpEnabled();
    // The path of the dump file `name` in the dump folder.
    std::string dumpPath(const std::string& name) const;
    void dumpRemoteVideo(TTTRtc::UserId uid, const TTTRtc::VideoFrame& frame);
    // Under the audio observer mutex.
    void dumpLocalMix(const TTTRtc::AudioFrame& frame);
    void dumpRemoteAudio(TTTRtc::UserId uid, const TTTRtc::AudioFrame& frame);

    std::once_flag m_dumpFolderOnce;  // publishes m_dumpFolder to the audio threads
    std::string m_markerPath;         // written with m_dumpFolder; empty when the folder is unknown
    std::mutex m_yuvDumpMutex;        // guards m_yuvDumpCounts: users may render on several threads

    // ---- ttt_engine_screen.cpp ----
    std::mutex m_screenSourcesMutex;  // guards m_screenSources and the texts handed out from it
    // Made by the initialisation and reused by every listing; the base's slot points at it.
    std::unique_ptr<TTTScreenCaptureSourceList> m_screenSourceList;

    // ---- ttt_engine_devices.cpp ----
    // The base's slots own the managers: a getter that makes a new one deletes the one it replaces.

    // ---- ttt_engine_inspect.cpp ----
    // The snapshot timer's task: asks the vendor for a picture of the local video.
    void takeSnapshot();
    // The machine's SMBIOS text, or "Desktop".
    static std::string getDeviceModel();

    // ---- members of the lifecycle; the subjects of the class read them ----
    TTTRtc::IRtcEngine* m_rtcEngine = nullptr;  // released through the vendor's own release, never deleted
    std::unique_ptr<CTTTEngineEventHandler> m_eventHandler;  // deleted after m_rtcEngine is released
    TTTRtc::RtcEngineContext m_engineContext;  // eventHandler is m_eventHandler; texts in m_contextTexts
    int m_clientRole = 1;
    // The one encoder configuration; every change sends it whole.
    TTTRtc::VideoEncoderConfiguration m_encoderConfig{
        // NOLINTNEXTLINE(readability-magic-numbers): each value is named by its field
        .width = 320, .height = 240, .frameRate = 10, .bitrate = 200, .orientationMode = 1, .mirrorMode = 2};
    TTTRtc::VideoCanvas m_localCanvas;
    std::atomic<std::int64_t> m_joinStartMs{0};  // read by the event sink
    bool m_useExternalVideoSource = false;
    std::mutex m_jamInfoMutex;      // guards the base's m_userRoomIds
    std::mutex m_transcodingMutex;  // guards m_liveTranscoding, m_hasLiveTranscoding and the conversion
    bool m_initialized = false;
    // Vendor data stream of SEI timestamps and stream messages; -1 none. Atomic: the automatic
    // timestamps read it on their timer's thread.
    std::atomic<int> m_seiStreamId{-1};
    bool m_autoTimestampEnabled = false;
    int m_autoTimestampIntervalMs = 0;
    std::unique_ptr<corvane::adapters::AutoTimestamp> m_autoTimestampTimer;
    std::map<TTTRtc::UserId, int> m_yuvDumpCounts;  // see m_yuvDumpMutex
    std::map<TTTRtc::UserId, int> m_pcmDumpCounts;  // under m_audioFrameObserverMutex; 0 the local mix
    std::atomic<bool> m_frameDumpEnabled{false};    // set once the marker file was seen
    std::string m_dumpFolder;                       // written once, through m_dumpFolderOnce
    bool m_localVideoMuted = false;
    bool m_localAudioMuted = false;
    std::unique_ptr<TTTRtc::ExternalAudioFrame>
        m_extAudioFrame;  // reused for every push; see m_extAudioMutex
    bool m_autoSubscribeAudio = true;
    bool m_autoSubscribeVideo = true;
    int m_extAudioSamples = 0;                                     // see m_extAudioMutex
    int m_extAudioChannels = 0;                                    // see m_extAudioMutex
    int m_extAudioSourceId = -1;                                   // -1 none; see m_extAudioMutex
    std::vector<TTTRtc::ScreenCaptureSourceInfo> m_screenSources;  // see m_screenSourcesMutex
    LiveTranscoding m_liveTranscoding;                             // see m_transcodingMutex
    bool m_hasLiveTranscoding = false;                             // see m_transcodingMutex
};

}  // namespace rtc
