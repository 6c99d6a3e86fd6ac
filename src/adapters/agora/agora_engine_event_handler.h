#pragma once
// rtc::CAGEngineEventHandler: the vendor engine's events turned into the application's events and
// into telemetry. It belongs to one adapter and reaches that adapter only.
//
// The class spreads over files by subject:
//   agora_engine_event_handler.cpp      warnings, errors, the room, the connection
//   agora_engine_events_stats.cpp       statistics and volumes
//   agora_engine_events_media.cpp       local and remote media states, publishing, advice
//   agora_engine_events_remote.cpp      first frames, remote users' mutes, video sizes, buffering
//   agora_engine_events_messages.cpp    in-band messages, snapshots, push and relay

#include <cstdint>
#include <mutex>
#include <string>

#include "adapters/shared/media_records.h"
#include "adapters/shared/stall_tracker.h"
#include "adapters/shared/state_events.h"
#include "agora/rtc_engine.h"
#include "common/log.h"
#include "diagnostics/telemetry/report_records.h"

namespace rtc {

class AgoraRtcEngine;

namespace logReport {
class LogReporter;
}

class CAGEngineEventHandler : public agora::rtc::IRtcEngineEventHandler {
  public:
    explicit CAGEngineEventHandler(AgoraRtcEngine& engine);
    ~CAGEngineEventHandler() override;
    CAGEngineEventHandler(const CAGEngineEventHandler&) = delete;
    CAGEngineEventHandler& operator=(const CAGEngineEventHandler&) = delete;

    // ---- agora_engine_event_handler.cpp ----
    void onWarning(int warn, const char* msg) override;
    void onError(int err, const char* msg) override;
    void onJoinChannelSuccess(const char* channel, agora::rtc::uid_t uid, int elapsed) override;
    void onRejoinChannelSuccess(const char* channel, agora::rtc::uid_t uid, int elapsed) override;
    void onLeaveChannel(const agora::rtc::RtcStats& stats) override;
    void onClientRoleChanged(int oldRole, int newRole) override;
    void onUserJoined(agora::rtc::uid_t uid, int elapsed) override;
    void onUserOffline(agora::rtc::uid_t uid, int reason) override;
    void onLastmileQuality(int quality) override;
    void onChannelCallIdUpdated(const char* callId, int error) override;
    void onNetworkQuality(agora::rtc::uid_t uid, int txQuality, int rxQuality) override;
    void onConnectionStateChanged(int state, int reason) override;

    // ---- agora_engine_events_stats.cpp ----
    void onRtcStats(const agora::rtc::RtcStats& stats) override;
    void onLocalVideoStats(const agora::rtc::LocalVideoStats& stats) override;
    void onRemoteVideoStats(const agora::rtc::RemoteVideoStats& stats) override;
    void onLocalAudioStats(const agora::rtc::LocalAudioStats& stats) override;
    void onRemoteAudioStats(const agora::rtc::RemoteAudioStats& stats) override;
    void onAudioVolumeIndication(const agora::rtc::AudioVolumeInfo* speakers, unsigned int speakerNumber,
                                 int totalVolume) override;
    void onActiveSpeaker(agora::rtc::uid_t uid) override;
    void onAudioDeviceStateChanged(const char* deviceId, int deviceType, int deviceState) override;
    void onAudioDeviceVolumeChanged(int deviceType, int volume, bool muted) override;
    void onVideoDeviceStateChanged(const char* deviceId, int deviceType, int deviceState) override;

    // ---- agora_engine_events_media.cpp ----
    void onLocalAudioStateChanged(int state, int error) override;
    void onRemoteAudioStateChanged(agora::rtc::uid_t uid, int state, int reason, int elapsed) override;
    void onAudioPublishStateChanged(const char* channel, int oldState, int newState, int elapsed) override;
    void onVideoPublishStateChanged(const char* channel, int oldState, int newState, int elapsed) override;
    void onAudioSubscribeStateChanged(const char* channel, agora::rtc::uid_t uid, int oldState, int newState,
                                      int elapsed) override;
    void onVideoSubscribeStateChanged(const char* channel, agora::rtc::uid_t uid, int oldState, int newState,
                                      int elapsed) override;
    void onLocalVideoStateChanged(int localVideoState, int error) override;
    void onRemoteVideoStateChanged(agora::rtc::uid_t uid, int state, int reason, int elapsed) override;
    void onRemoteStreamSubscribeAdvice(const char* channel, agora::rtc::uid_t uid, int currentStreamType,
                                       int suitableStreamType) override;

    // ---- agora_engine_events_remote.cpp ----
    void onFirstLocalVideoFrame(int width, int height, int elapsed) override;
    void onFirstRemoteVideoDecoded(agora::rtc::uid_t uid, int width, int height, int elapsed) override;
    void onFirstRemoteVideoFrame(agora::rtc::uid_t uid, int width, int height, int elapsed) override;
    void onUserMuteAudio(agora::rtc::uid_t uid, bool muted) override;
    void onUserMuteVideo(agora::rtc::uid_t uid, bool muted) override;
    void onUserEnableVideo(agora::rtc::uid_t uid, bool enabled) override;
    void onVideoSizeChanged(agora::rtc::uid_t uid, int width, int height, int rotation) override;
    void onVideoBufferingStateChanged(agora::rtc::uid_t uid, int state, int64_t timestampMs) override;
    void onAudioBufferingStateChanged(agora::rtc::uid_t uid, int state, int64_t timestampMs) override;
    void onFirstLocalAudioFrame(int elapsed) override;
    void onFirstRemoteAudioFrame(agora::rtc::uid_t uid, int elapsed) override;

    // ---- agora_engine_events_messages.cpp ----
    void onStreamMessage(agora::rtc::uid_t uid, int streamId, const char* data, size_t length) override;
    void onStreamMessageError(agora::rtc::uid_t uid, int streamId, int code, int missed, int cached) override;
    void onSnapshotTaken(const char* channel, agora::rtc::uid_t uid, const char* filePath, int width,
                         int height, int errCode) override;
    void onChannelMediaRelayStateChanged(int state, int code) override;
    void onChannelMediaRelayEvent(int code) override;
    void onRtmpStreamingStateChanged(const char* url, int state, int errCode) override;

  private:
    logReport::LogReporter& reporter() const;
    std::string mainRoom() const;
    // A state event of the main room's own user; the rest of the record is the caller's.
    logReport::EventReportInfo stateEvent(int type, int subtype, std::string reason = {}) const;
    void reportJoinFailure(int err);
    void reportMediaStateEvent(corvane::adapters::LocalMedia media, int state, int error);
    void onPublishChange(corvane::adapters::MediaType type, const char* channel, int oldState, int newState,
                         int elapsed);
    // Its line names the subscribe event that called it and shows the event's own channel text.
    void onSubscribeChange(corvane::adapters::MediaType type, const char* channel, unsigned uid, int oldState,
                           int newState, int elapsed, corvane::log::Site site = LOG_SITE());
    bool localVideoLive() const;
    // Its lines name the buffering event that called it.
    void onBuffering(corvane::adapters::StallMedia media, unsigned uid, int state, int64_t timestampMs,
                     corvane::log::Site site = LOG_SITE());

    AgoraRtcEngine& m_engine;

    std::mutex m_stateMutex;  // guards the two stall trackers and the last device-volume event
    corvane::adapters::StallTracker m_videoBufferingStart;
    corvane::adapters::StallTracker m_audioBufferingStart;
    int m_lastVolumeDeviceType = -1;
    bool m_lastVolumeDeviceMuted = false;
};

}  // namespace rtc
