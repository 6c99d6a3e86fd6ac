/*
 * Handles one channel's statistics, remote media states, publish and subscribe changes and video
 * sizes, feeding the application's handler, the adapter's engine and the telemetry reporter. Each
 * vendor event opens an EventScope and stops if idOf gives no id. Where an event goes to both the
 * handler and the reporter, the handler comes first. Audio and video publish events meet in
 * onPublishChange, subscribe events in onSubscribeChange. The events share the muted flag of
 * remote video: onRemoteVideoStateChanged sets it and onRemoteVideoStats reads it.
 */
#include "adapters/agora/agora_channel_event_handler.h"
#include "adapters/agora/agora_channel_state.h"
#include "adapters/agora/agora_event_stats.h"
#include "adapters/agora/agora_rtc_engine.h"
#include "adapters/shared/stream_state_delivery.h"
#include "adapters/shared/subscribe_states.h"
#include "common/log.h"
#include "diagnostics/telemetry/log_reporter.h"

namespace rtc {

namespace {

using corvane::adapters::MediaType;
using corvane::adapters::StreamChange;

// A first frame needs this state together with kReasonStarted; the two mute reasons below count in
// any state.
constexpr int kRemoteStateDecoding = 2;
constexpr int kReasonStarted = 0;
constexpr int kReasonMuted = 5;
constexpr int kReasonUnmuted = 6;
// The channel reports a first frame before its size is known.
constexpr int kFirstFrameWidth = 640;
constexpr int kFirstFrameHeight = 360;

}  // namespace

void AgoraChannelInternalEvent::onRtcStats(agora::rtc::IChannel* channel, const agora::rtc::RtcStats& stats) {
    const EventScope scope(m_events);
    const char* id = idOf(channel);
    if (id == nullptr) {
        return;
    }
    // Converted before deliver, so the handler's mutex is not held for the conversion. These
    // figures go to the handler only.
    const RTCStats result = agora_stats::channelCallStats(stats);
    deliver([&](IRTCChannelEventHandler& h) { h.onRtcStats(id, result); });
}

void AgoraChannelInternalEvent::onRemoteVideoStats(agora::rtc::IChannel* channel,
                                                   const agora::rtc::RemoteVideoStats& stats) {
    const EventScope scope(m_events);
    const char* id = idOf(channel);
    if (id == nullptr) {
        return;
    }
    const RemoteVideoStats result = agora_stats::remoteVideoStats(stats);
    deliver([&](IRTCChannelEventHandler& h) { h.onRemoteVideoStats(result); });
    // The same vendor figures are converted twice: result has gone to the handler, and this sample
    // is for telemetry alone, so the correction below does not change what the application saw.
    logReport::RemoteVideoReportInfo sample =
        agora_stats::remoteVideoSample(stats, stats.decoderOutputFrameRate);
    // A muted user is recorded with no frames: if the vendor still reports 15 frames per second,
    // both fields are stored as 0. The flag is looked up by uid alone, without the channel, and
    // leaveChannel in AgoraChannelManager clears the flags.
    if (agora_channel::isRemoteVideoMuted(stats.uid)) {
        sample.frameRate = 0;
        sample.videoDecFps = 0;
    }
    reporter().setRemoteVideoStats(id, sample);
}

void AgoraChannelInternalEvent::onRemoteAudioStats(agora::rtc::IChannel* channel,
                                                   const agora::rtc::RemoteAudioStats& stats) {
    const EventScope scope(m_events);
    const char* id = idOf(channel);
    if (id == nullptr) {
        return;
    }
    // Remote audio statistics go to telemetry only; unlike the video ones, they are not delivered
    // to the handler.
    reporter().setRemoteAudioStats(id, agora_stats::remoteAudioSample(stats));
}

void AgoraChannelInternalEvent::onRemoteAudioStateChanged(agora::rtc::IChannel* channel,
                                                          agora::rtc::uid_t uid, int state, int reason,
                                                          int elapsed) {
    const EventScope scope(m_events);
    const char* id = idOf(channel);
    if (id == nullptr) {
        return;
    }
    LOG_INFO << "channelId: " << id << ", uid=" << uid << ", state=" << state << ", reason=" << reason
             << ", elapsed=" << elapsed;
    // The handler gets the raw state first and the calls derived from it afterwards. State 2 with
    // reason 0 is followed by onFirstRemoteAudioFrame, reason 5 by onUserMuteAudio with true and
    // reason 6 by the same call with false. One event leads to at most one of these, since its
    // reason has a single value.
    deliver([&](IRTCChannelEventHandler& h) {
        h.onRemoteAudioStateChanged(id, uid, static_cast<REMOTE_AUDIO_STATE>(state),
                                    static_cast<REMOTE_AUDIO_STATE_REASON>(reason), elapsed);
    });
    if (reason == kReasonMuted || reason == kReasonUnmuted) {
        deliver([&](IRTCChannelEventHandler& h) { h.onUserMuteAudio(id, uid, reason == kReasonMuted); });
    }
    if (state == kRemoteStateDecoding && reason == kReasonStarted) {
        LOG_INFO << "channelId: " << id << ", uid=" << uid;
        const std::string room = id;
        // The qualified call runs the BaseRtcEngine version even if AgoraRtcEngine overrides it.
        // The engine is told before the handler, and is told even when no handler is set.
        withEngine([&](AgoraRtcEngine& engine) {
            engine.BaseRtcEngine::onFirstRemoteAudioFrame(room, uid, elapsed);
        });
        deliver([&](IRTCChannelEventHandler& h) { h.onFirstRemoteAudioFrame(id, uid, elapsed); });
    }
}

void AgoraChannelInternalEvent::onRemoteVideoStateChanged(agora::rtc::IChannel* channel,
                                                          agora::rtc::uid_t uid, int state, int reason,
                                                          int elapsed) {
    const EventScope scope(m_events);
    const char* id = idOf(channel);
    if (id == nullptr) {
        return;
    }
    LOG_INFO << "channelId: " << id << ", uid=" << uid << ", state=" << state << ", reason=" << reason
             << ", elapsed=" << elapsed;
    deliver([&](IRTCChannelEventHandler& h) {
        h.onRemoteVideoStateChanged(id, uid, static_cast<RTC_REMOTE_VIDEO_STATE>(state),
                                    static_cast<RTC_REMOTE_VIDEO_STATE_REASON>(reason), elapsed);
    });
    // Unlike the audio case, this asks for a handler first: without one the engine is not told of
    // the first frame either.
    if (state == kRemoteStateDecoding && reason == kReasonStarted && hasCallBack()) {
        const std::string room = id;
        withEngine(
            [&](AgoraRtcEngine& engine) { engine.BaseRtcEngine::onFirstRemoteVideoDecoded(room, uid); });
        // The size is the fixed 640 by 360, not a measured one. The size that arrives in
        // onVideoSizeChanged goes to the reporter and does not correct this call.
        deliver([&](IRTCChannelEventHandler& h) {
            h.onFirstRemoteVideoFrame(id, uid, kFirstFrameWidth, kFirstFrameHeight, elapsed);
        });
    }
    // The reason alone decides: 5 mutes and 6 unmutes, whatever the state. Other reasons leave the
    // stored flag as it was.
    if (reason == kReasonMuted || reason == kReasonUnmuted) {
        const bool muted = reason == kReasonMuted;
        deliver([&](IRTCChannelEventHandler& h) { h.onUserMuteVideo(id, uid, muted); });
        withEngine([&](AgoraRtcEngine& engine) { engine.remoteVideoHook(uid, muted); });
        // Set last, after the handler and the engine hook have run. From here on,
        // onRemoteVideoStats zeroes this user's frame rates, until reason 6 or a leave resets the
        // flag. Audio keeps no such flag.
        agora_channel::setRemoteVideoMuted(uid, muted);
    }
}

// Common path of the two publish events. It opens no EventScope of its own, so its caller must
// hold one; site makes the log line point to that caller.
void AgoraChannelInternalEvent::onPublishChange(const StreamChange& change, corvane::log::Site site) {
    LOG_AT(site, corvane::log::Level::Info)
        << "channelId = " << change.roomId << " oldState = " << change.oldState
        << " newState = " << change.newState;
    deliver([&](IRTCChannelEventHandler& h) {
        corvane::adapters::deliverPublishState(h, change.type, change.roomId.c_str(), change.oldState,
                                               change.newState, change.elapsed);
    });
    // The call id comes from the shared agora_channel state and the stream id from this sink, so
    // the record carries their values as they stand after the handler has run.
    corvane::adapters::reportPublishChange(reporter(), change, agora_channel::callId(), streamId());
    // Only kStreamLive counts as publishing; any other new state, a transitional one included, is
    // recorded as 0. AgoraChannelManager::joinChannel sets the same value from the local mute
    // flags before it joins, and these events then replace it with what the vendor reports.
    const int live = change.newState == corvane::adapters::kStreamLive ? 1 : 0;
    if (change.type == MediaType::Audio) {
        reporter().setPublishSubscribeAudioStates(change.roomId, live);
    } else {
        reporter().setPublishSubscribeVideoStates(change.roomId, live);
    }
}

void AgoraChannelInternalEvent::onAudioPublishStateChanged(agora::rtc::IChannel* channel, int oldState,
                                                           int newState, int elapsed) {
    const EventScope scope(m_events);
    // Without an id nothing is logged, delivered or recorded.
    if (const char* id = idOf(channel)) {
        onPublishChange({.type = MediaType::Audio,
                         .roomId = id,
                         .oldState = oldState,
                         .newState = newState,
                         .elapsed = elapsed});
    }
}

void AgoraChannelInternalEvent::onVideoPublishStateChanged(agora::rtc::IChannel* channel, int oldState,
                                                           int newState, int elapsed) {
    const EventScope scope(m_events);
    if (const char* id = idOf(channel)) {
        onPublishChange({.type = MediaType::Video,
                         .roomId = id,
                         .oldState = oldState,
                         .newState = newState,
                         .elapsed = elapsed});
    }
}

// The subscribe counterpart of onPublishChange, under the same condition that the caller holds the
// EventScope. The uid travels beside the change to say whose stream it is. The record is given
// neither call id nor stream id.
void AgoraChannelInternalEvent::onSubscribeChange(const StreamChange& change, unsigned uid,
                                                  corvane::log::Site site) {
    LOG_AT(site, corvane::log::Level::Info)
        << "channelId = " << change.roomId << " uid = " << uid << " oldState = " << change.oldState
        << " newState = " << change.newState;
    deliver([&](IRTCChannelEventHandler& h) {
        corvane::adapters::deliverSubscribeState(h, change.type, change.roomId.c_str(), uid, change.oldState,
                                                 change.newState, change.elapsed);
    });
    corvane::adapters::recordSubscribeChange(reporter(), change, uid);
}

void AgoraChannelInternalEvent::onAudioSubscribeStateChanged(agora::rtc::IChannel* channel,
                                                             agora::rtc::uid_t uid, int oldState,
                                                             int newState, int elapsed) {
    const EventScope scope(m_events);
    // The media type set here is what later picks the audio or the video callback; the rest of the
    // path is shared with video.
    if (const char* id = idOf(channel)) {
        onSubscribeChange({.type = MediaType::Audio,
                           .roomId = id,
                           .oldState = oldState,
                           .newState = newState,
                           .elapsed = elapsed},
                          uid);
    }
}

void AgoraChannelInternalEvent::onVideoSubscribeStateChanged(agora::rtc::IChannel* channel,
                                                             agora::rtc::uid_t uid, int oldState,
                                                             int newState, int elapsed) {
    const EventScope scope(m_events);
    if (const char* id = idOf(channel)) {
        onSubscribeChange({.type = MediaType::Video,
                           .roomId = id,
                           .oldState = oldState,
                           .newState = newState,
                           .elapsed = elapsed},
                          uid);
    }
}

void AgoraChannelInternalEvent::onVideoSizeChanged(agora::rtc::IChannel* channel, agora::rtc::uid_t uid,
                                                   int width, int height, int rotation) {
    const EventScope scope(m_events);
    const char* id = idOf(channel);
    if (id == nullptr) {
        return;
    }
    LOG_INFO << "channelId:" << id << ",uid:" << uid << ",w:" << width << ", h:" << height
             << ", rotation:" << rotation;
    // The size goes to telemetry only; the application's channel handler is not called for this
    // event.
    reporter().setVideoSize(id, uid, width, height, rotation);
}

void AgoraChannelInternalEvent::onRemoteStreamSubscribeAdvice(agora::rtc::IChannel* channel,
                                                              agora::rtc::uid_t uid, int currentStreamType,
                                                              int suitableStreamType) {
    const EventScope scope(m_events);
    const char* id = idOf(channel);
    if (id == nullptr) {
        return;
    }
    LOG_INFO << "rtcChannel" << id << ",uid:" << uid << ", currentStreamType:" << currentStreamType
             << ", suitableStreamType:" << suitableStreamType;
    // The advice is only passed on. Nothing here switches the stream, so acting on it is left to
    // the application.
    deliver([&](IRTCChannelEventHandler& h) {
        h.onRemoteStreamSubscribeAdvice(id, uid, static_cast<REMOTE_VIDEO_STREAM_TYPE>(currentStreamType),
                                        static_cast<REMOTE_VIDEO_STREAM_TYPE>(suitableStreamType));
    });
}

}  // namespace rtc
