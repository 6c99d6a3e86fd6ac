// The additional channel's calls: recorded under "IChannel::", checked, then done in its room.

#include "channel.h"

#include "rooms.h"
#include "text.h"

namespace kestova {

std::string ChannelLink::callId() const {
    std::lock_guard lock(mutex_);
    return callId_;
}

void ChannelLink::setCallId(std::string callId) {
    std::lock_guard lock(mutex_);
    callId_ = std::move(callId);
}

Channel::Channel(std::shared_ptr<Core> core, const std::string& room)
    : core_(std::move(core)), room_(room), link_(std::make_shared<ChannelLink>(room, this)) {
    core_->addChannel(room_, link_);
}

void Channel::release() {
    core_->engine.record("IChannel::release", args());
    // The handler goes first, so that leaving the room tells nobody.
    link_->setHandler(nullptr);
    core_->retireChannel(room_);
    core_->engine.leave(room_);
    delete this;
}

const char* Channel::getCallId() {
    core_->engine.record("IChannel::getCallId", args());
    callId_ = link_->callId();
    return callId_.c_str();
}

int Channel::setEventHandler(IChannelEventHandler* handler) {
    return core_->call("IChannel::setEventHandler", args().set("handler", handler != nullptr), [&] {
        link_->setHandler(handler);
        return 0;
    });
}

int Channel::setClientRole(int role) {
    return core_->call("IChannel::setClientRole", args().set("role", role), [&] {
        return role == CLIENT_ROLE_BROADCASTER || role == CLIENT_ROLE_AUDIENCE
                   ? 0
                   : failure(ERR_INVALID_ARGUMENT);
    });
}

int Channel::joinChannel(const char* token, const char* channelId, const char* info, UserId uid,
                         const ChannelMediaOptions& options) {
    // The token is a secret: the log only shows that one was given.
    auto logged = args().set("token", !orEmpty(token).empty()).set("name", orEmpty(channelId));
    logged.set("info", orEmpty(info)).set("uid", static_cast<std::int64_t>(uid));
    logged.set("autoSubscribeAudio", options.autoSubscribeAudio)
        .set("autoSubscribeVideo", options.autoSubscribeVideo);
    return core_->callStarted("IChannel::joinChannel", logged, [&] {
        if (orEmpty(channelId) != room_ || uid < 0) return failure(ERR_INVALID_ARGUMENT);
        auto callId = core_->engine.join(room_, static_cast<sim::UserId>(uid));
        if (!callId) return failure(ERR_REFUSED);
        link_->setCallId(*callId);
        return 0;
    });
}

int Channel::leaveChannel() {
    return core_->call("IChannel::leaveChannel", args(),
                       [&] { return core_->engine.leave(room_) ? 0 : failure(ERR_NOT_IN_CHANNEL); });
}

int Channel::muteLocalAudioStream(bool mute) {
    return accept("IChannel::muteLocalAudioStream", sim::Args().set("mute", mute));
}
int Channel::muteLocalVideoStream(bool mute) {
    return accept("IChannel::muteLocalVideoStream", sim::Args().set("mute", mute));
}

int Channel::muteRemoteAudioStream(UserId uid, bool mute) {
    return accept("IChannel::muteRemoteAudioStream",
                  sim::Args().set("uid", static_cast<std::int64_t>(uid)).set("mute", mute));
}

int Channel::muteRemoteVideoStream(UserId uid, bool mute) {
    return accept("IChannel::muteRemoteVideoStream",
                  sim::Args().set("uid", static_cast<std::int64_t>(uid)).set("mute", mute));
}

int Channel::muteAllRemoteAudioStreams(bool mute) {
    return accept("IChannel::muteAllRemoteAudioStreams", sim::Args().set("mute", mute));
}

int Channel::muteAllRemoteVideoStreams(bool mute) {
    return accept("IChannel::muteAllRemoteVideoStreams", sim::Args().set("mute", mute));
}

int Channel::setDefaultMuteAllRemoteAudioStreams(bool mute) {
    return accept("IChannel::setDefaultMuteAllRemoteAudioStreams", sim::Args().set("mute", mute));
}

int Channel::setDefaultMuteAllRemoteVideoStreams(bool mute) {
    return accept("IChannel::setDefaultMuteAllRemoteVideoStreams", sim::Args().set("mute", mute));
}

int Channel::setRemoteVideoStreamType(UserId uid, int streamType) {
    return accept("IChannel::setRemoteVideoStreamType",
                  sim::Args().set("uid", static_cast<std::int64_t>(uid)).set("streamType", streamType));
}

int Channel::startChannelMediaRelay(const ChannelMediaRelayConfiguration& configuration) {
    return relayIn(*core_, "IChannel::startChannelMediaRelay", room_, configuration, args());
}

int Channel::updateChannelMediaRelay(const ChannelMediaRelayConfiguration& configuration) {
    return relayIn(*core_, "IChannel::updateChannelMediaRelay", room_, configuration, args());
}

int Channel::stopChannelMediaRelay() {
    return stopRelayIn(*core_, "IChannel::stopChannelMediaRelay", room_, args());
}

int Channel::addPublishStreamUrl(const char* url, bool transcodingEnabled, int reserved) {
    auto logged = args().set("transcodingEnabled", transcodingEnabled).set("reserved", reserved);
    return pushIn(*core_, "IChannel::addPublishStreamUrl", room_, url, true, logged);
}

int Channel::removePublishStreamUrl(const char* url) {
    return pushIn(*core_, "IChannel::removePublishStreamUrl", room_, url, false, args());
}

int Channel::setLiveTranscoding(const LiveTranscoding* transcoding, const char* extraInfo) {
    return transcodeIn(*core_, "IChannel::setLiveTranscoding", transcoding,
                       args().set("extraInfo", orEmpty(extraInfo)));
}

}  // namespace kestova
