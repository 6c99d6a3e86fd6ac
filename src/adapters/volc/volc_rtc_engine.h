#pragma once
// rtc::VolcRtcEngine, the adapter of engine type 8: it carries out the engine operations on the
// video engine of VolcEngineRTC and its main room, processes captured frames, mixes recorded with
// loopback audio, keeps each remote user's stream state, feeds the relay engine, and is itself the
// handler of the vendor engine's and the main room's events.
//
// The class spreads over files by subject:
//   volc_rtc_engine*.cpp             construction, destruction, the initialisation paths, channels
//                                    and the engine's signals, engine-change notices, the mixing
//                                    manager and the screen-sharing switch
//   volc_engine_shared.cpp           encoder text, external frames, push task ids, audio formats,
//                                    encoded frames
//   volc_engine_rooms.cpp            joining and leaving, roles, publishing, the call id
//   volc_engine_media.cpp            media control, volumes, loopback, effects
//   volc_engine_media_mutes.cpp      local and remote mutes
//   volc_engine_messages.cpp         SEI timestamps, stream messages, automatic timestamps
//   volc_engine_push.cpp             transcoding and CDN push
//   volc_engine_push_relay.cpp       media relay
//   volc_engine_inspect.cpp          content-inspection snapshots and their JPEG images
//   volc_engine_render.cpp           rendering, local and remote sinks
//   volc_engine_render_screen.cpp    screen capture
//   volc_engine_frames.cpp           recorded and forwarded audio frames
//   volc_engine_frames_video.cpp     captured video before encoding
//   volc_engine_audio_mix.cpp        mixing recorded audio with the loopback ring and the limiter
//   volc_engine_streams.cpp          remote stream types and their re-application
//   volc_engine_video_settings.cpp   encoder, capture, external sources and frame observers
//   volc_engine_settings.cpp         device managers, log settings and the remaining operations
//   volc_engine_room_events.cpp      event routing and the main room's events
//   volc_engine_room_events_notices.cpp  the main room's publish and subscribe notices
//   volc_engine_device_events.cpp    device events, warnings and errors
//   volc_engine_device_events_errors.cpp  the failures of audio devices that the application hears
//   volc_engine_media_events.cpp     remote media: first frames, sizes, states and what follows them
//   volc_engine_media_events_local.cpp   local capture, users' capture switches
//   volc_engine_media_events_levels.cpp  the active speaker and the audio levels
//   volc_engine_media_events_link.cpp    connection, network quality, messages from peers
//   volc_engine_stats_events.cpp     statistics and remote stall tracking
// The classes it uses: VolcChannelManager (volc_channel_manager.h), VolcRtcVideoMulti
// (volc_rtc_video_multi.h), VolcRtcVideoSink and VolcVideoSinkRegistry (volc_rtc_video_sink.h,
// volc_video_sink_registry.h), the device managers (volc_audio_input_manager.h,
// volc_camera_manager.h, volc_playout_manager.h), VolcRemoteVideoConfig and RemoteStallTracker
// (volc_remote_video_config.h, adapters/shared/stall_tracker.h), the mixing holder, ring buffer
// and limiter (audio/), and the shared functions of volc_common.h.
//
// Threads: operations run on the application's threads; the vendor calls the event handlers, the
// frame processor and observers and the snapshot callback on its own. What both sides touch is
// guarded or atomic, with a word at its declaration.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "adapters/shared/auto_timestamp.h"
#include "adapters/shared/relay_tokens.h"
#include "adapters/volc/volc_room_join.h"
#include "adapters/volc/volc_stream_types.h"
#include "adapters/volc/volc_vendor_ptr.h"
#include "base/base_rtc_engine.h"
#include "bytertc/rtc_video.h"
#include "common/signal.h"

class PeriodicTimer;
class VolcAudioMixingManager;
struct RingBuffer;

namespace Orvik {
class Limiter;
}

namespace corvane::adapters {
class RemoteStallTracker;
}

namespace rtc {

using corvane::adapters::RemoteStallTracker;

class ThreadPool;
class VolcChannelManager;
class VolcRemoteVideoConfig;
class VolcRtcVideoMulti;
class VolcRtcVideoSink;

class VolcRtcEngine : public BaseRtcEngine,
                      public bytertc::IRTCVideoEventHandler,
                      public bytertc::IRTCRoomEventHandler,
                      public bytertc::IVideoProcessor,
                      public bytertc::ITranscoderObserver,
                      public bytertc::IAudioFrameObserver,
                      public bytertc::ISnapshotResultCallback,
                      public bytertc::ILocalEncodedVideoFrameObserver,
                      public bytertc::IAudioFrameProcessor {
  public:
    VolcRtcEngine();
    ~VolcRtcEngine() override;
    VolcRtcEngine(const VolcRtcEngine&) = delete;
    VolcRtcEngine& operator=(const VolcRtcEngine&) = delete;

    // The base's handlers that share a name with a vendor event stay reachable.
    using BaseRtcEngine::onActiveSpeaker;
    using BaseRtcEngine::onAudioDeviceStateChanged;
    using BaseRtcEngine::onFirstLocalAudioFrame;
    using BaseRtcEngine::onFirstRemoteAudioFrame;
    using BaseRtcEngine::onNetworkQuality;
    using BaseRtcEngine::onUserJoined;
    using BaseRtcEngine::onVideoDeviceStateChanged;

    // ---- initialisation (volc_rtc_engine_init.cpp, volc_rtc_engine.cpp) ----
    int initWithToken(const char* token, InitResultCallback callback) override;
    int init(const RTCEngineParam* param) override;
    IRTCChannel* initChannelToken(const char* token, InitResultCallback callback) override;
    int initWithEngineInfo(const char* token, const char* appId, const char* roomId, unsigned int userId,
                           int engineType) override;
    IRTCChannel* initWithChannelInfo(const char* token, const char* appId, const char* channelId,
                                     unsigned int userId, int engineType) override;
    // Tells the application that the server asks for another engine; a channel's kick-out calls it.
    void notifyEngineChange();
    // A new mixing holder around the video engine's mixing manager, replacing the previous one.
    VolcAudioMixingManager* getNewAudioMixingManager();
    // Stops the camera while a screen is shared and starts it again afterwards.
    void setScreenSharing(bool sharing);
    // A channel that this adapter made was released or is being deleted by the application.
    void forgetChannel(VolcChannelManager* channel);

    // ---- small shared operations (volc_engine_shared.cpp) ----
    static std::string describeEncoderConfig(const bytertc::VideoEncoderConfig& config);
    // A vendor frame of an application I420 frame, owned by the caller; null when it cannot be made.
    static VolcPtr<bytertc::IVideoFrame> buildExternalVideoFrame(const ExternalVideoFrame* frame);
    // A push task id that m_pushTasks does not hold; empty when all are in use. The caller holds
    // m_pushTaskMutex.
    std::string generateTaskId();
    static bytertc::AudioFormat makeAudioFormat(int sampleRate, int channelsType, int samplesPerCall);
    // The vendor's encoded camera frames, on its thread.
    void onLocalEncodedVideoFrame(bytertc::StreamIndex index,
                                  const bytertc::EncodedVideoFrameInfo& frame) override;
    void forwardEncodedVideoFrame(bytertc::StreamIndex index, const bytertc::EncodedVideoFrameInfo& frame);

    // ---- rooms (volc_engine_rooms.cpp) ----
    bool joinRoom() override;
    bool leaveRoom() override;
    int joinRoomWithRealToken(const char* token, const char* roomId, long uid) override;
    int publish() override;
    int unpublish() override;
    bool setClientRole(CLIENT_ROLE_TYPE role) override;
    const char* getChannelCallId() override;
    virtual bool switchRoomWithToken(const char* token);
    // Returns once the rooms let go of so far are destroyed.
    void waitForRetiredRoomsForTesting();

    // ---- media control (volc_engine_media.cpp, volc_engine_media_mutes.cpp) ----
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
    void setSubscribeOption(bool autoSubscribeAudio, bool autoSubscribeVideo) override;
    void setRemoteVolume(unsigned int uid, int volume, const char* channelId) override;
    int adjustRecordingSignalVolume(int volume) override;
    int adjustPlaybackSignalVolume(int volume) override;
    bool enableAudioVolumeIndication(int interval) override;
    int enableLoopbackRecording(bool enabled, const char* deviceName) override;
    int enableLastmileTest() override;
    int disableLastmileTest() override;
    int setRemoteSubscribeFallbackOption(int option) override;
    int applyRemoteStreamSubscribeAdvice(unsigned int userId, REMOTE_VIDEO_STREAM_TYPE streamType) override;
    int setRemoteUserPriority(unsigned int uid, int userPriority) override;
    void enableAudioDump(bool enable) override;
    int enablePlayoutBlackNameDevice(bool enable) override;
    int enableRecordingBlackNameDevice(bool enable) override;
    // Plays a sound file into the local audio, and into the published audio with `publish`.
    virtual int playEffect(int soundId, const char* filePath, int loopCount, double pitch, double pan,
                           int gain, bool publish, int startPos);

    // ---- in-band messages (volc_engine_messages.cpp) ----
    bool sendSeiTimestamp(unsigned long long timestamp) override;
    bool enableAutoTimestamp(bool enable, float frequency) override;
    int sendStreamMessage(const char* data, unsigned int length, unsigned long long timestamp) override;

    // ---- push and relay (volc_engine_push.cpp, volc_engine_push_relay.cpp) ----
    bool setLiveTranscoding(const LiveTranscoding* transcoding, int option) override;
    bool addPublishStreamUrl(const char* url, bool transcodingEnabled) override;
    bool removePublishStreamUrl(const char* url) override;
    int startChannelMediaRelay(const char* srcToken, const char** destTokens, int nDstCount) override;
    int updateChannelMediaRelay(const char* srcToken, const char** destTokens, int nDstCount) override;
    int stopChannelMediaRelay() override;
    // Push events, on the vendor's thread.
    void onStreamMixingEvent(int event, const char* taskId, int error, int mixType) override;

    // ---- content inspection (volc_engine_inspect.cpp) ----
    int enableContentInspect(bool enable, int iTimeInterval, const char* extInfo, const int* featureRate,
                             const int* type, int count) override;
    // Snapshot results, on the vendor's thread.
    void onTakeLocalSnapshotResult(long long taskId, bytertc::IVideoFrame* image, int error) override;
    void onTakeRemoteSnapshotResult(long long taskId, const bytertc::RemoteStreamKey& key,
                                    bytertc::IVideoFrame* image, int error) override;

    // ---- rendering, sinks and screen capture (volc_engine_render.cpp) ----
    void setupLocalVideo(WindowIdType view) override;
    void setLocalRenderMode(RTC_VIDEO_RENDER_MODE mode) override;
    void setupRemoteVideo(unsigned int uid, WindowIdType view, const char* channelId) override;
    void setRemoteRenderMode(unsigned int uid, RTC_VIDEO_RENDER_MODE mode) override;
    void startPreview() override;
    void stopPreview() override;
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
    // The main room's render sink of a remote user, attached or detached at the vendor engine.
    bool addRemoteUserVideoSink(const std::string& userId, int streamIndex);
    bool removeRemoteUserVideoSink(const std::string& userId, int streamIndex);
    void addLocalScreenVideoSink();
    void removeLocalScreenVideoSink();

    // ---- frames (volc_engine_frames.cpp), the callbacks on the vendor's media threads ----
    void setAudioRecordedParam(unsigned int sampleRate, unsigned int nChannel, int nIntervalTime) override;
    bytertc::IVideoFrame* processVideoFrame(bytertc::IVideoFrame* frame) override;
    void onRecordAudioFrame(bytertc::IAudioFrame& frame) override;
    void onPlaybackAudioFrame(bytertc::IAudioFrame& frame) override;
    void onRemoteUserAudioFrame(const bytertc::RemoteStreamKey& key, bytertc::IAudioFrame& frame) override;
    void onMixedAudioFrame(bytertc::IAudioFrame& frame) override;
    void onRecordScreenAudioFrame(bytertc::IAudioFrame& frame) override;
    int onProcessRecordAudioFrame(bytertc::IAudioFrame& frame) override;
    int onProcessPlayBackAudioFrame(bytertc::IAudioFrame& frame) override;
    int onProcessRemoteUserAudioFrame(const bytertc::RemoteStreamKey& key,
                                      bytertc::IAudioFrame& frame) override;
    int onProcessEarMonitorAudioFrame(bytertc::IAudioFrame& frame) override;
    int onProcessScreenAudioFrame(bytertc::IAudioFrame& frame) override;

    // ---- remote stream types (volc_engine_streams.cpp) ----
    int setRemoteVideoStreamType(unsigned int uid, REMOTE_VIDEO_STREAM_TYPE streamType) override;

    // ---- encoder, capture, sources and observers (volc_engine_video_settings.cpp) ----
    void setVideoResolution(RTC_VIDEO_RESOLUTION videoResolution) override;
    int setVideoResolution(int width, int height) override;
    void setVideoBitrate(int videoBitrate) override;
    void setVideoFps(unsigned int videoFps) override;
    void setDualStreamParameter(int width, int height, int bitrate, int framerate) override;
    int enableDualStreamMode(bool enabled) override;
    void setCaptureResolution(int width, int height) override;
    void setMirror(bool isMirror) override;
    void setRemoteMirror(unsigned int userID, bool isMirror) override;
    bool enableExternalVideoSource(bool enable) override;
    void pushExternalVideoFrame(ExternalVideoFrame* frame) override;
    bool enableExternalAudioSource(bool enable, int sampleRate, int channels) override;
    int pushExternalAudioFrame(ExternalAudioFrame* frame, int sourceId) override;
    int pushExternalAudioFrame(ExternalAudioFrame* frame) override;
    bool registerAudioFrameObserver(rtc::IAudioFrameObserver* observer) override;
    bool registerVideoFrameObserver(rtc::IVideoFrameObserver* observer) override;
    void SetEncodeFrameCallback(bool callback) override;
    int setPlaybackAudioFrameParameters(int sampleRate, int channel, int mode, int samplesPerCall) override;
    int setRotationApplied(bool bRotation) override;
    int setAudioEncoderConfiguration(int audioBitrate, int processMode) override;
    int setAVSyncSource(unsigned int userId) override;

    // ---- devices, log settings and the rest (volc_engine_settings.cpp) ----
    IPlayoutManager* getNewPlayoutManager() override;
    IMicManager* getNewMicManager() override;
    rtc::IVideoDeviceManager* getNewVideoDeviceManager() override;
    int setConfig(const char* config) override;
    bool setLogFileConfig(const char* filePath, int fileSize) override;
    int setLogFile(const char* filePath) override;
    int setLogFileSize(unsigned int fileSizeInKBytes) override;
    int setLogFilter(unsigned int filter) override;
    int setBusinessUserRole(int userRole) override;
    int checkFeatureSupport(int feature) override;
    int setLiveMode(int liveMode) override;
    int setServerAddr(const char* addr, unsigned short port) override;
    // The facade answers these itself; the adapter keeps the interface's slots filled.
    bool parseToken(const char* token, unsigned long long& roomId, unsigned long long& userId) override;
    using BaseRtcEngine::parseToken;
    int getEngineType() override;

    // ---- routing and the main room's events (volc_engine_room_events.cpp), on vendor threads ----
    void onRoomStateChanged(const char* roomId, const char* uid, int state, const char* extraInfo) override;
    void onLeaveRoom(const bytertc::RoomStats& stats) override;
    void onUserJoined(const bytertc::UserInfo& userInfo, int elapsed) override;
    void onUserLeave(const char* uid, int reason) override;
    void onStreamAdd(const bytertc::StreamInfo& stream) override;
    void onUserPublishStreamAudio(const char* roomId, const char* uid, bool isPublish) override;
    void onUserPublishStreamVideo(const char* roomId, const char* uid, bool isPublish) override;
    void onAudioPublishStateChanged(const char* roomId, const char* uid, int state, int reason) override;
    void onVideoPublishStateChanged(const char* roomId, const char* uid, int state, int reason) override;
    void onAudioSubscribeStateChanged(const char* roomId, const char* uid, int state, int reason) override;
    void onVideoSubscribeStateChanged(const char* roomId, const char* uid, int state, int reason) override;
    void onTokenWillExpire() override;
    void NotifyAudioPublishStateChange(int oldState, int newState);
    void NotifyVideoPublishStateChange(int oldState, int newState);
    void NotifyAudioSubscribeStateChange(const char* channelId, unsigned uid, int oldState, int newState,
                                         int elapsed);
    void NotifyVideoSubscribeStateChange(const char* channelId, unsigned uid, int oldState, int newState,
                                         int elapsed);

    // ---- device events, warnings and errors (volc_engine_device_events.cpp) ----
    void onWarning(int warn) override;
    void onError(int err) override;
    void onAudioDeviceStateChanged(const char* deviceId, int deviceType, int deviceState,
                                   int deviceError) override;
    void onVideoDeviceStateChanged(const char* deviceId, int deviceType, int deviceState,
                                   int deviceError) override;
    void onMediaDeviceWarning(const char* deviceId, int deviceType, int warning) override;
    void onAudioDeviceVolumeChanged(int deviceType, int volume, bool muted) override;

    // ---- capture, remote media, volume, connection and message events
    //      (volc_engine_media_events.cpp) ----
    void onFirstLocalAudioFrame(bytertc::StreamIndex index) override;
    void onFirstLocalVideoFrameCaptured(bytertc::StreamIndex index, bytertc::VideoFrameInfo info) override;
    void onLocalAudioStateChanged(int state, int error) override;
    void onLocalVideoStateChanged(bytertc::StreamIndex index, int state, int error) override;
    void onLocalVideoSizeChanged(bytertc::StreamIndex index, const bytertc::VideoFrameInfo& info) override;
    void onFirstRemoteAudioFrame(const bytertc::RemoteStreamKey& key) override;
    void onFirstRemoteVideoFrameDecoded(const bytertc::RemoteStreamKey& key,
                                        const bytertc::VideoFrameInfo& info) override;
    void onRemoteVideoSizeChanged(bytertc::RemoteStreamKey key, const bytertc::VideoFrameInfo& info) override;
    // Also called by muteRemoteAudio and muteRemoteVideo with made-up events.
    void onRemoteAudioStateChanged(const bytertc::RemoteStreamKey& key, int state, int reason) override;
    void onRemoteVideoStateChanged(const bytertc::RemoteStreamKey& key, int state, int reason) override;
    void onUserStartVideoCapture(const char* roomId, const char* userId) override;
    void onUserStopVideoCapture(const char* roomId, const char* userId) override;
    void onUserStartAudioCapture(const char* roomId, const char* userId) override;
    void onUserStopAudioCapture(const char* roomId, const char* userId) override;
    void onActiveSpeaker(const char* roomId, const char* userId) override;
    void onRemoteAudioPropertiesReport(const bytertc::RemoteAudioPropertiesInfo* infos, int count,
                                       int totalRemoteVolume) override;
    void onLocalAudioPropertiesReport(const bytertc::LocalAudioPropertiesInfo* infos, int count) override;
    void onConnectionStateChanged(bytertc::ConnectionState state) override;
    void onNetworkDetectionResult(int type, int quality, int rtt, double lostRate, int bitrate,
                                  int jitter) override;
    void onSEIMessageReceived(bytertc::RemoteStreamKey key, const std::uint8_t* message, int length) override;
    void onNetworkQuality(const bytertc::NetworkQualityStats& local,
                          const bytertc::NetworkQualityStats* remotes, int count) override;
    void onRoomBinaryMessageReceived(const char* uid, int size, const std::uint8_t* message) override;

    // ---- statistics (volc_engine_stats_events.cpp) ----
    void onRoomStats(const bytertc::RoomStats& stats) override;
    void onLocalStreamStats(const bytertc::LocalStreamStats& stats) override;
    void onRemoteStreamStats(const bytertc::RemoteStreamStats& stats) override;
    void onSysStats(const bytertc::SysStats& stats) override;

    // ---- for the channels, the relay and the sinks ----
    // The vendor engine; null before initialisation and once the adapter is going.
    bytertc::IRTCVideo* vendorEngine() const noexcept { return m_rtcVideoEngine; }

    // ---- the channel signals: events of rooms other than the main room ----
    // Arguments: room id, uid, then width, height and elapsed; elapsed; or state, reason and elapsed.
    Signal<std::string, unsigned, int, int, int> sigFirstRemoteVideoFrame;
    Signal<std::string, unsigned, int> sigFirstRemoteAudioFrame;
    Signal<std::string, unsigned, int, int, int> sigRemoteAudioStateChanged;
    Signal<std::string, unsigned, int, int, int> sigRemoteVideoStateChanged;
    Signal<int, int> sigConnectionStateChanged;                        // state, reason
    Signal<std::string, unsigned, int, int, int> sigVideoSizeChanged;  // room, uid, width, height, rotation
    Signal<bytertc::SysStats> sigSysStats;
    Signal<std::string, unsigned, std::string> sigSEIMessageReceived;  // room, uid, message bytes

  private:
    friend class VolcRtcVideoSink;  // hands its pictures to m_videoFrameObserver

    // ---- initialisation and channels (volc_rtc_engine.cpp, volc_rtc_engine_channels.cpp) ----
    bool init();
    bool createVendorEngine(const token::TokenState& identity, corvane::log::Site site);
    IRTCChannel* createChannelManager();
    // Cuts every live channel off from this adapter and the vendor engine.
    void releaseChannels();
    // Deletes the device managers and the mixing holder under their mutexes.
    void deleteManagers();
    // Takes the engine's processor and observers back from the vendor engine.
    void detachFromVendor();
    // Takes the main room out of m_rtcRoom, so that it is left or destroyed outside m_roomMutex.
    VolcRoomPtr takeRoom();

    // ---- rooms (volc_engine_rooms.cpp) ----
    // Under m_roomMutex: a room kept from a refused join of another room id, taken out of m_rtcRoom
    // for its destruction outside the mutex; null when m_rtcRoom may serve `roomId`.
    VolcRoomPtr takeRefusedRoomOfAnotherId(const std::string& roomId);
    // Under m_roomMutex, held by `lock`: makes m_rtcRoom for `roomId`; false after its line when it
    // cannot. The room's handler is set with the mutex released, as the room's callbacks take it.
    bool createRoom(const std::string& roomId, std::unique_lock<std::recursive_mutex>& lock,
                    corvane::log::Site site);
    int setPublishing(bool publishing);
    std::string m_rtcRoomId;        // under m_roomMutex: the room id m_rtcRoom was made for
    bool m_rtcRoomRefused = false;  // under m_roomMutex: the vendor refused m_rtcRoom's last join
    std::string m_callIdText;       // what getChannelCallId returned last
    // A room that was left or replaced is destroyed on this worker, never on the thread that let
    // it go: its destruction waits for its callbacks in progress, and the application may leave
    // from inside a callback of ours that one of those waits for. Drained before the vendor
    // engine goes.
    std::unique_ptr<ThreadPool> m_roomReaper;
    void retireRoom(VolcRoomPtr room);

    // ---- media control (volc_engine_media.cpp, volc_engine_media_mutes.cpp) ----
    // Runs `call` on the main room under m_roomMutex; false, calling nothing, without the video engine
    // or the room.
    bool withMainRoom(const std::function<void(bytertc::IRTCRoom&)>& call);
    // A local mute also reaches the relay engine while it is in its room.
    void forwardMuteToRelay(RemoteStream stream, bool mute);
    void muteRemoteStream(unsigned uid, RemoteStream stream, bool mute);
    // The made-up remote state event of a remote mute, through the engine's own handler.
    void remoteStateEvent(RemoteStream stream, const bytertc::RemoteStreamKey& key, int state, int reason);
    void muteAllRemoteStreams(RemoteStream stream, bool mute);

    // ---- push and relay (volc_engine_push.cpp, volc_engine_push_relay.cpp) ----
    int channelMediaRelay(const char* srcToken, const char** destTokens, int nDstCount, bool update);
    // The parameter object's settings from the application's record.
    void fillTranscoderParam(bytertc::ITranscoderParam& param, const LiveTranscoding& record);
    // The task pushing to `url`, or m_pushTasks.end(). The caller holds m_pushTaskMutex.
    std::map<std::string, std::string>::iterator findPushTask(const std::string& url);
    // The relay engine joins `destination`; its result.
    int relayThroughEngine(const corvane::adapters::RelayRoom& destination,
                           corvane::log::Site site = LOG_SITE());
    // The main room forwards into every destination; the vendor's result.
    int forwardToRooms(const std::vector<corvane::adapters::RelayRoom>& destinations,
                       corvane::log::Site site = LOG_SITE());
    // The relay engine leaves its room, when it is in one, and is fed no more frames; true when it
    // left one. For leaveRoom too.
    bool stopRelayEngine();
    // The vendor's result, -1 without the main room.
    int stopRoomForwarding();
    bool m_videoMultiReady = false;  // under m_videoMultiMutex: its init succeeded
    bool m_roomForwarding = false;   // the main room forwards into other rooms

    // ---- content inspection (volc_engine_inspect.cpp) ----
    // Stops the snapshot timer and the report thread; snapshots that still arrive are dropped.
    void stopSnapshotReport();
    void onTimerSnapshot();
    // Snapshots are encoded and queued only while set; the vendor's thread reads it.
    std::atomic<bool> m_inspecting{false};

    // ---- rendering, sinks and screen capture (volc_engine_render.cpp) ----
    bool hasMainRoom() const;
    // Steps of every screen share once its source is known; the caller checked engine and room.
    int startScreenShare(const bytertc::ScreenCaptureSourceInfo& source, const Rectangle& region,
                         const ScreenCaptureParameters& params, corvane::log::Site site = LOG_SITE());
    bytertc::VideoEncoderConfig screenEncoderConfig(int width, int height,
                                                    const ScreenCaptureParameters& params) const;
    void publishScreen(bool publish);

    // ---- frames (volc_engine_frames.cpp, volc_engine_frames_video.cpp) ----
    static void convertAudioFrame(bytertc::IAudioFrame& frame, AudioFrame& out);
    void pushVideoToRelay(bytertc::IVideoFrame& frame, corvane::log::Site site = LOG_SITE());
    void deliverPreEncodeFrame(bytertc::IVideoFrame& frame);
    bool fitVideoScratch(std::int64_t size);
    void pushAudioToRelay(bytertc::IAudioFrame& frame);
    // Runs `call` with the application's audio observer and a record of the frame, under its mutex.
    template <typename Call>
    void forwardAudioFrame(bytertc::IAudioFrame& frame, Call&& call);

    // ---- audio mixing (volc_engine_audio_mix.cpp) ----
    // A new, empty speaker ring for 480 ms at the rate and a fresh limiter.
    void restartAudioMix(int sampleRate);
    void storeLoopbackAudio(bytertc::IAudioFrame& frame, corvane::log::Site site = LOG_SITE());
    VolcPtr<bytertc::IAudioFrame> mixRecordAudioFrame(bytertc::IAudioFrame& frame);
    // The next `samples` interleaved samples of the ring, silence where it holds fewer, as a frame.
    // The caller holds m_audioMixMutex.
    VolcPtr<bytertc::IAudioFrame> makeByteAudioFrameFromRingBuffer(std::shared_ptr<RingBuffer> ring,
                                                                   std::unique_ptr<std::uint8_t[]>& scratch,
                                                                   std::size_t& scratchBytes, int sampleRate,
                                                                   int channels, std::size_t samples);
    // Adds the frames into `output` and limits the sum; the caller holds m_audioMixMutex.
    bool combineAudioFrame(std::span<bytertc::IAudioFrame* const> frames, bytertc::IAudioFrame& output,
                           std::shared_ptr<Orvik::Limiter> limiter);
    static std::int16_t floatToInt16Sample(float sample);
    std::size_t m_loopbackScratchBytes = 0;  // capacity of m_loopbackScratch, under m_audioMixMutex
    std::vector<float> m_mixSamples;         // the sum, channel after channel; under m_audioMixMutex

    // ---- remote stream types (volc_engine_streams.cpp) ----
    // Ends the re-application of stream types; the destructor calls it before anything goes.
    void endRemoteStreamWork();
    // Stream types chosen before a user's stream arrived are applied again on its arrival.
    RemoteStreamTypeReapply m_streamTypeReapply{[this](unsigned uid, int streamType) {
        static_cast<IRTCEngine*>(this)->setRemoteVideoStreamType(
            uid, static_cast<REMOTE_VIDEO_STREAM_TYPE>(streamType));
    }};

    // ---- encoder, capture, sources and observers (volc_engine_video_settings.cpp) ----
    int setVideoEncoderConfigInternal();

    // ---- routing and the main room's events (volc_engine_room_events.cpp) ----
    // Whether an engine-wide event of `roomId` belongs to the main room: only while the main room
    // exists, and only for its id. The others go to the channels as signals.
    bool isMainRoom(const char* roomId) const;
    void onRoomError(const std::string& roomId, int state);

    // ---- device events (volc_engine_device_events.cpp) ----
    // Steps of onAudioDeviceStateChanged, whose name their lines bear.
    // The playout manager learns of an added or removed device; true when it is a silent one.
    bool updatePlayoutDevices(const char* deviceId, int deviceState, corvane::log::Site site = LOG_SITE());
    void updateCaptureDevices(const char* deviceId, int deviceState, corvane::log::Site site = LOG_SITE());
    void audioDeviceError(const char* deviceId, int deviceType, int deviceState, int deviceError,
                          corvane::log::Site site = LOG_SITE());
    // The state record of a playout device that is not found.
    void reportMissingPlayout(int deviceError);

    // ---- capture, remote media and message events (volc_engine_media_events*.cpp) ----
    // Under the handler mutex: opens or closes a user's video buffering period.
    void tellVideoBuffering(IRTCEngineEventHandler& handler, unsigned uid, int state,
                            corvane::log::Site site = LOG_SITE());
    void reportLocalState(int type, int state, int error);
    void userVideoCapture(unsigned uid, bool started);

    // ---- members of the lifecycle; the subjects of the class read them ----
    bytertc::IRTCVideo* m_rtcVideoEngine = nullptr;  // destroyed with destroyRTCVideo
    // Guards m_rtcRoom: the vendor's threads read it to route events while the application's thread
    // joins and leaves. Recursive, as a leave may come from inside an event.
    mutable std::recursive_mutex m_roomMutex;
    VolcRoomPtr m_rtcRoom;
    // Guards m_videoMulti: the capture threads feed the relay while the relay operations and
    // leaveRoom start and end it.
    std::mutex m_videoMultiMutex;
    std::unique_ptr<VolcRtcVideoMulti> m_videoMulti;
    std::unique_ptr<VolcAudioMixingManager> m_audioMixingManager;  // under m_mixingManagerMutex
    std::unique_ptr<VolcRtcVideoSink> m_cameraSink;
    std::unique_ptr<VolcRtcVideoSink> m_screenSink;
    bytertc::VideoEncoderConfig m_videoEncoderConfig;      // init() sets 320 x 240, 10 fps, 200 kbps
    bytertc::VideoEncoderConfig m_videoDualEncoderConfig;  // the small stream
    bool m_dualEncoderConfigured = false;                  // from then on every encoder update sends both
    bytertc::VideoCaptureConfig m_cameraCaptureConfig;
    int m_clientRole = 1;  // 1 broadcaster, any other value audience
    int m_roomProfile = kDefaultRoomProfile;
    bytertc::RTCRoomConfig m_roomConfig;  // the subscription flags take effect at the next join
    std::mutex m_pushTaskMutex;           // guards m_transcoderParam and m_pushTasks
    VolcPtr<bytertc::ITranscoderParam> m_transcoderParam;
    std::map<std::string, std::string> m_pushTasks;     // task id -> URL
    bytertc::VideoEncoderConfig m_screenEncoderConfig;  // init() sets 1280 x 720, the size of a share of 0
    int m_screenEncoderPreference = 2;
    std::atomic<int> m_connectionState{1};
    // Per remote user, written by the operations and the vendor's threads: under m_remoteStateMutex.
    std::mutex m_remoteStateMutex;
    std::unordered_map<unsigned, int> m_remoteAudioState;
    std::unordered_map<unsigned, bool> m_remoteAudioReceive;
    std::unordered_map<unsigned, int> m_remoteVideoState;
    std::unordered_map<unsigned, bool> m_remoteVideoReceive;
    std::unordered_map<unsigned, bool> m_videoBuffering;  // a video stall is under way
    bytertc::AudioFormat m_recordAudioFormat{.sample_rate = -1, .channel = -1, .samples_per_call = 0};
    int m_lastPlayoutDeviceError = -1;           // device events only
    int m_lastCaptureDeviceError = -1;           // device events only
    std::atomic<bool> m_audioMuteStatus{false};  // read by the local volume report
    std::atomic<bool> m_videoMuteStatus{false};
    // The automatic timestamps; the application may switch them from inside onError, on the timer's
    // thread.
    std::atomic<bool> m_autoTimestampEnabled{false};
    std::atomic<bool> m_loopbackRecording{false};  // read by the recording callback
    std::string m_loopbackDeviceName;
    std::atomic<int> m_autoTimestampIntervalMs{0};
    std::unique_ptr<corvane::adapters::AutoTimestamp> m_seiTimer;  // made by the first enabling
    bool m_encodeFrameCallback = false;
    bool isSharing = false;
    std::unique_ptr<std::uint8_t[]> m_videoScratch;  // the capture thread only
    int m_videoScratchSize = 0;                      // bytes
    std::mutex m_statsMutex;  // guards m_rtcStats: room and system statistics come on different threads
    RTCStats m_rtcStats{};
    // Guard the device managers' creation and destruction and their use by the device events.
    std::mutex m_cameraManagerMutex;
    std::mutex m_micManagerMutex;
    std::mutex m_playoutManagerMutex;
    std::mutex m_mixingManagerMutex;
    // Guards the three below: the loopback and the recording callbacks come on different threads,
    // and setAudioRecordedParam replaces the ring and the limiter.
    std::mutex m_audioMixMutex;
    std::shared_ptr<RingBuffer> m_speakerRingBuffer;  // released with freeRingBuffer
    std::shared_ptr<Orvik::Limiter> m_audioLimiter;
    std::unique_ptr<std::uint8_t[]> m_loopbackScratch;
    std::atomic<bool> m_connected{false};  // the vendor reports the connection up
    int m_notConnectedCount = 0;           // remote statistics thread only
    std::unique_ptr<RemoteStallTracker> m_audioStallTracker;
    std::unique_ptr<RemoteStallTracker> m_videoStallTracker;
    std::unique_ptr<VolcRemoteVideoConfig> m_remoteVideoConfig;
    std::atomic<bool> m_recordingVolumeAdjusted{false};  // read by the local volume report
    // The channels made here that are still alive, released before the vendor engine goes.
    std::mutex m_channelsMutex;                   // guards m_channels
    std::vector<VolcChannelManager*> m_channels;  // not owned
};

}  // namespace rtc
