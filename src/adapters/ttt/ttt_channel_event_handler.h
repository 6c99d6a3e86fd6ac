#pragma once
// rtc::TTTChannelInternalEvent: the events of one additional channel turned into the application's
// channel events and into telemetry. Its channel makes a fresh one at each join and owns it; SEI
// timestamps go back to that channel through the callback it gives.
//
// The class spreads over files by subject:
//   ttt_channel_event_handler.cpp  wiring, rooms, users, connection, kicks, errors
//   ttt_channel_events_media.cpp   first frames, media states, buffering, messages, statistics,
//                                  publish and subscribe, push and relay

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>

#include "corvane/channel.h"
#include "ttt/ttt_engine.h"

namespace rtc {

class TTTChannelManager;

// The call id of the channel that joined last, shared by every channel of engine type 7: set by a
// join, emptied by a leave. Safe from any thread.
std::string tttChannelCallId();
void setTttChannelCallId(std::string callId);

class TTTChannelInternalEvent : public TTTRtc::IChannelEventHandler {
  public:
    // A received stream message for the channel's SEI receiver.
    using StreamMessageCallback = std::function<void(TTTRtc::IChannel* channel, std::int64_t uid,
                                                     int streamId, const char* data, std::size_t length)>;

    explicit TTTChannelInternalEvent(TTTChannelManager& channel);
    ~TTTChannelInternalEvent() override;
    TTTChannelInternalEvent(const TTTChannelInternalEvent&) = delete;
    TTTChannelInternalEvent& operator=(const TTTChannelInternalEvent&) = delete;

    // ---- wiring (ttt_channel_event_handler.cpp) ----
    // The application's channel handler and the SEI receiver; null and empty detach the sink.
    void setEventCallBack(IRTCChannelEventHandler* handler, StreamMessageCallback callback);
    // The channel this sink serves; also records the join start time.
    void setChannelInfo(const std::string& channelId, std::uint64_t uid);

    // ---- rooms, users, connection, kicks, errors (ttt_channel_event_handler.cpp) ----
    void onChannelWarning(TTTRtc::IChannel* channel, int warn, const char* msg) override;
    void onChannelError(TTTRtc::IChannel* channel, int err, const char* msg) override;
    void onJoinChannelSuccess(TTTRtc::IChannel* channel, TTTRtc::UserId uid, int elapsed) override;
    void onRejoinChannelSuccess(TTTRtc::IChannel* channel, TTTRtc::UserId uid, int elapsed) override;
    void onLeaveChannel(TTTRtc::IChannel* channel, const TTTRtc::RtcStats& stats) override;
    void onClientRoleChanged(TTTRtc::IChannel* channel, int oldRole, int newRole) override;
    void onUserJoined(TTTRtc::IChannel* channel, TTTRtc::UserId uid, int elapsed) override;
    void onUserOffline(TTTRtc::IChannel* channel, TTTRtc::UserId uid, int reason) override;
    void onConnectionStateChanged(TTTRtc::IChannel* channel, int state, int reason) override;
    void onUserKicked(TTTRtc::UserId uid, int reason, int kickTime) override;

    // ---- media, messages, statistics, publish and subscribe (ttt_channel_events_media.cpp) ----
    void onFirstRemoteVideoFrame(TTTRtc::IChannel* channel, TTTRtc::UserId uid, int width, int height,
                                 int elapsed) override;
    void onRemoteAudioStateChanged(TTTRtc::IChannel* channel, TTTRtc::UserId uid, int state, int reason,
                                   int elapsed) override;
    void onRemoteVideoStateChanged(TTTRtc::IChannel* channel, TTTRtc::UserId uid, int state, int reason,
                                   int elapsed) override;
    void onFirstRemoteAudioFrame(TTTRtc::IChannel* channel, TTTRtc::UserId uid, int elapsed) override;
    void onRtcStats(TTTRtc::IChannel* channel, const TTTRtc::RtcStats& stats) override;
    void onRemoteStreamSubscribeAdvice(TTTRtc::IChannel* channel, int reason, TTTRtc::UserId uid,
                                       int currentStreamType, int suitableStreamType) override;
    void onVideoBufferingStateChanged(TTTRtc::IChannel* channel, TTTRtc::UserId uid, int state,
                                      std::int64_t timestampMs) override;
    void onAudioBufferingStateChanged(TTTRtc::IChannel* channel, TTTRtc::UserId uid, int state,
                                      std::int64_t timestampMs) override;
    void onStreamMessage(TTTRtc::IChannel* channel, TTTRtc::UserId uid, int streamId, const char* data,
                         std::size_t length) override;
    void onRemoteVideoStats(TTTRtc::IChannel* channel, const TTTRtc::RemoteVideoStats& stats) override;
    void onRemoteAudioStats(TTTRtc::IChannel* channel, const TTTRtc::RemoteAudioStreamStats& stats) override;
    void onAudioPublishStateChange(TTTRtc::IChannel* channel, int oldState, int newState,
                                   int elapsed) override;
    void onVideoPublishStateChange(TTTRtc::IChannel* channel, int oldState, int newState,
                                   int elapsed) override;
    void onRtmpStreamingStateChanged(TTTRtc::IChannel* channel, const char* url, int state,
                                     int errCode) override;
    void onAudioSubscribeStateChange(TTTRtc::IChannel* channel, TTTRtc::UserId uid, int oldState,
                                     int newState, int elapsed) override;
    void onVideoSubscribeStateChange(TTTRtc::IChannel* channel, TTTRtc::UserId uid, int oldState,
                                     int newState, int elapsed) override;
    void onNetworkQuality(TTTRtc::IChannel* channel, TTTRtc::UserId uid, int txQuality,
                          int rxQuality) override;
    void onUserMuteVideo(TTTRtc::IChannel* channel, TTTRtc::UserId uid, bool muted) override;
    void onUserMuteAudio(TTTRtc::IChannel* channel, TTTRtc::UserId uid, bool muted) override;
    void onChannelMediaRelayStateChanged(int state, int code) override;
    void onChannelMediaRelayEvent(int code) override;

  private:
    // ---- ttt_channel_event_handler.cpp ----

    // ---- ttt_channel_events_media.cpp ----
    std::mutex m_bufferingMutex;                                   // guards both buffering maps
    std::map<std::uint32_t, std::int64_t> m_videoBufferingStarts;  // remote user to the stall's start
    std::map<std::uint32_t, std::int64_t> m_audioBufferingStarts;

    // ---- members of the lifecycle ----
    TTTChannelManager& m_owner;
    // The application's handler and the SEI receiver. setEventCallBack may replace them while
    // vendor events run: both stand under the channel's m_handlerMutex, which an event holds while
    // it calls them.
    IRTCChannelEventHandler* m_callBack = nullptr;
    StreamMessageCallback m_streamMessageCallback;
    std::string m_channelId;
    std::int64_t m_joinStartMs = 0;
    std::uint64_t m_uid = 0;
};

}  // namespace rtc
