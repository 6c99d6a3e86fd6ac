#pragma once
// rtc::TTTChannelManager: one additional channel of engine type 7, joined besides the main room.
// The adapter that made it gives it the vendor engine; the application owns the object and may
// outlive the adapter with it.
//
// The class spreads over files by subject:
//   ttt_channel_manager.cpp     wiring to its adapter, release, join and leave
//   ttt_channel_controls.cpp    role, call id, mutes, stream types, subscription, the handler
//   ttt_channel_messages.cpp    SEI timestamps and stream messages
//   ttt_channel_push.cpp        CDN push, transcoding and media relay
// Events come through TTTChannelInternalEvent (ttt_channel_event_handler.h).

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "adapters/shared/vendor_channel.h"
#include "base/stream_message.h"
#include "base/time_sync.h"
#include "common/log_site.h"
#include "corvane/channel.h"
#include "corvane/transcoding.h"
#include "ttt/ttt_engine.h"

namespace rtc {

class TTTEngine;
class TTTChannelInternalEvent;
class TTTRelayConfiguration;

namespace logReport {
class LogReporter;
}

class TTTChannelManager : public IRTCChannel {
  public:
    explicit TTTChannelManager(TTTEngine& owner);
    ~TTTChannelManager() override;
    TTTChannelManager(const TTTChannelManager&) = delete;
    TTTChannelManager& operator=(const TTTChannelManager&) = delete;

    // ---- ttt_channel_manager.cpp ----
    const char* channelId() override;
    void release() override;
    int joinChannel() override;
    int leaveChannel() override;

    // ---- ttt_channel_controls.cpp ----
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

    // ---- ttt_channel_messages.cpp ----
    bool getCurSeiTimestamp(unsigned long long& timestamp) override;
    bool sendSeiTimestamp(unsigned long long timestamp) override;
    int sendStreamMessage(const char* data, unsigned int length, unsigned long long timestamp) override;
    // An SEI timestamp from a peer in this channel, on the vendor's thread.
    void onSeiTimestampMessage(TTTRtc::IChannel* channel, std::int64_t uid, int streamId, const char* data,
                               std::size_t length);

    // ---- ttt_channel_push.cpp ----
    int startChannelMediaRelay(const char* srcToken, const char** destTokens, int nDstCount) override;
    int updateChannelMediaRelay(const char* srcToken, const char** destTokens, int nDstCount) override;
    int stopChannelMediaRelay() override;
    int addPublishStreamUrl(const char* url, bool transcodingEnabled) override;
    int removePublishStreamUrl(const char* url) override;
    int setLiveTranscoding(const LiveTranscoding* transcoding, int option) override;
    // Sends the stored layout again, when one was given.
    void resendLiveTranscoding();

    // ---- wiring, called by the adapter (ttt_channel_manager.cpp) ----
    void setTTTEngine(TTTRtc::IRtcEngine* engine);
    void setInfo(const char* token, unsigned uid, const std::string& channelId);
    // The adapter is going: the vendor channel is released and the channel no longer reaches the
    // adapter or the vendor engine; every operation then answers with its failure value.
    void ownerGoing();

    // Runs `call` on the vendor channel while there is one, and answers `failure` otherwise.
    // The channel cannot be freed during the call.
    int withChannel(int failure, const std::function<int(TTTRtc::IChannel&)>& call);
    // Runs `call` with the adapter that made this channel while it lives; false once it has gone.
    bool withOwner(const std::function<void(TTTEngine&)>& call);
    // Runs `call` with the application's channel handler while one is registered, under the
    // handler mutex, so that a replaced handler is not called once registerChannelEventHandler
    // has returned.
    void withHandler(const std::function<void(IRTCChannelEventHandler&)>& call);
    // Sinks of released vendor channels not yet freed.
    std::size_t retiredSinkCountForTesting();

  private:
    friend class TTTChannelInternalEvent;

    // ---- ttt_channel_manager.cpp ----
    // The vendor channel goes, without a lock held: the vendor may be waiting there for an event
    // in progress, and that event may call this channel.
    void releaseVendorChannel();
    // Creates the vendor channel and installs a fresh sink on it; false when the vendor made none.
    bool createVendorChannel(corvane::log::Site site = LOG_SITE());
    bool hasEngine() const;
    // The reporter of the adapter that made this channel, so that its test seam sees the
    // channel's records too; the process-wide one once the adapter has gone.
    logReport::LogReporter& reporter();
    // The channel has left for good: no heartbeat reports on it any more.
    void endHeartbeat();
    // The vendor channel's role, local mutes and join, under m_channelMutex; the vendor's answer.
    int enterVendorChannel();

    // The adapter, the vendor engine and channel, and the sink made at each join: see
    // vendor_channel.h.
    corvane::adapters::VendorChannel<TTTEngine, TTTRtc::IRtcEngine, TTTRtc::IChannel, TTTChannelInternalEvent>
        m_vendor;

    // ---- ttt_channel_controls.cpp ----
    // Guards m_handlerCallBack, the callbacks of the sinks, and every call through them, so that a
    // replaced handler or a released channel's sink calls nobody once the change has returned.
    // Held across the application's code, which may call this channel: recursive.
    std::recursive_mutex m_handlerMutex;
    std::string m_callIdText;  // what getChannelCallId returned last

    // ---- ttt_channel_push.cpp ----
    int setChannelMediaRelayConfiguration(const char* srcToken, const char** destTokens, int nDstCount,
                                          TTTRelayConfiguration& configuration);
    // Converts `transcoding` into the vendor's layout and hands it to the vendor channel.
    int setLiveTranscodingInfo(const LiveTranscoding* transcoding, int option);
    bool hasVendorChannel();
    // The stored layout owns its images and their URLs; guarded by m_transcodingMutex.
    std::array<TranscodingImage, 2> m_transcodingImages{};
    std::array<std::string, 2> m_transcodingImageUrls;

    // ---- members of the lifecycle ----
    std::string m_token;  // the vendor's join token of this channel; never logged
    std::uint64_t m_uid = 0;
    std::string m_channelId;
    IRTCChannelEventHandler* m_handlerCallBack = nullptr;  // see m_handlerMutex
    std::mutex m_channelMutex;  // orders the channel's join, leave, remote mutes and stream types
    TimeSync m_seiTimePoint;
    std::atomic<bool> m_videoMuteStatus{true};
    std::atomic<bool> m_audioMuteStatus{true};
    int m_clientRole = 2;
    bool m_subscribeAudio = true;
    bool m_subscribeVideo = true;
    std::mutex m_transcodingMutex;  // guards m_liveTranscoding, m_hasLiveTranscoding and the conversion
    LiveTranscoding m_liveTranscoding;
    bool m_hasLiveTranscoding = false;
};

}  // namespace rtc
