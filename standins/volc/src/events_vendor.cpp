// Every vendor callback as an event kind of its own name. Fields: "code", "state", "reason",
// "error", "type", "id", "index", "width", "height", "rotation", "volume", "muted", "quality",
// "warning", "extra", "elapsed", "publish", "video", "audio"; the event's room and user, or "uid"
// for a user id that is not a number. Bytes carry messages. The encoded-frame observer's callback is
// an event kind too.

#include <string>

#include "core.h"
#include "events.h"

namespace bytertc::engine {

namespace {
using Translate = void (*)(Core&, const sim::Event&);

// A field the event lacks reads as the fallback, so a test needs to give only the fields it cares
// about.
int field(const sim::Event& e, std::string_view name, int fallback = 0) {
    return static_cast<int>(e.args.integer(name, fallback));
}

// The number is cast without a range check; an event with no "index" gives the enumerator whose
// value is 0.
StreamIndex index(const sim::Event& e) { return static_cast<StreamIndex>(field(e, "index")); }

// Missing fields leave a size or rotation of 0.
VideoFrameInfo info(const sim::Event& e) {
    return {.width = field(e, "width"), .height = field(e, "height"), .rotation = field(e, "rotation")};
}

// Calls the engine's handler with the event's texts and stream key.
template <typename Work>
void engineCall(Core& core, const sim::Event& e, Work&& work) {
    // Texts, id and key are locals because the callbacks take bare pointers into them. No room
    // link is looked up, so an engine event is passed on even for a room that has none; roomCall
    // differs in this.
    EventTexts t(e);
    const auto id = e.args.text("id");
    RemoteStreamKey key{.room_id = t.room.c_str(), .user_id = t.user.c_str(), .stream_index = index(e)};
    core.handler.with([&](IRTCVideoEventHandler& h) { work(h, t, key, id.c_str()); });
}

// Without a link for the event's room nothing is called. The handler is the room's own, so the
// work gets the texts but no stream key or device id.
template <typename Work>
void roomCall(Core& core, const sim::Event& e, Work&& work) {
    EventTexts t(e);
    if (auto link = core.roomLink(e.room)) link->handler.with([&](IRTCRoomEventHandler& h) { work(h, t); });
}

using T = const EventTexts&;
using K = const RemoteStreamKey&;
using H = IRTCVideoEventHandler&;
using R = IRTCRoomEventHandler&;

// Builds one table row: the kind is the callback's name turned into text, and the body runs with
// h, t, k, id and e in scope, so those names must stay as they are. Raising "onWarning" with code
// 7 ends in h.onWarning(7). The outer lambda captures nothing, which is what lets it convert to
// the plain function pointer in Row. The void casts silence warnings in rows that leave some
// arguments unused. Commas in a body must sit inside parentheses, since braces alone would not
// keep the preprocessor from splitting the argument.
#define ENGINE_EVENT(name, body)                                  \
    {                                                             \
        #name, [](Core& c, const sim::Event& e) {                 \
            engineCall(c, e, [&](H h, T t, K k, const char* id) { \
                (void)t, (void)k, (void)id;                       \
                body;                                             \
            });                                                   \
        }                                                         \
    }
// The same construction for a room's handler, where the body sees only h, t and e.
#define ROOM_EVENT(name, body)                    \
    {                                             \
        #name, [](Core& c, const sim::Event& e) { \
            roomCall(c, e, [&](R h, T t) {        \
                (void)t;                          \
                body;                             \
            });                                   \
        }                                         \
    }

// Shares its name with the row type in events.cpp; both are in unnamed namespaces, so the two
// types stay separate.
struct Row {
    std::string_view kind;
    Translate translate;
};

// An encoded picture of the local stream, for the encoded-frame observer: "codec", "type" (the
// picture type), "width", "height", "index", and the bytes as its data.
void encodedFrame(Core& core, const sim::Event& e) {
    // The timestamp is read directly and not through field(), whose cast to int could not hold
    // more than 2,147,483,647 microseconds, about 35.8 minutes. The data pointer refers to the
    // event's own bytes, so it is good only during the observer's call.
    EncodedVideoFrameInfo frame{.codec_type = static_cast<VideoCodecType>(field(e, "codec")),
                                .picture_type = static_cast<VideoPictureType>(field(e, "type")),
                                .width = field(e, "width"),
                                .height = field(e, "height"),
                                .timestamp_us = e.args.integer("timestampUs"),
                                .data = e.bytes.data(),
                                .size = static_cast<int>(e.bytes.size())};
    // Encoded frames go to their own observer and not to the engine's handler, which is why this
    // row is written out by hand and not made by a macro.
    core.encodedObserver.with([&](ILocalEncodedVideoFrameObserver& observer) {
        observer.onLocalEncodedVideoFrame(index(e), frame);
    });
}

// The kind must match the raised text exactly, and the name inside each body is written separately
// from it, so a new row needs both spelled right. Some arguments do not come from fields:
// onNetworkDetectionResult passes zeros after the quality, and onNetworkQuality uses one "quality"
// for both directions and reports no remote users. A missing "extra" becomes "{}", so a handler
// that parses it still gets valid JSON.
const Row kRows[] = {
    {"onLocalEncodedVideoFrame", encodedFrame},
    ENGINE_EVENT(onWarning, h.onWarning(field(e, "code"))),
    ENGINE_EVENT(onError, h.onError(field(e, "code"))),
    ENGINE_EVENT(onAudioDeviceStateChanged,
                 h.onAudioDeviceStateChanged(id, field(e, "type"), field(e, "state"), field(e, "error"))),
    ENGINE_EVENT(onVideoDeviceStateChanged,
                 h.onVideoDeviceStateChanged(id, field(e, "type"), field(e, "state"), field(e, "error"))),
    ENGINE_EVENT(onMediaDeviceWarning, h.onMediaDeviceWarning(id, field(e, "type"), field(e, "warning"))),
    ENGINE_EVENT(onAudioDeviceVolumeChanged,
                 h.onAudioDeviceVolumeChanged(field(e, "type"), field(e, "volume"), e.args.flag("muted"))),
    ENGINE_EVENT(onFirstLocalAudioFrame, h.onFirstLocalAudioFrame(index(e))),
    ENGINE_EVENT(onFirstLocalVideoFrameCaptured, h.onFirstLocalVideoFrameCaptured(index(e), info(e))),
    ENGINE_EVENT(onLocalAudioStateChanged, h.onLocalAudioStateChanged(field(e, "state"), field(e, "error"))),
    ENGINE_EVENT(onLocalVideoStateChanged,
                 h.onLocalVideoStateChanged(index(e), field(e, "state"), field(e, "error"))),
    ENGINE_EVENT(onLocalVideoSizeChanged, h.onLocalVideoSizeChanged(index(e), info(e))),
    ENGINE_EVENT(onFirstRemoteAudioFrame, h.onFirstRemoteAudioFrame(k)),
    ENGINE_EVENT(onFirstRemoteVideoFrameDecoded, h.onFirstRemoteVideoFrameDecoded(k, info(e))),
    ENGINE_EVENT(onRemoteVideoSizeChanged, h.onRemoteVideoSizeChanged(k, info(e))),
    ENGINE_EVENT(onRemoteAudioStateChanged,
                 h.onRemoteAudioStateChanged(k, field(e, "state"), field(e, "reason"))),
    ENGINE_EVENT(onRemoteVideoStateChanged,
                 h.onRemoteVideoStateChanged(k, field(e, "state"), field(e, "reason"))),
    ENGINE_EVENT(onUserStartVideoCapture, h.onUserStartVideoCapture(t.room.c_str(), t.user.c_str())),
    ENGINE_EVENT(onUserStopVideoCapture, h.onUserStopVideoCapture(t.room.c_str(), t.user.c_str())),
    ENGINE_EVENT(onUserStartAudioCapture, h.onUserStartAudioCapture(t.room.c_str(), t.user.c_str())),
    ENGINE_EVENT(onUserStopAudioCapture, h.onUserStopAudioCapture(t.room.c_str(), t.user.c_str())),
    ENGINE_EVENT(onActiveSpeaker, h.onActiveSpeaker(t.room.c_str(), t.user.c_str())),
    ENGINE_EVENT(onConnectionStateChanged,
                 h.onConnectionStateChanged(static_cast<ConnectionState>(field(e, "state")))),
    ENGINE_EVENT(onNetworkDetectionResult,
                 h.onNetworkDetectionResult(field(e, "type"), field(e, "quality"), 0, 0, 0, 0)),
    ENGINE_EVENT(onSEIMessageReceived,
                 h.onSEIMessageReceived(k, e.bytes.data(), static_cast<int>(e.bytes.size()))),
    ENGINE_EVENT(onSysStats, h.onSysStats(SysStats{.cpu_app_usage = e.args.real("cpuApp"),
                                                   .cpu_total_usage = e.args.real("cpuTotal")})),
    ROOM_EVENT(onRoomStateChanged, h.onRoomStateChanged(t.room.c_str(), t.user.c_str(), field(e, "state"),
                                                        e.args.text("extra", "{}").c_str())),
    ROOM_EVENT(onLeaveRoom, h.onLeaveRoom(RoomStats{})),
    ROOM_EVENT(onUserJoined,
               h.onUserJoined(UserInfo{.uid = t.user.c_str(), .extra_info = ""}, field(e, "elapsed"))),
    ROOM_EVENT(onUserLeave, h.onUserLeave(t.user.c_str(), field(e, "reason"))),
    ROOM_EVENT(onStreamAdd, h.onStreamAdd(StreamInfo{.user_id = t.user.c_str(),
                                                     .has_video = e.args.flag("video"),
                                                     .has_audio = e.args.flag("audio")})),
    ROOM_EVENT(onUserPublishStreamAudio,
               h.onUserPublishStreamAudio(t.room.c_str(), t.user.c_str(), e.args.flag("publish"))),
    ROOM_EVENT(onUserPublishStreamVideo,
               h.onUserPublishStreamVideo(t.room.c_str(), t.user.c_str(), e.args.flag("publish"))),
    ROOM_EVENT(
        onAudioPublishStateChanged,
        h.onAudioPublishStateChanged(t.room.c_str(), t.user.c_str(), field(e, "state"), field(e, "reason"))),
    ROOM_EVENT(
        onVideoPublishStateChanged,
        h.onVideoPublishStateChanged(t.room.c_str(), t.user.c_str(), field(e, "state"), field(e, "reason"))),
    ROOM_EVENT(onAudioSubscribeStateChanged,
               h.onAudioSubscribeStateChanged(t.room.c_str(), t.user.c_str(), field(e, "state"),
                                              field(e, "reason"))),
    ROOM_EVENT(onVideoSubscribeStateChanged,
               h.onVideoSubscribeStateChanged(t.room.c_str(), t.user.c_str(), field(e, "state"),
                                              field(e, "reason"))),
    ROOM_EVENT(onTokenWillExpire, h.onTokenWillExpire()),
    ROOM_EVENT(onNetworkQuality, h.onNetworkQuality(NetworkQualityStats{.uid = t.user.c_str(),
                                                                        .tx_quality = field(e, "quality"),
                                                                        .rx_quality = field(e, "quality")},
                                                    nullptr, 0)),
    ROOM_EVENT(
        onRoomBinaryMessageReceived,
        h.onRoomBinaryMessageReceived(t.user.c_str(), static_cast<int>(e.bytes.size()), e.bytes.data())),
};

#undef ENGINE_EVENT
#undef ROOM_EVENT
}  // namespace

// The four names must equal kinds in kRows, or an event raised under the returned name would find
// no translator in this table. For a remote user's video the result is
// "onFirstRemoteVideoFrameDecoded". The views point at string literals, so they stay valid for the
// whole run.
std::string_view firstFrameKind(bool local, bool video) {
    if (local) return video ? "onFirstLocalVideoFrameCaptured" : "onFirstLocalAudioFrame";
    return video ? "onFirstRemoteVideoFrameDecoded" : "onFirstRemoteAudioFrame";
}

// Each subscription keeps its own copy of the function pointer but only a reference to the Core,
// which must therefore outlive it. Calling this twice for one Core would subscribe each row a
// second time.
void registerVendorEvents(Core& core) {
    for (const auto& row : kRows) {
        auto translate = row.translate;
        core.engine.on(row.kind, [&core, translate](const sim::Event& event) { translate(core, event); });
    }
}

}  // namespace bytertc::engine
