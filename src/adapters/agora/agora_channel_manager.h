#pragma once
// rtc::AgoraChannelManager: one additional channel of engine type 1, joined besides the main room.
// The adapter that made it gives it the vendor engine; the application owns the object.
//
// The class spreads over files by subject:
//   agora_channel_manager.cpp     wiring to its adapter, release, join and leave
//   agora_channel_controls.cpp    role, call id, mutes, stream types, subscription, the handler
//   agora_channel_messages.cpp    SEI timestamps and stream messages
//   agora_channel_push.cpp        CDN push, transcoding and media relay

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "adapters/agora/agora_push_records.h"
#include "adapters/shared/vendor_channel.h"
#include "agora/rtc_engine.h"
#include "base/stream_message.h"
#include "base/time_sync.h"
#include "common/log_site.h"
#include "corvane/channel.h"

namespace rtc {

class AgoraRtcEngine;
class AgoraChannelInternalEvent;

class AgoraChannelManager : public IRTCChannel {
  public:
    explicit AgoraChannelManager(AgoraRtcEngine& owner);
    // A channel may outlive its adapter; the destructor releases what release() would and tells a
    // living adapter to forget the channel. It waits for an event that released the channel from
    // inside to return, and so must not run inside one of the channel's own events.
    ~AgoraChannelManager() override;
    AgoraChannelManager(const AgoraChannelManager&) = delete;
    AgoraChannelManager& operator=(const AgoraChannelManager&) = delete;

    // ---- agora_channel_manager.cpp ----
    const char* channelId() override;
    void release() override;
    int joinChannel() override;
    int leaveChannel() override;

    // ---- agora_channel_controls.cpp ----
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
    int setRemoteVideoStreamType(unsigned int uid, REMOTE_VIDEO_STREAM_TYPE streamType) override;
    int applyRemoteStreamSubscribeAdvice(unsigned int userId, REMOTE_VIDEO_STREAM_TYPE streamType) override;
    void setSubscribeOption(bool autoSubscribeAudio, bool autoSubscribeVideo) override;

    // ---- agora_channel_messages.cpp ----
    bool getCurSeiTimestamp(unsigned long long& timestamp) override;
    bool sendSeiTimestamp(unsigned long long timestamp) override;
    int sendStreamMessage(const char* data, unsigned int length, unsigned long long timestamp) override;
    // An SEI timestamp from a peer in this channel, on the vendor's thread.
    void onSeiTimestampMessage(agora::rtc::IChannel* channel, unsigned uid, int streamId, const char* data,
                               int length);

    // ---- agora_channel_push.cpp ----
    int startChannelMediaRelay(const char* srcToken, const char** destTokens, int nDstCount) override;
    int updateChannelMediaRelay(const char* srcToken, const char** destTokens, int nDstCount) override;
    int stopChannelMediaRelay() override;
    int addPublishStreamUrl(const char* url, bool transcodingEnabled) override;
    int removePublishStreamUrl(const char* url) override;
    int setLiveTranscoding(const LiveTranscoding* transcoding, int option) override;

    // ---- wiring, called by the adapter (agora_channel_manager.cpp) ----
    // The vendor engine; null once the adapter is going, after which every operation answers
    // with its failure value.
    void setAgoraEngine(agora::rtc::IRtcEngine* engine);
    void setInfo(const char* token, unsigned uid, const char* channelId);
    bool isLocalVideoMuted() const;
    // The adapter is going: the vendor channel is released and the channel no longer reaches the
    // adapter or the vendor engine.
    void ownerGoing();

    // Runs `call` on the vendor channel while there is one, and answers `failure` otherwise.
    // The channel cannot be freed during the call.
    int withChannel(int failure, const std::function<int(agora::rtc::IChannel&)>& call);
    // Runs `call` with the adapter that made this channel while it lives; false once it has gone.
    bool withOwner(const std::function<void(AgoraRtcEngine&)>& call);
    // Runs `call` with the application's channel handler while one is registered, under the
    // handler mutex, so that a replaced handler is not called once registerChannelEventHandler
    // has returned.
    void withHandler(const std::function<void(IRTCChannelEventHandler&)>& call);
    // Sinks of released vendor channels not yet freed.
    std::size_t retiredSinkCountForTesting();

  private:
    friend class AgoraChannelInternalEvent;

    // ---- agora_channel_push.cpp ----
    // Decodes the relay tokens through the adapter, which records each destination; -1 once the
    // adapter has gone.
    int setChannelMediaRelayConfiguration(const char* srcToken, const char** destTokens, int nDstCount,
                                          AgoraRelayConfiguration& configuration);
    bool hasVendorChannel();
    using RelayCall =
        std::function<int(agora::rtc::IChannel&, const agora::rtc::ChannelMediaRelayConfiguration&)>;
    // A relay's start or update: the tokens decoded, then `call` with their record on the vendor
    // channel. A refused decoding is logged on `site`, the operation's, naming `operation`.
    int relayMedia(const char* srcToken, const char** destTokens, int nDstCount, std::string_view operation,
                   const RelayCall& call, corvane::log::Site site = LOG_SITE());

    // ---- agora_channel_manager.cpp ----
    bool hasEngine() const;
    // The vendor channel goes, without a lock held: the vendor waits there for an event in
    // progress, and that event may call this channel.
    void releaseVendorChannel();
    // Creates the vendor channel and installs a fresh sink on it; false when the vendor made none.
    bool createVendorChannel();
    // The channel has left or been released: no heartbeat reports on it any more.
    void endHeartbeat();

    // The adapter, the vendor engine and channel, and the sink: see vendor_channel.h.
    corvane::adapters::VendorChannel<AgoraRtcEngine, agora::rtc::IRtcEngine, agora::rtc::IChannel,
                                     AgoraChannelInternalEvent>
        m_vendor;
    std::string m_token;
    unsigned m_uid = 0;
    std::string m_channelId;
    std::recursive_mutex m_handlerMutex;  // guards m_channelEventHandler and every call through it
    IRTCChannelEventHandler* m_channelEventHandler = nullptr;
    std::mutex m_channelMutex;  // the channel's join, leave and remote mutes
    int m_clientRole = 2;
    TimeSync m_seiTimePoint;
    std::string m_streamId;
    std::atomic<bool> m_localVideoMuted = true;  // also read by the adapter's statistics events
    bool m_localAudioMuted = true;
    std::atomic<int> m_seiStreamId = -1;  // written by the adapter's going too
    std::mutex m_sendMutex;               // guards m_sendBuffer from its filling until the vendor has sent it
    message::StreamMessageBuffer m_sendBuffer;
    bool m_subscribeAudio = true;
    bool m_subscribeVideo = true;
    std::string m_callIdText;  // what getChannelCallId returned last
};

}  // namespace rtc
