/*
 * Handles one channel's buffering events and in-band messages. Both buffering events meet in
 * onBuffering, which tells the handler, pairs the start and end of a stall in a per-media tracker,
 * and sends a record to telemetry. onStreamMessage lets routeChannelMessage choose between the
 * channel manager and two handler callbacks. Message errors are only logged.
 */
#include "adapters/agora/agora_channel_event_handler.h"
#include "adapters/agora/agora_channel_manager.h"
#include "adapters/agora/agora_channel_state.h"
#include "adapters/shared/channel_messages.h"
#include "adapters/shared/stream_state_delivery.h"
#include "base/stream_message.h"
#include "common/log.h"
#include "diagnostics/telemetry/log_reporter.h"

namespace rtc {

namespace {

using corvane::adapters::StallMedia;

// Any other state is treated as the end of a stall.
constexpr int kBufferingStarted = 0;

}  // namespace

void AgoraChannelInternalEvent::onBuffering(const std::string& id, StallMedia media, unsigned uid, int state,
                                            int64_t timestampMs, corvane::log::Site site) {
    // The handler runs before m_stateMutex is taken. That mutex is not recursive, and application
    // code called under it could come back to this sink and block.
    deliver([&](IRTCChannelEventHandler& h) {
        corvane::adapters::deliverBufferingState(h, media, uid, state, timestampMs);
    });
    const bool began = state == kBufferingStarted;
    logReport::RemoteJamInfo record;
    {
        // One lock covers the record's identity fields and the tracker, so that a join or another
        // vendor thread cannot change them halfway.
        std::lock_guard lock(m_stateMutex);
        record = corvane::adapters::stallRecord(media, began,
                                                {.roomStr = id,
                                                 .senderId = uid,
                                                 .uid = m_uid,
                                                 .streamId = m_streamId,
                                                 .timestampMs = static_cast<std::uint64_t>(timestampMs)});
        // Separate trackers keep a user's audio stall from ending a video stall of the same uid.
        auto& tracker = media == StallMedia::Video ? m_videoBufferingStart : m_audioBufferingStart;
        if (began) {
            tracker.begin(uid, timestampMs);
        } else {
            // Only an end carries a measured duration, taken from the start kept for this uid: a
            // start at 10000 and an end at 12500 lie 2500 ms apart.
            record.catonDur = tracker.end(uid, timestampMs);
        }
    }
    record.sessionId = agora_channel::callId();
    // Only video stalls are logged. Audio stalls still reach the handler above and the reporter
    // below.
    if (media == StallMedia::Video && began) {
        LOG_AT(site, corvane::log::Level::Info)
            << "channelId:" << id << ", uid:" << uid << ", video buffering start, timestamp:" << timestampMs;
    } else if (media == StallMedia::Video) {
        LOG_AT(site, corvane::log::Level::Info)
            << "channelId:" << id << ", uid:" << uid << ", video buffering end, timestamp:" << timestampMs
            << ", duration:" << record.catonDur;
    }
    // Sent for the start and for the end, so a complete stall gives two records.
    reporter().onRemoteJam(record);
}

void AgoraChannelInternalEvent::onVideoBufferingStateChanged(agora::rtc::IChannel* channel,
                                                             agora::rtc::uid_t uid, int state,
                                                             int64_t timestampMs) {
    const EventScope scope(m_events);
    if (const char* id = idOf(channel)) {
        onBuffering(id, StallMedia::Video, uid, state, timestampMs);
    }
}

void AgoraChannelInternalEvent::onAudioBufferingStateChanged(agora::rtc::IChannel* channel,
                                                             agora::rtc::uid_t uid, int state,
                                                             int64_t timestampMs) {
    const EventScope scope(m_events);
    if (const char* id = idOf(channel)) {
        onBuffering(id, StallMedia::Audio, uid, state, timestampMs);
    }
}

void AgoraChannelInternalEvent::onStreamMessage(agora::rtc::IChannel* channel, agora::rtc::uid_t uid,
                                                int streamId, const char* data, size_t length) {
    const EventScope scope(m_events);
    const char* id = idOf(channel);
    if (id == nullptr) {
        return;
    }
    // Taken here so that the log line written inside the nested lambda points to this event.
    const corvane::log::Site site = LOG_SITE();
    // The lambdas refer to this call's locals and to the vendor's buffer, so they must not be kept
    // beyond it.
    corvane::adapters::routeChannelMessage(
        data, length,
        {.seiTimestamp =
             [&] {
                 AgoraChannelManager* manager = nullptr;
                 {
                     // The pointer is copied under the lock and used after it is dropped, so the
                     // manager runs without this sink's mutex held.
                     std::lock_guard lock(m_stateMutex);
                     manager = m_channelManager;
                 }
                 if (manager != nullptr) {
                     manager->onSeiTimestampMessage(channel, uid, streamId, data, static_cast<int>(length));
                 }
             },
         .streamMessage =
             [&](const message::StreamPayload& payload) {
                 deliver([&](IRTCChannelEventHandler& h) {
                     // The length is passed beside the bytes, and the handler is given no channel
                     // id.
                     h.onStreamMessage(uid, payload.bytes.data(), static_cast<unsigned>(payload.length));
                 });
             },
         .rtcMessage =
             [&](const message::RtcPayload& payload, int announcedLength) {
                 // Logging sits inside deliver, so a message that finds no handler is not logged
                 // here either.
                 deliver([&](IRTCChannelEventHandler& h) {
                     corvane::adapters::logChannelRtcMessage("AgoraChannel", id, uid, payload,
                                                             announcedLength, site);
                     h.onRTCMessage(id, uid, payload.bytes.data(), payload.timeMs);
                 });
             }});
}

// The handler is not told of the error, and the unnamed last argument, the cached count, is left
// out of the log line.
void AgoraChannelInternalEvent::onStreamMessageError(agora::rtc::IChannel* channel, agora::rtc::uid_t uid,
                                                     int streamId, int code, int missed, int) {
    const EventScope scope(m_events);
    const char* id = idOf(channel);
    if (id == nullptr) {
        return;
    }
    LOG_INFO << "channelId:" << id << ", uid:" << uid << ", streamid:" << streamId << ",code:" << code
             << ", missed:" << missed;
}

}  // namespace rtc
