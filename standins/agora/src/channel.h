#pragma once
// An additional channel: a second room of the same simulated engine, with its own handler.

#include <memory>
#include <mutex>
#include <string>

#include "agora/rtc_channel.h"
#include "core.h"

namespace agora::face {

// What the event thread needs of a channel; it outlives the channel object while an event for it
// is being delivered.
class ChannelLink {
  public:
    explicit ChannelLink(std::string channelId) : id(std::move(channelId)) {}

    // Delivers to the channel's handler with the channel object as first argument.
    template <typename Work>
    void deliver(Work&& work) {
        handler.with([&](rtc::IChannelEventHandler& target) {
            if (self) work(target, self);
        });
    }

    const std::string id;
    sim::Guarded<rtc::IChannelEventHandler> handler;
    rtc::IChannel* self = nullptr;  // written only together with the handler, under its lock

    std::mutex mutex;
    // Guarded by mutex: whether the channel's room is joined, and its call id.
    bool joined = false;
    std::string callId;
};

class Channel : public rtc::IChannel {
  public:
    Channel(std::shared_ptr<Core> core, std::shared_ptr<ChannelLink> link);

    void release() override;
    // The object's own copy: like the vendor's, the text goes with the channel.
    const char* channelId() override { return id_.c_str(); }
    int setChannelEventHandler(rtc::IChannelEventHandler* handler) override;

    int joinChannel(const char* token, const char* info, rtc::uid_t uid,
                    const rtc::ChannelMediaOptions& options) override;
    int leaveChannel() override;
    int setClientRole(int role) override;
    int getCallId(char* callId, unsigned int length) override;
    util::IText* getStreamIdentifier() override;

    int muteLocalAudioStream(bool mute) override;
    int muteLocalVideoStream(bool mute) override;
    int muteRemoteAudioStream(rtc::uid_t uid, bool mute) override;
    int muteRemoteVideoStream(rtc::uid_t uid, bool mute) override;
    int muteAllRemoteAudioStreams(bool mute) override;
    int muteAllRemoteVideoStreams(bool mute) override;
    int setDefaultMuteAllRemoteAudioStreams(bool mute) override;
    int setDefaultMuteAllRemoteVideoStreams(bool mute) override;
    int setRemoteVideoStreamType(rtc::uid_t uid, int streamType) override;
    int applySubscribeAdvice(rtc::uid_t uid, int streamType) override;

    int createDataStream(int* streamId, bool reliable, bool ordered) override;
    int sendStreamMessage(int streamId, const char* data, size_t length) override;

    int addPublishStreamUrl(const char* url, bool transcodingEnabled) override;
    int removePublishStreamUrl(const char* url) override;
    int setLiveTranscoding(const rtc::LiveTranscoding& transcoding) override;
    int startChannelMediaRelay(const rtc::ChannelMediaRelayConfiguration& configuration) override;
    int updateChannelMediaRelay(const rtc::ChannelMediaRelayConfiguration& configuration) override;
    int stopChannelMediaRelay() override;

  private:
    ~Channel() override = default;
    std::string callName(std::string_view operation) const;
    bool joined() const;
    int simple(std::string_view operation, sim::Args args);

    std::shared_ptr<Core> core_;
    std::shared_ptr<ChannelLink> link_;
    const std::string id_;
};

}  // namespace agora::face
