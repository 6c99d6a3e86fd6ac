#pragma once
// An additional channel: a second room of the same simulated engine, whose events reach the
// channel's own handler.

#include <memory>
#include <mutex>
#include <string>

#include "core.h"

namespace kestova {

// What the event thread needs of a channel: outlives the channel object, which may be freed
// while an event of its room is on its way.
class ChannelLink {
  public:
    ChannelLink(std::string room, IChannel* channel) : room_(std::move(room)), channel_(channel) {}

    const std::string& room() const { return room_; }
    // Runs `work(handler, channel)` while the channel has a handler.
    template <typename Work>
    void deliver(Work&& work) {
        handler_.with([&](IChannelEventHandler& target) { work(target, channel_); });
    }
    void setHandler(IChannelEventHandler* handler) { handler_.set(handler); }
    std::string callId() const;
    void setCallId(std::string callId);

  private:
    const std::string room_;
    IChannel* const channel_;
    sim::Guarded<IChannelEventHandler> handler_;
    mutable std::mutex mutex_;
    std::string callId_;  // guarded by mutex_
};

class Channel : public IChannel {
  public:
    Channel(std::shared_ptr<Core> core, const std::string& room);

    void release() override;
    const char* channelId() override { return room_.c_str(); }
    const char* getCallId() override;
    int setEventHandler(IChannelEventHandler* handler) override;
    int setClientRole(int role) override;
    int joinChannel(const char* token, const char* channelId, const char* info, UserId uid,
                    const ChannelMediaOptions& options) override;
    int leaveChannel() override;
    int muteLocalAudioStream(bool mute) override;
    int muteLocalVideoStream(bool mute) override;
    int muteRemoteAudioStream(UserId uid, bool mute) override;
    int muteRemoteVideoStream(UserId uid, bool mute) override;
    int muteAllRemoteAudioStreams(bool mute) override;
    int muteAllRemoteVideoStreams(bool mute) override;
    int setDefaultMuteAllRemoteAudioStreams(bool mute) override;
    int setDefaultMuteAllRemoteVideoStreams(bool mute) override;
    int setRemoteVideoStreamType(UserId uid, int streamType) override;
    int startChannelMediaRelay(const ChannelMediaRelayConfiguration& configuration) override;
    int updateChannelMediaRelay(const ChannelMediaRelayConfiguration& configuration) override;
    int stopChannelMediaRelay() override;
    int addPublishStreamUrl(const char* url, bool transcodingEnabled, int reserved) override;
    int removePublishStreamUrl(const char* url) override;
    int setLiveTranscoding(const LiveTranscoding* transcoding, const char* extraInfo) override;

  private:
    ~Channel() override = default;
    sim::Args args() const { return sim::Args().set("channelId", room_); }
    int accept(std::string_view name, sim::Args args) {
        return core_->accept(name, args.set("channelId", room_));
    }

    std::shared_ptr<Core> core_;
    const std::string room_;
    std::shared_ptr<ChannelLink> link_;
    std::string callId_;  // what getCallId last handed out; only the caller's thread touches it
};

}  // namespace kestova
