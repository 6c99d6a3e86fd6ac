/*
 * Each translator here turns one kind of simulation event into calls on the engine's handler, a
 * room's handler, a transcoder observer or a snapshot callback. registerEvents walks the kRows
 * table and subscribes the translators to the Core's engine, then adds the vendor kinds. The
 * subscriptions hold the Core by reference, so it must stay alive while events can arrive.
 * Callbacks receive raw pointers into the event or into locals of the translator, so those
 * pointers hold only until the callback returns.
 */
#include "events.h"

#include <vector>

#include "core.h"
#include "frames.h"

namespace bytertc::engine {

namespace {
constexpr double kSimulatedCpuUsage = 0.05;
constexpr int kJoinFirstTime = 0;
// Lies outside the 0 and 1 that a measured result gives, so a handler can tell "not measured" from
// "no voice".
constexpr int kVadNotMeasured = -1;
constexpr int kPublishedFps = 15;  // the rate at which a user's stream is announced
constexpr int kProbeUplink = 0;
constexpr int kProbeDownlink = 1;
constexpr int kProbeQuality = 1;  // excellent
constexpr int kProbeRttMs = 20;
// Reported when the rate set for a direction is zero or negative.
constexpr int kProbeDefaultKbps = 1000;

using Translate = void (*)(Core&, const sim::Event&);

// Drops the event without running the work when the room has no link. The link stays in scope
// until the handler has returned.
template <typename Work>
void toRoom(Core& core, const sim::Event& event, Work&& work) {
    if (auto link = core.roomLink(event.room)) link->handler.with(work);
}

// The link is looked up before anything is reported, so a room without one produces neither the
// connection state nor the room state.
void joined(Core& core, const sim::Event& event) {
    EventTexts texts(event);
    auto link = core.roomLink(event.room);
    if (!link) return;
    {
        // The call id is stored before the handlers run, so a handler that asks for it finds the
        // new one. The block ends the lock first, because a handler that calls back into something
        // needing this mutex would otherwise deadlock.
        std::lock_guard lock(link->mutex);
        link->callId = event.args.text("callId");
    }
    core.handler.with(
        [&](IRTCVideoEventHandler& h) { h.onConnectionStateChanged(kConnectionStateConnected); });
    // With elapsedMs 120 this gives {"elapsed":120,"join_type":0}.
    auto extra = "{\"elapsed\":" + std::to_string(event.args.integer("elapsedMs")) +
                 ",\"join_type\":" + std::to_string(kJoinFirstTime) + "}";
    link->handler.with([&](IRTCRoomEventHandler& h) {
        h.onRoomStateChanged(texts.room.c_str(), texts.user.c_str(), kRoomStateJoined, extra.c_str());
    });
}

void left(Core& core, const sim::Event& event) {
    toRoom(core, event, [](IRTCRoomEventHandler& h) { h.onLeaveRoom(RoomStats{}); });
}

void userJoined(Core& core, const sim::Event& event) {
    EventTexts t(event);
    // StreamInfo keeps only the address of this description, so it has to be a named local that
    // outlives the calls below.
    const VideoSolutionDescription published{
        .width = sim::kDefaultWidth, .height = sim::kDefaultHeight, .fps = kPublishedFps};
    toRoom(core, event, [&](IRTCRoomEventHandler& h) {
        // The order matters to a handler that tracks users: it learns of the user first, then of
        // the stream, then that audio and video are published.
        h.onUserJoined(UserInfo{.uid = t.user.c_str(), .extra_info = ""}, 0);
        h.onStreamAdd(StreamInfo{.user_id = t.user.c_str(),
                                 .has_video = true,
                                 .has_audio = true,
                                 .video_descriptions = &published,
                                 .video_description_count = 1});
        h.onUserPublishStreamAudio(t.room.c_str(), t.user.c_str(), true);
        h.onUserPublishStreamVideo(t.room.c_str(), t.user.c_str(), true);
    });
    // This runs outside toRoom, so the capture notices do not depend on a room link.
    core.handler.with([&](IRTCVideoEventHandler& h) {
        h.onUserStartAudioCapture(t.room.c_str(), t.user.c_str());
        h.onUserStartVideoCapture(t.room.c_str(), t.user.c_str());
    });
}

void userLeft(Core& core, const sim::Event& event) {
    EventTexts t(event);
    toRoom(core, event, [&](IRTCRoomEventHandler& h) { h.onUserLeave(t.user.c_str(), 0); });
}

void message(Core& core, const sim::Event& event) {
    EventTexts t(event);
    // The bytes carry their length and no terminator. Here the size goes before the data, while
    // onSEIMessageReceived takes the data first.
    toRoom(core, event, [&](IRTCRoomEventHandler& h) {
        h.onRoomBinaryMessageReceived(t.user.c_str(), static_cast<int>(event.bytes.size()),
                                      event.bytes.data());
    });
}

void sei(Core& core, const sim::Event& event) {
    EventTexts t(event);
    // The callback belongs to the engine's handler, so toRoom cannot serve and the link is checked
    // by hand.
    if (!core.roomLink(event.room)) return;
    RemoteStreamKey key{
        .room_id = t.room.c_str(), .user_id = t.user.c_str(), .stream_index = kStreamIndexMain};
    core.handler.with([&](IRTCVideoEventHandler& h) {
        h.onSEIMessageReceived(key, event.bytes.data(), static_cast<int>(event.bytes.size()));
    });
}

void stats(Core& core, const sim::Event& event) {
    // A named string, because the remote statistics keep only a pointer to its characters.
    const auto echo = std::to_string(sim::kEchoUser);
    RoomStats room{.duration = static_cast<unsigned>(event.args.unsignedInteger("durationSec")),
                   .tx_bytes = static_cast<unsigned>(event.args.unsignedInteger("txBytes")),
                   .rx_bytes = static_cast<unsigned>(event.args.unsignedInteger("rxBytes")),
                   .user_count = static_cast<unsigned>(event.args.unsignedInteger("users"))};
    // The room's totals come from the event, while the picture sizes are the simulation's default
    // constants whatever the event holds.
    toRoom(core, event, [&](IRTCRoomEventHandler& h) {
        h.onRoomStats(room);
        h.onLocalStreamStats(LocalStreamStats{.video_stats = {.encoded_frame_width = sim::kDefaultWidth,
                                                              .encoded_frame_height = sim::kDefaultHeight}});
        h.onRemoteStreamStats(
            RemoteStreamStats{.uid = echo.c_str(),
                              .video_stats = {.width = sim::kDefaultWidth, .height = sim::kDefaultHeight}});
    });
    core.handler.with([](IRTCVideoEventHandler& h) {
        h.onSysStats(SysStats{
            .cpu_cores = 1, .cpu_app_usage = kSimulatedCpuUsage, .cpu_total_usage = kSimulatedCpuUsage});
    });
}

void volumes(Core& core, const sim::Event& event) {
    // An interval of zero or less means volume reports are off. The room link is required too,
    // although the reports go to the engine's handler.
    if (core.propertiesIntervalMs <= 0 || !core.roomLink(event.room)) return;
    std::vector<std::string> users;
    std::vector<LocalAudioPropertiesInfo> local;
    std::vector<RemoteAudioPropertiesInfo> remote;
    int total = 0;
    for (const auto& volume : event.volumes) {
        // With detection on, level 0 gives 0 and level 37 gives 1; with it off the result is -1
        // for both.
        const int vad = core.propertiesVad ? static_cast<int>(volume.level > 0) : kVadNotMeasured;
        AudioPropertiesInfo info{.linear_volume = volume.level, .nonlinear_volume = volume.level, .vad = vad};
        // User 0 is the local user and stays out of the total. Levels of 50 for user 0, 30 for
        // user 7 and 20 for user 8 give one local entry, two remote entries and a total of 50.
        if (volume.user == 0) {
            local.push_back({.stream_index = kStreamIndexMain, .audio_properties_info = info});
            continue;
        }
        users.push_back(std::to_string(volume.user));
        remote.push_back({.audio_properties_info = info});
        total += volume.level;
    }
    // The keys are filled in only once users has stopped growing. A push_back may move the strings
    // to new storage, and a pointer taken earlier from a short string would then dangle.
    for (std::size_t i = 0; i < remote.size(); ++i)
        remote[i].stream_key = {.room_id = event.room.c_str(), .user_id = users[i].c_str()};
    core.handler.with([&](IRTCVideoEventHandler& h) {
        h.onLocalAudioPropertiesReport(local.data(), static_cast<int>(local.size()));
        h.onRemoteAudioPropertiesReport(remote.data(), static_cast<int>(remote.size()), total);
    });
}

// The link probe's results, one per direction probed; the network here is perfect.
void probe(Core& core, const sim::Event&) {
    // The members refer to the Core's atomics, so the loop reads the values current at that
    // moment, not copies made when the array was built.
    struct Direction {
        const std::atomic<bool>& on;
        const std::atomic<int>& kbps;
        int type;
    };
    const Direction directions[] = {{core.probeUplink, core.probeUplinkKbps, kProbeUplink},
                                    {core.probeDownlink, core.probeDownlinkKbps, kProbeDownlink}};
    for (const auto& direction : directions) {
        if (!direction.on) continue;
        // A set rate of 500 is reported as 500, a rate of 0 as 1000.
        const int kbps = direction.kbps > 0 ? direction.kbps.load() : kProbeDefaultKbps;
        core.handler.with([&](IRTCVideoEventHandler& h) {
            h.onNetworkDetectionResult(direction.type, kProbeQuality, kProbeRttMs, 0.0, kbps, 0);
        });
    }
}

void deviceChanged(Core& core, const sim::Event& event) {
    const auto kind = event.args.text("kind");
    const auto id = event.args.text("id");
    // Any state other than Added counts as removed. Likewise, a kind that is neither camera nor
    // microphone is reported below as a render device.
    const int state =
        event.args.text("state") == sim::state::Added ? kMediaDeviceStateAdded : kMediaDeviceStateRemoved;
    core.handler.with([&](IRTCVideoEventHandler& h) {
        if (kind == sim::deviceKindName(sim::DeviceKind::Camera))
            h.onVideoDeviceStateChanged(id.c_str(), kVideoDeviceTypeCaptureDevice, state, 0);
        else if (kind == sim::deviceKindName(sim::DeviceKind::Microphone))
            h.onAudioDeviceStateChanged(id.c_str(), kAudioDeviceTypeCaptureDevice, state, 0);
        else
            h.onAudioDeviceStateChanged(id.c_str(), kAudioDeviceTypeRenderDevice, state, 0);
    });
}

void pushState(Core& core, const sim::Event& event) {
    const auto url = event.args.text("url");
    std::string task;
    ITranscoderObserver* observer = nullptr;
    {
        // The lock covers only the search. The task id is copied out, so the observer can be
        // called without the mutex held. The loop does not stop at a match, so among pushes with
        // the same address the last one visited is used.
        std::lock_guard lock(core.mutex);
        for (const auto& [id, push] : core.pushes) {
            if (push.first == url) task = id, observer = push.second;
        }
    }
    if (!observer || core.released()) return;
    const bool started = event.args.text("state") == sim::state::Started;
    // The observer is a bare pointer called directly, so an exception it throws is stopped here
    // and cannot unwind into the event's sender.
    try {
        observer->onStreamMixingEvent(started ? kStreamMixingEventStartSuccess : kStreamMixingEventStop,
                                      task.c_str(), static_cast<int>(event.args.integer("code")), 0);
    } catch (...) {
    }
}

void relayState(Core& core, const sim::Event& event) {
    std::vector<std::string> rooms;
    std::string all = event.args.text("rooms");
    // For "r1,r2" the first pass takes positions 0 to 2 and moves start to 3; the second finds no
    // comma, so end becomes 5 and start 6, which ends the loop. A trailing comma adds no empty
    // room, and an empty text gives no rooms, so the handler gets a count of 0.
    for (std::size_t start = 0; start < all.size();) {
        auto end = std::min(all.find(',', start), all.size());
        rooms.push_back(all.substr(start, end - start));
        start = end + 1;
    }
    const auto state = event.args.text("state") == sim::state::Started ? kForwardStreamStateSuccess
                                                                       : kForwardStreamStateIdle;
    std::vector<ForwardStreamStateInfo> infos;
    // This is a separate pass over the finished list, since each entry points into a string of
    // rooms.
    for (const auto& room : rooms) infos.push_back({.room_id = room.c_str(), .state = state, .error = 0});
    toRoom(core, event, [&](IRTCRoomEventHandler& h) {
        h.onForwardStreamStateChanged(infos.data(), static_cast<int>(infos.size()));
    });
}

void snapshot(Core& core, const sim::Event& event) {
    auto pending = core.takeSnapshot();
    if (!pending || !pending->callback || !event.frame) return;
    // The picture lives on this stack frame, so a callback that wants to keep it must copy it
    // before returning.
    BgraFrame picture(event.frame);
    try {
        // An empty room marks a snapshot of the local picture; otherwise room and user name the
        // remote stream.
        if (pending->room.empty()) {
            pending->callback->onTakeLocalSnapshotResult(pending->taskId, &picture, 0);
        } else {
            RemoteStreamKey key{.room_id = pending->room.c_str(), .user_id = pending->user.c_str()};
            pending->callback->onTakeRemoteSnapshotResult(pending->taskId, key, &picture, 0);
        }
    } catch (...) {
    }
}

struct Row {
    std::string_view kind;
    Translate translate;
};

constexpr Row kRows[] = {
    {sim::kind::Joined, joined},         {sim::kind::Left, left},
    {sim::kind::UserJoined, userJoined}, {sim::kind::UserLeft, userLeft},
    {sim::kind::Message, message},       {sim::kind::Sei, sei},
    {sim::kind::Stats, stats},           {sim::kind::Volumes, volumes},
    {sim::kind::Second, probe},          {sim::kind::DeviceChanged, deviceChanged},
    {sim::kind::PushState, pushState},   {sim::kind::RelayState, relayState},
    {sim::kind::Snapshot, snapshot},
};
}  // namespace

void registerEvents(Core& core) {
    for (const auto& row : kRows) {
        // The function pointer is copied into the subscription, while the Core is captured by
        // reference.
        auto translate = row.translate;
        core.engine.on(row.kind, [&core, translate](const sim::Event& event) { translate(core, event); });
    }
    registerVendorEvents(core);
}

}  // namespace bytertc::engine
