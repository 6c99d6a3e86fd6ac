#pragma once
// rtc::AgoraChannelManager: one additional channel of engine type 1, joined besides the main room.
// The adapter that made it gives it the vendor engine; the application owns the object.
//
// The class spreads over files by subject:
//   agora_channel_manager.cpp     wiring to its adapter, release, join and leave, roles, mutes
//   agora_channel_messages.cpp    SEI timestamps and stream messages
//   agora_channel_push.cpp        CDN push, transcoding and media relay

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "adapters/agora/agora_push_records.h"
#include "agora/rtc_engine.h"
#include "base/stream_message.h"
#include "base/time_sync.h"
#include "corvane/channel.h"

namespace rtc {

class AgoraRtcEngine;
class AgoraChannelInternalEvent;

class AgoraChannelManager : public IRTCChannel {
public:
    explicit AgoraChannelManager(AgoraRtcEngine& owner);
    ~AgoraChannelManager() override;
    AgoraChannelManager(const AgoraChannelManager&) = delete;
    AgoraChannelManager& operator=(const AgoraChannelManager&) = delete;

    // ---- agora_channel_manager.cpp ----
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

private:
    friend class AgoraChannelInternalEvent;

    // ---- agora_channel_push.cpp ----
    // Decodes the relay tokens through the adapter, which records each destination; -1 once the
    // adapter has gone.
    int setChannelMediaRelayConfiguration(const char* srcToken, const char** destTokens, int nDstCount,
                                          AgoraRelayConfiguration& configuration);
    bool hasVendorChannel();

    // Guards m_owner, m_engine and m_channel: held while they are used, so that the adapter's
    // going or a release cannot free them during a call. Recursive, so that a call may nest.
    mutable std::recursive_mutex m_vendorMutex;
    AgoraRtcEngine* m_owner;
    agora::rtc::IChannel* m_channel = nullptr;
    agora::rtc::IRtcEngine* m_engine = nullptr;

    std::string m_token;
    unsigned m_uid = 0;
    std::string m_channelId;
    std::unique_ptr<AgoraChannelInternalEvent> m_eventSink;
    IRTCChannelEventHandler* m_channelEventHandler = nullptr;
    std::mutex m_channelMutex;  // the channel's join, leave and remote mutes
    int m_clientRole = 2;
    TimeSync m_seiTimePoint;
    std::string m_streamId;
    bool m_localVideoMuted = true;
    bool m_localAudioMuted = true;
    int m_seiStreamId = -1;
    message::StreamMessageBuffer m_sendBuffer;
    bool m_subscribeAudio = true;
    bool m_subscribeVideo = true;
};

}  // namespace rtc
