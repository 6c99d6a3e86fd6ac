/*
 * Passes one channel's first frames, media states, buffering, messages and publish and subscribe
 * changes to the application, and records part of them as telemetry. Each vendor event opens an
 * EventScope and drops the call if the channel is null. Audio and video variants of buffering,
 * publish and subscribe meet in one shared method each, told apart by a media type. Handlers are
 * reached through deliver, under the channel's handler mutex, while reporter and engine calls run
 * outside it. A handler may release the vendor channel, so whatever is needed from that channel is
 * read before the handler runs.
 */
#include "adapters/shared/channel_messages.h"
#include "adapters/shared/stream_state_delivery.h"
#include "adapters/shared/subscribe_states.h"
#include "adapters/shared/text.h"
#include "adapters/ttt/ttt_channel_event_handler.h"
#include "adapters/ttt/ttt_channel_manager.h"
#include "adapters/ttt/ttt_engine.h"
#include "common/log.h"
#include "diagnostics/system/system_info.h"
#include "diagnostics/telemetry/log_reporter.h"

namespace rtc {

namespace {

using corvane::adapters::MediaType;
using corvane::adapters::StallMedia;
using corvane::adapters::StreamChange;

// The one buffering state that counts as a start; onBuffering reports any other value as not
// started.
constexpr int kBufferingStarted = 0;
// The remote video state at which the engine is told of a first decoded frame.
constexpr int kRemoteVideoDecoding = 1;

using corvane::adapters::orEmpty;

// Cuts a user id to the 32 bits the application knows: 4294967301 (2^32 + 5) becomes 5. This
// helper and the two below also exist in ttt_channel_event_handler.cpp; the unnamed namespaces
// keep the definitions from clashing at link time.
unsigned low32(TTTRtc::UserId uid) { return static_cast<unsigned>(static_cast<std::uint64_t>(uid)); }

std::uintptr_t address(const void* pointer) { return reinterpret_cast<std::uintptr_t>(pointer); }

std::string callIdOf(TTTRtc::IChannel& channel) { return orEmpty(channel.getCallId()); }

// The start record of a remote stream's first frame: the delay goes to the field of its medium.
logReport::StartPlayInfo firstFramePlay(MediaType type, TTTRtc::UserId uid, const std::string& room,
                                        int elapsed) {
    // Built only as input for the two delay helpers, which choose by its type; the old and new
    // state are left unset because a first frame has none.
    const StreamChange frame{.type = type, .roomId = room, .elapsed = elapsed};
    return {.code = 0,
            .msg = "StartPlay_Success",
            .type = static_cast<std::uint32_t>(type),
            .senderId = static_cast<std::uint64_t>(uid),
            .roomStr = room,
            .audioDelay = corvane::adapters::audioDelayOf(frame),
            .videoDelay = corvane::adapters::videoDelayOf(frame)};
}

}  // namespace

// Unlike its audio counterpart, this does not call the engine. For video the engine hears from
// onRemoteVideoStateChanged instead.
void TTTChannelInternalEvent::onFirstRemoteVideoFrame(TTTRtc::IChannel* channel, TTTRtc::UserId uid,
                                                      int width, int height, int elapsed) {
    const EventScope scope(m_events);
    const char* id = idOf(channel);
    if (id == nullptr) {
        return;
    }
    LOG_INFO << "channelId: " << id << ", uid=" << uid << "; m_callback:" << address(m_callBack);
    deliver([&](IRTCChannelEventHandler& h) {
        h.onFirstRemoteVideoFrame(id, low32(uid), width, height, elapsed);
    });
    // Uses m_channelId and the full user id, neither of which needs the vendor channel, so it can
    // follow a handler that released it.
    reporter().startPlay(firstFramePlay(MediaType::Video, uid, m_channelId, elapsed));
}

void TTTChannelInternalEvent::onFirstRemoteAudioFrame(TTTRtc::IChannel* channel, TTTRtc::UserId uid,
                                                      int elapsed) {
    const EventScope scope(m_events);
    const char* id = idOf(channel);
    if (id == nullptr) {
        return;
    }
    LOG_INFO << "channelId: " << id << ", uid=" << uid << "; m_callback:" << address(m_callBack);
    deliver([&](IRTCChannelEventHandler& h) { h.onFirstRemoteAudioFrame(id, low32(uid), elapsed); });
    reporter().startPlay(firstFramePlay(MediaType::Audio, uid, m_channelId, elapsed));
    // The engine gets the shortened id, the same one the handler was given, and is called even
    // when no handler is attached.
    withEngine([&](TTTEngine& engine) { engine.onFirstRemoteAudioFrame(m_channelId, low32(uid), elapsed); });
}

// Only forwards: no telemetry record and no engine call. State and reason are cast to the public
// enums without a check, so an unknown vendor number reaches the handler as it is.
void TTTChannelInternalEvent::onRemoteAudioStateChanged(TTTRtc::IChannel* channel, TTTRtc::UserId uid,
                                                        int state, int reason, int elapsed) {
    const EventScope scope(m_events);
    const char* id = idOf(channel);
    if (id == nullptr) {
        return;
    }
    LOG_INFO << "channelId: " << id << ", uid=" << uid << ", state=" << state << ", reason=" << reason
             << ", elapsed=" << elapsed << "; m_callback:" << address(m_callBack);
    deliver([&](IRTCChannelEventHandler& h) {
        h.onRemoteAudioStateChanged(id, low32(uid), static_cast<REMOTE_AUDIO_STATE>(state),
                                    static_cast<REMOTE_AUDIO_STATE_REASON>(reason), elapsed);
    });
}

// Serves two receivers. The handler gets the state and reason as they come, then the engine gets
// up to two calls derived from them.
void TTTChannelInternalEvent::onRemoteVideoStateChanged(TTTRtc::IChannel* channel, TTTRtc::UserId uid,
                                                        int state, int reason, int elapsed) {
    const EventScope scope(m_events);
    const char* id = idOf(channel);
    if (id == nullptr) {
        return;
    }
    LOG_INFO << "channelId: " << id << ", uid=" << uid << ", state=" << state << ", reason=" << reason
             << ", elapsed=" << elapsed << "; m_callback:" << address(m_callBack);
    deliver([&](IRTCChannelEventHandler& h) {
        h.onRemoteVideoStateChanged(id, low32(uid), static_cast<RTC_REMOTE_VIDEO_STATE>(state),
                                    static_cast<RTC_REMOTE_VIDEO_STATE_REASON>(reason), elapsed);
    });
    // The two tests are independent, so one event can trigger both calls: state 1 with the unmuted
    // reason reports a decoded frame and then calls the hook with false.
    withEngine([&](TTTEngine& engine) {
        if (state == kRemoteVideoDecoding) {
            // The id is shortened before it is widened again, so the upper half is zero and the
            // engine sees the same user as in its 32-bit calls.
            engine.onFirstRemoteVideoDecoded(m_channelId, static_cast<std::uint64_t>(low32(uid)));
        }
        // The hook is told whether the sender stopped sending.
        if (reason == REMOTE_VIDEO_REASON_REMOTE_MUTED || reason == REMOTE_VIDEO_REASON_REMOTE_UNMUTED) {
            // True for the muted reason, false for the unmuted one; other reasons do not reach the
            // hook.
            engine.remoteVideoHook(low32(uid), reason == REMOTE_VIDEO_REASON_REMOTE_MUTED);
        }
    });
}

// The vendor's reason is dropped: it is neither logged nor delivered. Stream types are cast to the
// public enum without a check.
void TTTChannelInternalEvent::onRemoteStreamSubscribeAdvice(TTTRtc::IChannel* channel, int /*reason*/,
                                                            TTTRtc::UserId uid, int currentStreamType,
                                                            int suitableStreamType) {
    const EventScope scope(m_events);
    const char* id = idOf(channel);
    if (id == nullptr) {
        return;
    }
    LOG_INFO << "channelId:" << id << ",uid:" << uid << ", currentStreamType:" << currentStreamType
             << ", suitableStreamType:" << suitableStreamType << "; m_callback:" << address(m_callBack);
    deliver([&](IRTCChannelEventHandler& h) {
        h.onRemoteStreamSubscribeAdvice(id, low32(uid),
                                        static_cast<REMOTE_VIDEO_STREAM_TYPE>(currentStreamType),
                                        static_cast<REMOTE_VIDEO_STREAM_TYPE>(suitableStreamType));
    });
}

// Common end of the audio and video buffering events. callId comes in as a parameter because the
// handler called first may release the vendor channel, after which it could no longer be asked for
// its id. site defaults to the calling event, so the report's log line points there and not here.
void TTTChannelInternalEvent::onBuffering(const std::string& id, StallMedia media, TTTRtc::UserId uid,
                                          int state, std::int64_t timestampMs, const std::string& callId,
                                          corvane::log::Site site) {
    deliver([&](IRTCChannelEventHandler& h) {
        corvane::adapters::deliverBufferingState(h, media, low32(uid), state, timestampMs);
    });
    // Two users appear in this record: senderId is the remote one whose stream is buffering, with
    // its full id, and uid is the one setChannelInfo was given for this channel.
    const logReport::RemoteJamInfo identity{.roomStr = id,
                                            .senderId = static_cast<std::uint64_t>(uid),
                                            .uid = m_uid,
                                            .sessionId = callId,
                                            .timestampMs = static_cast<std::uint64_t>(timestampMs)};
    // State 0 is passed as true, a start, and any other state as false. The remote user goes in by
    // the shortened id here, next to the full one in identity. The time is the vendor's timestamp;
    // no clock is read.
    m_bufferingStarts.report(reporter(), media, state == kBufferingStarted, low32(uid), timestampMs, identity,
                             site);
}

void TTTChannelInternalEvent::onVideoBufferingStateChanged(TTTRtc::IChannel* channel, TTTRtc::UserId uid,
                                                           int state, std::int64_t timestampMs) {
    const EventScope scope(m_events);
    if (idOf(channel) != nullptr) {
        // The call id is read while the arguments are built, so before onBuffering reaches the
        // handler. Reading it from channel is allowed because idOf returns null for a null
        // channel.
        onBuffering(m_channelId, StallMedia::Video, uid, state, timestampMs, callIdOf(*channel));
    }
}

// Differs from the video event only in the media type, which keeps the two kinds of buffering
// apart in the delivery and in the report.
void TTTChannelInternalEvent::onAudioBufferingStateChanged(TTTRtc::IChannel* channel, TTTRtc::UserId uid,
                                                           int state, std::int64_t timestampMs) {
    const EventScope scope(m_events);
    if (idOf(channel) != nullptr) {
        onBuffering(m_channelId, StallMedia::Audio, uid, state, timestampMs, callIdOf(*channel));
    }
}

// Hands the raw bytes to routeChannelMessage, which picks among the three callbacks below: the SEI
// receiver, a plain stream message or an RTC message.
void TTTChannelInternalEvent::onStreamMessage(TTTRtc::IChannel* channel, TTTRtc::UserId uid, int streamId,
                                              const char* data, std::size_t length) {
    const EventScope scope(m_events);
    // Checks the channel itself instead of calling idOf, since the data needs checking too. Past
    // this point there is at least one byte to route.
    if (channel == nullptr || data == nullptr || length == 0) {
        LOG_INFO << "channel is null, uid:" << uid << "; streamId:" << streamId;
        return;
    }
    // Taken here, outside the lambdas, so that the log line written from within the RTC branch is
    // attributed to this event.
    const corvane::log::Site site = LOG_SITE();
    // The lambdas capture locals by reference, so they may run only during this call and must not
    // be kept for later.
    corvane::adapters::routeChannelMessage(
        data, length,
        {.seiTimestamp =
             [&] {
                 // Does not use deliver, because the receiver needs no application handler:
                 // timestamps get through even if the channel has none. The lock stays held while
                 // the receiver runs, so detaching from another thread waits for it, and a release
                 // from inside it needs a mutex that its own thread can lock again.
                 std::lock_guard lock(m_owner.m_handlerMutex);
                 // A copy: the receiver's handler may release the channel, which detaches this sink
                 // and so replaces the callback while it runs.
                 const StreamMessageCallback receiver = m_streamMessageCallback;
                 // Empty once the sink is detached; calling an empty std::function would throw.
                 if (receiver) {
                     receiver(channel, uid, streamId, data, length);
                 }
             },
         .streamMessage =
             [&](const message::StreamPayload& payload) {
                 // The handler gets a pointer into the payload and the payload's own length, not
                 // the length of the raw message. It is given no channel id.
                 deliver([&](IRTCChannelEventHandler& h) {
                     h.onStreamMessage(low32(uid), payload.bytes.data(),
                                       static_cast<unsigned>(payload.length));
                 });
             },
         .rtcMessage =
             [&](const message::RtcPayload& payload, int announcedLength) {
                 // Logging inside deliver means that a message is logged only if a handler is
                 // there to take it. announcedLength goes to the log alone.
                 deliver([&](IRTCChannelEventHandler& h) {
                     corvane::adapters::logChannelRtcMessage("TTTChannel", m_channelId,
                                                             static_cast<unsigned long long>(uid), payload,
                                                             announcedLength, site);
                     h.onRTCMessage(m_channelId.c_str(), low32(uid), payload.bytes.data(), payload.timeMs);
                 });
             }});
}

// Common end of the audio and video publish events. Here the record and the log line come before
// the handler, the reverse of onBuffering. No call id is taken, so the vendor channel is not read
// at all.
void TTTChannelInternalEvent::onPublishChange(const StreamChange& change, corvane::log::Site site) {
    corvane::adapters::reportPublishChange(reporter(), change, "", "");
    LOG_AT(site, corvane::log::Level::Info)
        << "channelId=" << change.roomId << ", oldState=" << change.oldState
        << ", newState=" << change.newState << ", elapseSinceLastState=" << change.elapsed
        << "; m_callback:" << address(m_callBack);
    deliver([&](IRTCChannelEventHandler& h) {
        corvane::adapters::deliverPublishState(h, change.type, change.roomId.c_str(), change.oldState,
                                               change.newState, change.elapsed);
    });
}

void TTTChannelInternalEvent::onAudioPublishStateChange(TTTRtc::IChannel* channel, int oldState, int newState,
                                                        int elapsed) {
    const EventScope scope(m_events);
    if (idOf(channel) != nullptr) {
        // site is left to its default, which is evaluated at this call, so the log line names this
        // event. A wrapper put in between would have to pass the site on.
        onPublishChange({.type = MediaType::Audio,
                         .roomId = m_channelId,
                         .oldState = oldState,
                         .newState = newState,
                         .elapsed = elapsed});
    }
}

// Same path as audio; the type decides which of the handler's publish events deliverPublishState
// is asked for.
void TTTChannelInternalEvent::onVideoPublishStateChange(TTTRtc::IChannel* channel, int oldState, int newState,
                                                        int elapsed) {
    const EventScope scope(m_events);
    if (idOf(channel) != nullptr) {
        onPublishChange({.type = MediaType::Video,
                         .roomId = m_channelId,
                         .oldState = oldState,
                         .newState = newState,
                         .elapsed = elapsed});
    }
}

// Common end of the audio and video subscribe events, in the same order as onPublishChange:
// record, log, handler. uid travels beside the change because a publish change, which uses the
// same struct, has no remote user.
void TTTChannelInternalEvent::onSubscribeChange(const StreamChange& change, TTTRtc::UserId uid,
                                                corvane::log::Site site) {
    // The record takes the full user id, while the handler below gets the shortened one. Two users
    // whose ids differ only in the upper half stay distinct in telemetry but look alike to the
    // application.
    corvane::adapters::recordSubscribeChange(reporter(), change, static_cast<std::uint64_t>(uid));
    LOG_AT(site, corvane::log::Level::Info)
        << "channelId=" << change.roomId << ", uid=" << uid << ", oldState=" << change.oldState
        << ", newState=" << change.newState << ", elapseSinceLastState=" << change.elapsed
        << "; m_callback:" << address(m_callBack);
    deliver([&](IRTCChannelEventHandler& h) {
        corvane::adapters::deliverSubscribeState(h, change.type, change.roomId.c_str(), low32(uid),
                                                 change.oldState, change.newState, change.elapsed);
    });
}

void TTTChannelInternalEvent::onAudioSubscribeStateChange(TTTRtc::IChannel* channel, TTTRtc::UserId uid,
                                                          int oldState, int newState, int elapsed) {
    const EventScope scope(m_events);
    // Used only as the null test. The room id comes from m_channelId, which holds the same text.
    if (idOf(channel) != nullptr) {
        onSubscribeChange({.type = MediaType::Audio,
                           .roomId = m_channelId,
                           .oldState = oldState,
                           .newState = newState,
                           .elapsed = elapsed},
                          uid);
    }
}

// The states are passed on as plain vendor numbers, as in the audio event; nothing here maps or
// checks them.
void TTTChannelInternalEvent::onVideoSubscribeStateChange(TTTRtc::IChannel* channel, TTTRtc::UserId uid,
                                                          int oldState, int newState, int elapsed) {
    const EventScope scope(m_events);
    if (idOf(channel) != nullptr) {
        onSubscribeChange({.type = MediaType::Video,
                           .roomId = m_channelId,
                           .oldState = oldState,
                           .newState = newState,
                           .elapsed = elapsed},
                          uid);
    }
}

}  // namespace rtc
