#pragma once
// rtc::VolcChannelManager: one additional room of engine type 8, joined besides the main room with
// a vendor room of its own. Its room's events come through its room handler; the engine's own
// events that concern its room come through the engine's signals. The adapter that made it gives it
// the vendor engine; the application owns the object and calls release before deleting it.
//
// The class spreads over files by subject:
//   volc_channel_manager.cpp       construction, destruction, release, join and leave, roles
//   volc_channel_wiring.cpp        wiring to its adapter and the vendor, guarded use of the room,
//                                  the adapter and the handler, identity
//   volc_channel_handler_gate.*    the lock held across the application's handler
//   volc_channel_mutes.cpp         mutes and subscription options
//   volc_channel_messages.cpp      SEI timestamps and stream messages
//   volc_channel_relay.cpp         media relay, and the push operations it does not serve
//   volc_channel_streams.cpp       remote stream types and remote render sinks
//   volc_channel_room_events.cpp   the room's events of users, streams and messages
//   volc_channel_room_state.cpp    the room's state, publish and subscribe notices
//   volc_channel_stats.cpp         the room's statistics and the remote stalls
//   volc_channel_slots.cpp         the slots of the engine's signals
//   volc_channel_text.h            log tags and small helpers the files share
//
// Threads: operations run on the application's threads, events and slots on the vendor's. The
// application's handler is called only under m_handlerGate, and with no other lock of the channel
// held, so that a callback may call the channel, release included. The vendor room is released
// with no lock of ours held: the vendor waits there for a running event of the room.

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>

#include "adapters/shared/media_records.h"
#include "adapters/volc/volc_channel_handler_gate.h"
#include "adapters/volc/volc_room_join.h"
#include "adapters/volc/volc_stream_types.h"
#include "adapters/volc/volc_vendor_ptr.h"
#include "base/stream_message.h"
#include "base/time_sync.h"
#include "bytertc/rtc_video.h"
#include "common/log_site.h"
#include "common/signal.h"
#include "corvane/channel.h"

namespace corvane::adapters {
class RemoteStallTracker;
}

namespace rtc {

using corvane::adapters::RemoteStallTracker;

class VolcRtcEngine;
class VolcRemoteVideoConfig;
struct RemoteStateReport;

class VolcChannelManager : public IRTCChannel, public bytertc::IRTCRoomEventHandler, public SlotHolder {
  public:
    explicit VolcChannelManager(VolcRtcEngine& owner);
    // Also without a release: frees the vendor room, ends the heartbeat and tells a living adapter
    // to forget the channel. Not from inside one of the channel's own callbacks.
    ~VolcChannelManager() override;
    VolcChannelManager(const VolcChannelManager&) = delete;
    VolcChannelManager& operator=(const VolcChannelManager&) = delete;

    // ---- volc_channel_manager.cpp, volc_channel_wiring.cpp ----
    const char* channelId() override;
    void release() override;
    int joinChannel() override;
    int leaveChannel() override;
    bool setClientRole(CLIENT_ROLE_TYPE role) override;
    const char* getChannelCallId() override;
    bool muteRemoteVideoStream(unsigned int uid, bool mute) override;
    bool muteRemoteAudioStream(unsigned int uid, bool mute) override;
    void registerChannelEventHandler(IRTCChannelEventHandler* handler) override;
    bool muteAllRemoteVideoStreams(bool mute) override;
    bool muteAllRemoteAudioStreams(bool mute) override;
    int setDefaultMuteAllRemoteAudioStreams(bool mute) override;
    int setDefaultMuteAllRemoteVideoStreams(bool mute) override;
    int muteLocalVideoStream(bool mute) override;
    int muteLocalAudioStream(bool mute) override;
    void setSubscribeOption(bool autoSubscribeAudio, bool autoSubscribeVideo) override;
    // Wiring, called by the adapter. setInfo stores them and, with an engine and a room id, makes
    // the channel's vendor room (replacing one made before).
    void setInfo(bytertc::IRTCVideo* engine, const char* token, unsigned uid, const char* channelId);
    void setConnected(bool connected);
    // The adapter is going: the channel releases its vendor objects and no longer reaches the
    // adapter or the vendor engine; every operation then answers with its failure value.
    void ownerGoing();
    // Runs `call` with the adapter that made this channel while it lives; false once it has gone.
    bool withOwner(const std::function<void(VolcRtcEngine&)>& call);

    // ---- volc_channel_messages.cpp ----
    bool getCurSeiTimestamp(unsigned long long& timestamp) override;
    bool sendSeiTimestamp(unsigned long long timestamp) override;
    int sendStreamMessage(const char* data, unsigned int length, unsigned long long timestamp) override;

    // ---- volc_channel_relay.cpp ----
    int startChannelMediaRelay(const char* srcToken, const char** destTokens, int nDstCount) override;
    int updateChannelMediaRelay(const char* srcToken, const char** destTokens, int nDstCount) override;
    int stopChannelMediaRelay() override;
    int addPublishStreamUrl(const char* url, bool transcodingEnabled) override;
    int removePublishStreamUrl(const char* url) override;
    int setLiveTranscoding(const LiveTranscoding* transcoding, int option) override;
    int channelMediaRelay(const char* srcToken, const char** destTokens, int nDstCount);
    // A relay's start or update, once the channel has a room; its lines are written on `site`.
    int relayIfJoined(const char* srcToken, const char** destTokens, int nDstCount,
                      corvane::log::Site site = LOG_SITE());

    // ---- volc_channel_streams.cpp ----
    int setRemoteVideoStreamType(unsigned int uid, REMOTE_VIDEO_STREAM_TYPE streamType) override;
    int applyRemoteStreamSubscribeAdvice(unsigned int userId, REMOTE_VIDEO_STREAM_TYPE streamType) override;
    bool addRemoteUserVideoSink(const std::string& roomId, const std::string& userId, int streamIndex);
    bool removeRemoteUserVideoSink(const std::string& roomId, const std::string& userId, int streamIndex);

    // ---- volc_channel_room_events.cpp: the vendor room's events, on its threads ----
    void onRoomStateChanged(const char* roomId, const char* uid, int state, const char* extraInfo) override;
    void onVideoPublishStateChanged(const char* roomId, const char* uid, int state, int reason) override;
    void onLeaveRoom(const bytertc::RoomStats& stats) override;
    void onAudioPublishStateChanged(const char* roomId, const char* uid, int state, int reason) override;
    void onVideoSubscribeStateChanged(const char* roomId, const char* uid, int state, int reason) override;
    void onAudioSubscribeStateChanged(const char* roomId, const char* uid, int state, int reason) override;
    void onRoomStats(const bytertc::RoomStats& stats) override;
    void onRemoteStreamStats(const bytertc::RemoteStreamStats& stats) override;
    void onUserJoined(const bytertc::UserInfo& userInfo, int elapsed) override;
    void onUserLeave(const char* uid, int reason) override;
    void onStreamAdd(const bytertc::StreamInfo& stream) override;
    void onUserPublishStreamVideo(const char* roomId, const char* uid, bool isPublish) override;
    void onUserPublishStreamAudio(const char* roomId, const char* uid, bool isPublish) override;
    void onRoomBinaryMessageReceived(const char* uid, int size, const std::uint8_t* message) override;
    void NotifyVideoPublishStateChange(int oldState, int newState);
    void NotifyAudioPublishStateChange(int oldState, int newState);
    void NotifyVideoSubscribeStateChange(const char* channelId, unsigned uid, int oldState, int newState,
                                         int elapsed);
    void NotifyAudioSubscribeStateChange(const char* channelId, unsigned uid, int oldState, int newState,
                                         int elapsed);

    // ---- volc_channel_slots.cpp: the engine's signals, on the vendor's threads ----
    void slotFirstRemoteVideoFrame(std::string roomId, unsigned uid, int width, int height, int elapsed);
    void slotFirstRemoteAudioFrame(std::string roomId, unsigned uid, int elapsed);
    void slotRemoteAudioStateChanged(std::string roomId, unsigned uid, int state, int reason, int elapsed);
    void slotRemoteVideoStateChanged(std::string roomId, unsigned uid, int state, int reason, int elapsed);
    void slotConnectionStateChanged(int state, int reason);
    void slotVideoSizeChanged(std::string roomId, unsigned uid, int width, int height, int rotation);
    void slotSysStats(bytertc::SysStats stats);
    void slotSEIMessageReceived(std::string roomId, unsigned uid, std::string message);

  private:
    // ---- volc_channel_manager.cpp, volc_channel_wiring.cpp ----
    // Runs `call` on the vendor room under m_channelMutex while there is one; `failure` otherwise.
    int withRoom(int failure, const std::function<int(bytertc::IRTCRoom&)>& call);
    // Runs `call` with the application's handler while one is registered and the channel is not
    // released, under m_handlerGate. A wait for the gate gives up once the channel is released, so
    // that a release from inside a callback on another thread never waits for this one.
    void withHandler(const std::function<void(IRTCChannelEventHandler&)>& call);
    // Takes the vendor room away from every other thread, then destroys it with no lock of ours
    // held: the vendor waits there for a running event of the room, which may call this channel.
    void destroyRoom();
    // The channel has left or been released: no heartbeat reports on it any more.
    void endHeartbeat(const std::string& channelId);
    // Identity as the vendor's threads read it.
    std::string channelIdNow() const;
    unsigned uidNow() const;
    bool hasEngine();
    // The local mutes' shared work: the stored flag, the publish switch and its mute record.
    int muteLocalStream(bool video, bool mute, corvane::log::Site site);
    // The remote mutes' shared work: the receive switch, the state reports through the slots, the
    // wanted map, and the hook and mute record; false without a room.
    bool muteRemoteStream(bool video, unsigned uid, bool mute, corvane::log::Site site);
    // The mute-all operations' shared work: every subscribed stream of `type` paused or resumed,
    // then the hook and the mute record; false without a room.
    bool muteAllRemoteStreams(bool mute, bytertc::PausedMediaType type, corvane::log::Site site);

    // Guards the identity, the session id and the text channelId() returned last.
    mutable std::mutex m_identityMutex;
    std::string m_channelIdText;
    // The adapter's use: withOwner counts its callers, and ownerGoing waits until none is left, so
    // that a call may nest and reach the application without a lock of ours held.
    std::mutex m_ownerMutex;  // guards m_owner and m_ownerUsers
    std::condition_variable m_ownerIdle;
    int m_ownerUsers = 0;

    // ---- volc_channel_messages.cpp ----

    // ---- volc_channel_relay.cpp ----

    // ---- volc_channel_streams.cpp ----
    // Applies a remembered stream type again once the user's stream arrives, on a worker that
    // ends before this object does.
    RemoteStreamTypeReapply m_streamTypeReapply{[this](unsigned uid, int streamType) {
        setRemoteVideoStreamType(uid, static_cast<REMOTE_VIDEO_STREAM_TYPE>(streamType));
    }};

    // ---- volc_channel_room_events.cpp, volc_channel_room_state.cpp ----
    // Its lines are written on the site of the room state event.
    void onJoinSucceeded(const std::string& roomId, const std::string& uid, const char* extraInfo,
                         corvane::log::Site site);
    void onJoinFailed(const std::string& roomId, int state);
    std::string sessionIdNow() const;
    // These two log for the notice that called them, record the move and deliver it to the handler.
    void notifyPublishState(corvane::adapters::MediaType media, int oldState, int newState,
                            corvane::log::Site site);
    void notifySubscribeState(const corvane::adapters::StreamChange& change, unsigned uid,
                              corvane::log::Site site);

    // ---- volc_channel_stats.cpp ----
    // Feeds the stall trackers while connected, and empties them otherwise.
    void trackStalls(unsigned uid, const bytertc::RemoteStreamStats& stats, corvane::log::Site site);

    // ---- volc_channel_slots.cpp ----
    // The state slots' shared work, after the room check; `video` picks the maps and callbacks. Its
    // lines are written on the slot's site.
    void remoteStateChanged(bool video, const std::string& roomId, unsigned uid, int state, int reason,
                            int elapsed, corvane::log::Site site);
    // Counts the state under m_remoteStateMutex and says what the application is told of it.
    RemoteStateReport filterRemoteState(bool video, unsigned uid, int state, int reason);
    // Inside the handler call: the video state, unless frozen, then any change of buffering, whose
    // line is written on `site`.
    void tellRemoteVideoState(IRTCChannelEventHandler& handler, const std::string& roomId, unsigned uid,
                              const RemoteStateReport& report, int elapsed, corvane::log::Site site);
    // The first frame or the restart that the reported state brings, through the slots.
    void followRemoteState(bool video, const std::string& roomId, unsigned uid,
                           const RemoteStateReport& report);
    void deliverStreamMessage(const std::string& roomId, unsigned uid, const std::string& message,
                              corvane::log::Site site);
    std::mutex m_sysStatsMutex;  // guards the five system statistics

    // ---- members of the lifecycle; the subjects of the class read them ----
    // Guards m_rtcVideo: held while it is used, so that the adapter's going or a release cannot
    // free it during a call. Nothing under it calls the application or the adapter.
    std::mutex m_engineMutex;
    VolcRtcEngine* m_owner;                    // under m_ownerMutex
    bytertc::IRTCVideo* m_rtcVideo = nullptr;  // the adapter's; cleared by release and ownerGoing
    std::string m_token;                       // the identity: under m_identityMutex
    unsigned m_uid = 0;                        // the engine's own user id
    std::string m_channelId;
    // Guards m_channel in the room's creation, join, leave, role, mutes and destruction; recursive,
    // as a mute may come from inside the channel's own callback.
    std::recursive_mutex m_channelMutex;
    VolcRoomPtr m_channel;
    // Guards m_channelEventHandler, held while it is called; closed by release.
    ChannelHandlerGate m_handlerGate;
    IRTCChannelEventHandler* m_channelEventHandler = nullptr;
    std::atomic<bool> m_localVideoMuted{true};  // applied to the room after every join
    std::atomic<bool> m_localAudioMuted{true};
    int m_clientRole = 2;  // 1 broadcaster, 2 audience
    TimeSync m_seiTimePoint;
    bytertc::RTCRoomConfig m_roomConfig{.room_profile_type = kDefaultRoomProfile,
                                        .is_auto_publish_audio = false,
                                        .is_auto_publish_video = false,
                                        .is_auto_subscribe_audio = true,
                                        .is_auto_subscribe_video = true};
    message::StreamMessageBuffer m_sendBuffer;
    // Per remote user, written by the operations and read by the vendor's threads: under
    // m_remoteStateMutex.
    std::mutex m_remoteStateMutex;
    std::unordered_map<unsigned, bool> m_remoteAudioReceive;
    std::unordered_map<unsigned, int> m_remoteAudioState;  // reasons 3 and 4 not counted
    std::unordered_map<unsigned, bool> m_remoteVideoReceive;
    std::unordered_map<unsigned, int> m_remoteVideoState;
    std::unordered_map<unsigned, bool> m_videoBuffering;  // a buffering period is open
    std::string m_roomCallId;  // the vendor room's id of this call: set on joining, emptied on
                               // leaving; under m_identityMutex
    // From the system statistics signal, read by the room statistics: under m_sysStatsMutex.
    double m_cpuAppUsage = 0;
    double m_cpuTotalUsage = 0;
    double m_memoryAppUsage = 0;
    double m_memoryAppUsageRatio = 0;
    double m_memoryTotalUsageRatio = 0;
    std::atomic<bool> m_connected{false};
    std::atomic<int> m_notConnectedCount{0};
    std::unique_ptr<RemoteStallTracker> m_audioStallTracker;
    std::unique_ptr<RemoteStallTracker> m_videoStallTracker;
    std::unique_ptr<VolcRemoteVideoConfig> m_remoteVideoConfig;
};

}  // namespace rtc
