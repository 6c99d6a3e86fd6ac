#pragma once
// rtc::CTTTEngineEventHandler: the vendor engine's events turned into the application's events and
// into telemetry. It belongs to one adapter and reaches that adapter only; the adapter deletes it
// after its vendor engine has been released, so no event reaches a deleted sink.
//
// The class spreads over files by subject:
//   ttt_engine_event_handler.cpp  construction; rooms, users, connection, kicks and errors
//   ttt_engine_events_media.cpp   first frames, mutes, devices, snapshots
//   ttt_engine_events_states.cpp  local and remote media states
//   ttt_engine_events_streams.cpp buffering, stream messages, push and relay, publish and subscribe
//   ttt_engine_events_stats.cpp   volumes, statistics and network quality
// The vendor's error codes and the words of its reasons are in ttt_engine_event_codes.h.
// Events the sink does not use keep the vendor's empty bodies.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <string>

#include "adapters/shared/buffering_starts.h"
#include "adapters/shared/media_records.h"
#include "adapters/shared/stall_tracker.h"
#include "common/log.h"
#include "diagnostics/telemetry/report_records.h"
#include "ttt/ttt_engine.h"

namespace rtc {

class TTTEngine;

namespace logReport {
class LogReporter;
}

class CTTTEngineEventHandler : public TTTRtc::IRtcEngineEventHandler {
  public:
    explicit CTTTEngineEventHandler(TTTEngine& engine);
    ~CTTTEngineEventHandler() override;
    CTTTEngineEventHandler(const CTTTEngineEventHandler&) = delete;
    CTTTEngineEventHandler& operator=(const CTTTEngineEventHandler&) = delete;

    // ---- rooms, users, connection, kicks and errors (ttt_engine_event_handler.cpp) ----
    void onJoinChannelSuccess(const char* channel, TTTRtc::UserId uid, const char* callId,
                              int elapsed) override;
    void onRejoinChannelSuccess(const char* channel, TTTRtc::UserId uid, int elapsed) override;
    void onLeaveChannel(const TTTRtc::RtcStats& stats) override;
    void onError(int err, const char* msg) override;
    void onAudioDeviceError(int deviceType, const char* deviceName, const char* deviceId,
                            int errorCode) override;
    void onWarning(int warn, const char* msg) override;
    void onClientRoleChanged(int oldRole, int newRole) override;
    void onUserJoined(TTTRtc::UserId uid, int elapsed) override;
    void onUserOffline(TTTRtc::UserId uid, int reason) override;
    void onConnectionStateChanged(int state, int reason) override;
    void onUserKicked(TTTRtc::UserId uid, int reason, int kickTime) override;

    // ---- first frames, mutes, devices, snapshots (ttt_engine_events_media.cpp); media states
    // (ttt_engine_events_states.cpp) ----
    void onFirstLocalAudioFrame(int elapsed) override;
    void onFirstRemoteAudioFrame(TTTRtc::UserId uid, int elapsed) override;
    void onFirstLocalVideoFrame(int width, int height, int elapsed) override;
    void onFirstRemoteVideoFrame(TTTRtc::UserId uid, int width, int height, int elapsed) override;
    void onFirstRemoteVideoDecoded(TTTRtc::UserId uid, int width, int height, int elapsed) override;
    void onUserEnableVideo(TTTRtc::UserId uid, bool enabled) override;
    void onUserMuteAudio(TTTRtc::UserId uid, bool muted) override;
    void onUserMuteVideo(TTTRtc::UserId uid, bool muted) override;
    void onAudioDeviceVolumeChanged(int deviceType, int volume, bool muted) override;
    void onVideoDeviceStateChanged(const char* deviceId, int deviceType, int deviceState) override;
    void onVideoSizeChanged(TTTRtc::UserId uid, int width, int height, int rotation) override;
    void onActiveSpeaker(TTTRtc::UserId uid) override;
    void onAudioDeviceStateChanged(const char* deviceId, int deviceType, int deviceState) override;
    void onLastmileQuality(int quality) override;
    void onTakePreEncodeSnapshot(const unsigned char* data, int size) override;
    void onRemoteStreamSubscribeAdvice(int reason, TTTRtc::UserId uid, int currentStreamType,
                                       int suitableStreamType) override;
    void onRemoteVideoStateChanged(TTTRtc::UserId uid, int state, int reason, int elapsed) override;
    void onRemoteAudioStateChanged(TTTRtc::UserId uid, int state, int reason, int elapsed) override;
    void onLocalVideoStateChanged(int state, int error) override;
    void onLocalAudioStateChanged(int state, int error) override;

    // ---- buffering, messages, push and relay, publish and subscribe (ttt_engine_events_streams.cpp) ----
    void onVideoBufferingStateChanged(TTTRtc::UserId uid, int state, std::int64_t timestampMs) override;
    void onAudioBufferingStateChanged(TTTRtc::UserId uid, int state, std::int64_t timestampMs) override;
    void onStreamMessage(TTTRtc::UserId uid, int streamId, const char* data, std::size_t length) override;
    void onStreamMessageError(TTTRtc::UserId uid, int streamId, int code, int missed, int cached) override;
    void onRtmpStreamingStateChanged(const char* url, int state, int errCode) override;
    void onChannelMediaRelayStateChanged(int state, int code) override;
    void onChannelMediaRelayEvent(int code) override;
    void onAudioSubscribeStateChange(const char* channel, TTTRtc::UserId uid, int oldState, int newState,
                                     int elapsed) override;
    void onVideoSubscribeStateChange(const char* channel, TTTRtc::UserId uid, int oldState, int newState,
                                     int elapsed) override;
    void onAudioPublishStateChange(const char* channel, int oldState, int newState, int elapsed) override;
    void onVideoPublishStateChange(const char* channel, int oldState, int newState, int elapsed) override;

    // ---- volumes, statistics and network quality (ttt_engine_events_stats.cpp) ----
    void onAudioVolumeIndication(const TTTRtc::AudioVolumeInfo* speakers, unsigned int speakerNumber,
                                 int totalVolume) override;
    void onLocalVoiceActivity(int volume, int rawVolume, int active) override;
    void onRtcStats(const TTTRtc::RtcStats& stats) override;
    void onLocalVideoStats(const TTTRtc::LocalVideoStats& stats) override;
    void onRemoteVideoStats(const TTTRtc::RemoteVideoStats& stats) override;
    void onLocalAudioStats(const TTTRtc::LocalAudioStats& stats) override;
    void onRemoteAudioStats(const TTTRtc::RemoteAudioStats& stats) override;
    void onNetworkQuality(TTTRtc::UserId uid, int txQuality, int rxQuality) override;

  private:
    // ---- ttt_engine_event_handler.cpp ----
    logReport::LogReporter& reporter() const;
    // A state event of the main room's own user; the rest of the record is the caller's.
    logReport::EventReportInfo stateEvent(int type, int subtype, std::string reason = {}) const;
    void reportJoinFailure(int err);

    // ---- ttt_engine_events_streams.cpp ----
    // Its lines name the buffering event that called it.
    void onBuffering(corvane::adapters::StallMedia media, TTTRtc::UserId uid, int state,
                     std::int64_t timestampMs, corvane::log::Site site = LOG_SITE());
    // They record and log a state change of one kind; their lines name the event that called them.
    void onPublishChange(corvane::adapters::MediaType type, const char* channel, int oldState, int newState,
                         int elapsed, corvane::log::Site site = LOG_SITE());
    void onSubscribeChange(corvane::adapters::MediaType type, const char* channel, TTTRtc::UserId uid,
                           int oldState, int newState, int elapsed, corvane::log::Site site = LOG_SITE());

    corvane::adapters::BufferingStarts m_bufferingStarts;

    // ---- ttt_engine_events_stats.cpp ----
    std::atomic<int> m_localVoiceActivity{0};  // reported with the local user's volume

    TTTEngine& m_engine;
};

}  // namespace rtc
