// An additional channel: the same checks as the engine's calls, in the channel's own room.

#include "channel.h"

#include "engine.h"
#include "text.h"

namespace agora::face {

namespace {

class StreamIdentifier : public util::IText {
  public:
    explicit StreamIdentifier(std::string text) : text_(std::move(text)) {}
    const char* text() const override { return text_.c_str(); }
    void release() override { delete this; }

  private:
    ~StreamIdentifier() override = default;
    std::string text_;
};

}  // namespace

Channel::Channel(std::shared_ptr<Core> core, std::shared_ptr<ChannelLink> link)
    : core_(std::move(core)), link_(std::move(link)), id_(link_->id) {
    link_->self = this;
}

std::string Channel::callName(std::string_view operation) const {
    return "IChannel::" + std::string(operation);
}

bool Channel::joined() const {
    std::lock_guard lock(link_->mutex);
    return link_->joined;
}

int Channel::simple(std::string_view operation, sim::Args args) {
    args.set("channelId", link_->id);
    return core_->call(callName(operation), args, [] { return 0; });
}

void Channel::release() {
    core_->engine.record(callName("release"), sim::Args().set("channelId", link_->id));
    core_->removeChannel(link_->id);
    if (joined()) core_->engine.leave(link_->id);
    // Waits for an event being delivered; none follows.
    link_->handler.set(nullptr);
    {
        std::lock_guard lock(link_->mutex);
        link_->joined = false;
    }
    delete this;
}

int Channel::setChannelEventHandler(rtc::IChannelEventHandler* handler) {
    return core_->call(callName("setChannelEventHandler"), sim::Args().set("channelId", link_->id), [&] {
        link_->handler.set(handler);
        return 0;
    });
}

int Channel::joinChannel(const char* token, const char* info, rtc::uid_t uid,
                         const rtc::ChannelMediaOptions& options) {
    sim::Args args;
    args.set("channelId", link_->id).set("token", orEmpty(token)).set("info", orEmpty(info)).set("uid", uid);
    args.set("autoSubscribeAudio", options.autoSubscribeAudio)
        .set("autoSubscribeVideo", options.autoSubscribeVideo);
    args.set("publishLocalAudio", options.publishLocalAudio)
        .set("publishLocalVideo", options.publishLocalVideo);
    return core_->callStarted(callName("joinChannel"), args, [&] {
        if (!core_->channelFor(link_->id)) return failure(rtc::ERR_NOT_INITIALIZED);
        std::lock_guard lock(link_->mutex);
        if (link_->joined) return failure(rtc::ERR_ALREADY_IN_USE);
        auto callId = core_->engine.join(link_->id, uid);
        if (!callId) return failure(rtc::ERR_ALREADY_IN_USE);
        link_->joined = true;
        link_->callId = *callId;
        return 0;
    });
}

int Channel::leaveChannel() {
    return core_->call(callName("leaveChannel"), sim::Args().set("channelId", link_->id), [&] {
        std::lock_guard lock(link_->mutex);
        if (link_->joined) core_->engine.leave(link_->id);
        link_->joined = false;
        return 0;
    });
}

int Channel::setClientRole(int role) {
    return core_->call(
        callName("setClientRole"), sim::Args().set("channelId", link_->id).set("role", role), [&] {
            const bool valid = role == rtc::CLIENT_ROLE_BROADCASTER || role == rtc::CLIENT_ROLE_AUDIENCE;
            return valid ? 0 : failure(rtc::ERR_INVALID_ARGUMENT);
        });
}

int Channel::getCallId(char* callId, unsigned int length) {
    return core_->call(callName("getCallId"), sim::Args().set("channelId", link_->id), [&] {
        std::lock_guard lock(link_->mutex);
        return copyText(link_->callId, callId, length) ? 0 : failure(rtc::ERR_INVALID_ARGUMENT);
    });
}

util::IText* Channel::getStreamIdentifier() {
    util::IText* made = nullptr;
    core_->call(callName("getStreamIdentifier"), sim::Args().set("channelId", link_->id), [&] {
        std::lock_guard lock(link_->mutex);
        if (!link_->joined) return failure(rtc::ERR_NOT_READY);
        made = new StreamIdentifier(link_->id + ":" + std::to_string(core_->engine.userIn(link_->id)));
        return 0;
    });
    return made;
}

int Channel::muteLocalAudioStream(bool mute) {
    return simple("muteLocalAudioStream", sim::Args().set("mute", mute));
}
int Channel::muteLocalVideoStream(bool mute) {
    return simple("muteLocalVideoStream", sim::Args().set("mute", mute));
}
int Channel::muteRemoteAudioStream(rtc::uid_t uid, bool mute) {
    return simple("muteRemoteAudioStream", sim::Args().set("uid", uid).set("mute", mute));
}
int Channel::muteRemoteVideoStream(rtc::uid_t uid, bool mute) {
    return simple("muteRemoteVideoStream", sim::Args().set("uid", uid).set("mute", mute));
}
int Channel::muteAllRemoteAudioStreams(bool mute) {
    return simple("muteAllRemoteAudioStreams", sim::Args().set("mute", mute));
}
int Channel::muteAllRemoteVideoStreams(bool mute) {
    return simple("muteAllRemoteVideoStreams", sim::Args().set("mute", mute));
}
int Channel::setDefaultMuteAllRemoteAudioStreams(bool mute) {
    return simple("setDefaultMuteAllRemoteAudioStreams", sim::Args().set("mute", mute));
}
int Channel::setDefaultMuteAllRemoteVideoStreams(bool mute) {
    return simple("setDefaultMuteAllRemoteVideoStreams", sim::Args().set("mute", mute));
}
int Channel::setRemoteVideoStreamType(rtc::uid_t uid, int type) {
    return simple("setRemoteVideoStreamType", sim::Args().set("uid", uid).set("streamType", type));
}
int Channel::applySubscribeAdvice(rtc::uid_t uid, int type) {
    return simple("applySubscribeAdvice", sim::Args().set("uid", uid).set("streamType", type));
}

int Channel::createDataStream(int* streamId, bool reliable, bool ordered) {
    sim::Args args;
    args.set("channelId", link_->id).set("reliable", reliable).set("ordered", ordered);
    return core_->callStarted(callName("createDataStream"), args, [&] {
        if (!streamId) return failure(rtc::ERR_INVALID_ARGUMENT);
        *streamId = core_->openStream(link_->id);
        return 0;
    });
}

int Channel::sendStreamMessage(int streamId, const char* data, size_t length) {
    sim::Args args;
    args.set("channelId", link_->id)
        .set("streamId", streamId)
        .set("length", static_cast<std::uint64_t>(length));
    return core_->callStarted(callName("sendStreamMessage"), args, [&] {
        return joined() ? sendIn(*core_, link_->id, streamId, data, length) : failure(rtc::ERR_NOT_READY);
    });
}

int Channel::addPublishStreamUrl(const char* url, bool transcodingEnabled) {
    sim::Args args;
    args.set("channelId", link_->id).set("url", orEmpty(url)).set("transcodingEnabled", transcodingEnabled);
    return core_->callStarted(callName("addPublishStreamUrl"), args,
                              [&] { return pushIn(*core_, link_->id, url, true); });
}

int Channel::removePublishStreamUrl(const char* url) {
    sim::Args args;
    args.set("channelId", link_->id).set("url", orEmpty(url));
    return core_->callStarted(callName("removePublishStreamUrl"), args,
                              [&] { return pushIn(*core_, link_->id, url, false); });
}

int Channel::setLiveTranscoding(const rtc::LiveTranscoding& transcoding) {
    sim::Args args;
    args.set("channelId", link_->id).set("width", transcoding.width).set("height", transcoding.height);
    args.set("userCount", transcoding.userCount);
    return core_->call(callName("setLiveTranscoding"), args, [&] {
        const bool usersGiven = transcoding.userCount == 0 || transcoding.transcodingUsers;
        return usersGiven ? 0 : failure(rtc::ERR_INVALID_ARGUMENT);
    });
}

int Channel::startChannelMediaRelay(const rtc::ChannelMediaRelayConfiguration& configuration) {
    sim::Args args;
    args.set("channelId", link_->id).set("destinations", joinedTargets(configuration));
    return core_->callStarted(callName("startChannelMediaRelay"), args,
                              [&] { return startRelayIn(*core_, link_->id, configuration); });
}

int Channel::updateChannelMediaRelay(const rtc::ChannelMediaRelayConfiguration& configuration) {
    sim::Args args;
    args.set("channelId", link_->id).set("destinations", joinedTargets(configuration));
    return core_->callStarted(callName("updateChannelMediaRelay"), args,
                              [&] { return startRelayIn(*core_, link_->id, configuration); });
}

int Channel::stopChannelMediaRelay() {
    return core_->callStarted(
        callName("stopChannelMediaRelay"), sim::Args().set("channelId", link_->id),
        [&] { return core_->engine.stopRelay(link_->id) ? 0 : failure(rtc::ERR_NOT_READY); });
}

}  // namespace agora::face
