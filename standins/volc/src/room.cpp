#include "room.h"

#include <charconv>
#include <vector>

namespace bytertc::engine {

namespace {
// Vendor user ids are texts; the rooms know decimal numbers.
std::optional<sim::UserId> userNumber(const char* text) {
    std::string_view digits(text ? text : "");
    sim::UserId value = 0;
    auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (digits.empty() || error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
    return value;
}

sim::Args streamArgs(sim::Args args, const char* user, MediaStreamType type) {
    return args.set("uid", textOf(user)).set("type", static_cast<int>(type));
}
}  // namespace

Room::Room(std::shared_ptr<Core> core, std::string id)
    : core_(std::move(core)), id_(std::move(id)), link_(std::make_shared<RoomLink>()) {
    core_->addRoom(id_, link_);
}

void Room::setRTCRoomEventHandler(IRTCRoomEventHandler* handler) {
    core_->engine.record("setRTCRoomEventHandler", roomArgs().set("handler", handler != nullptr));
    link_->handler.set(handler);
}

// The call log keeps the token last, so that tests can tell which token the room was joined with.
int Room::joinRoom(const char* token, const UserInfo& user_info, const RTCRoomConfig& config) {
    auto args = roomArgs()
                    .set("uid", textOf(user_info.uid))
                    .set("hasToken", !textOf(token).empty())
                    .set("profile", config.room_profile_type)
                    .set("publishAudio", config.is_auto_publish_audio)
                    .set("publishVideo", config.is_auto_publish_video)
                    .set("subscribeAudio", config.is_auto_subscribe_audio)
                    .set("subscribeVideo", config.is_auto_subscribe_video)
                    .set("token", textOf(token));
    return core_->call("joinRoom", args, [&] {
        auto user = userNumber(user_info.uid);
        if (!user || *user == 0) return kInvalidArgument;
        if (core_->engine.userIn(id_) != 0) return kAlreadyJoined;
        return core_->engine.join(id_, *user) ? 0 : kFailed;
    });
}

int Room::leaveRoom() {
    return core_->call("leaveRoom", roomArgs(), [&] { return core_->engine.leave(id_) ? 0 : kFailed; });
}

// Once it returns no callback of this room runs. What the room had queued before, its leave above
// all, still reaches its handler first, so that a leave followed at once by destroy is reported.
void Room::destroy() {
    core_->engine.record("destroy", roomArgs());
    if (!link_->handler.empty()) core_->engine.deliverQueuedEvents();
    core_->removeRoom(id_, link_);
    link_->handler.set(nullptr);
    if (!core_->released() && core_->engine.userIn(id_) != 0) core_->engine.leave(id_);
    delete this;
}

const char* Room::getCallId() {
    core_->engine.record("getCallId", roomArgs());
    std::lock_guard lock(link_->mutex);
    if (link_->callId.empty()) return nullptr;
    callId_ = link_->callId;
    return callId_.c_str();
}

int Room::flag(const char* call, const char* name, bool value) {
    return core_->accept(call, roomArgs().set(name, value));
}

int Room::setUserVisibility(bool enable) { return flag("setUserVisibility", "enable", enable); }
int Room::publishStreamAudio(bool publish) { return flag("publishStreamAudio", "publish", publish); }
int Room::publishStreamVideo(bool publish) { return flag("publishStreamVideo", "publish", publish); }
int Room::publishScreenAudio(bool publish) { return flag("publishScreenAudio", "publish", publish); }
int Room::publishScreenVideo(bool publish) { return flag("publishScreenVideo", "publish", publish); }

int Room::subscribeStream(const char* user_id, MediaStreamType type) {
    return core_->accept("subscribeStream", streamArgs(roomArgs(), user_id, type));
}
int Room::unsubscribeStream(const char* user_id, MediaStreamType type) {
    return core_->accept("unsubscribeStream", streamArgs(roomArgs(), user_id, type));
}
int Room::pauseAllSubscribedStream(PausedMediaType media) {
    return core_->accept("pauseAllSubscribedStream", roomArgs().set("type", static_cast<int>(media)));
}
int Room::resumeAllSubscribedStream(PausedMediaType media) {
    return core_->accept("resumeAllSubscribedStream", roomArgs().set("type", static_cast<int>(media)));
}

int Room::setRemoteVideoConfig(const char* user_id, const RemoteVideoConfig& config) {
    return core_->accept("setRemoteVideoConfig", roomArgs()
                                                     .set("uid", textOf(user_id))
                                                     .set("width", config.resolution_width)
                                                     .set("height", config.resolution_height)
                                                     .set("fps", config.framerate));
}

std::int64_t Room::sendRoomBinaryMessage(int size, const std::uint8_t* message) {
    if (auto forced = core_->engine.record("sendRoomBinaryMessage", roomArgs().set("size", size)))
        return *forced;
    if (core_->released()) return kDestroyed;
    if (!message || size <= 0) return kInvalidArgument;
    std::vector<std::uint8_t> bytes(message, message + size);
    return core_->engine.sendMessage(id_, bytes) ? nextMessage_++ : kFailed;
}

int Room::forward(const char* call, const ForwardStreamConfiguration& configuration) {
    std::vector<std::string> targets;
    bool everyTokenGiven = true;  // a destination room admits the relay with its own join token only
    for (int i = 0; configuration.forward_stream_dests && i < configuration.dest_count; ++i) {
        targets.push_back(textOf(configuration.forward_stream_dests[i].room_id));
        everyTokenGiven = everyTokenGiven && !textOf(configuration.forward_stream_dests[i].token).empty();
    }
    std::string listed;
    for (const auto& target : targets) listed += (listed.empty() ? "" : ",") + target;
    return core_->call(call, roomArgs().set("targets", listed), [&] {
        if (targets.empty() || !everyTokenGiven) return kInvalidArgument;
        return core_->engine.startRelay(id_, targets) ? 0 : kFailed;
    });
}

int Room::startForwardStreamToRooms(const ForwardStreamConfiguration& configuration) {
    return forward("startForwardStreamToRooms", configuration);
}
int Room::updateForwardStreamToRooms(const ForwardStreamConfiguration& configuration) {
    return forward("updateForwardStreamToRooms", configuration);
}
int Room::stopForwardStreamToRooms() {
    return core_->call("stopForwardStreamToRooms", roomArgs(),
                       [&] { return core_->engine.stopRelay(id_) ? 0 : kFailed; });
}

}  // namespace bytertc::engine
