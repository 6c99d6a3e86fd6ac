#include <climits>

#include "adapters/agora/agora_channel_event_handler.h"
#include "adapters/agora/agora_channel_manager.h"
#include "adapters/agora/agora_channel_state.h"
#include "base/stream_message.h"
#include "common/log.h"
#include "diagnostics/system/system_info.h"
#include "diagnostics/telemetry/log_reporter.h"

namespace rtc {

namespace {

using corvane::adapters::StallMedia;

constexpr int kBufferingStarted = 0;


}  // namespace

void AgoraChannelInternalEvent::onBuffering(const std::string& id, StallMedia media, unsigned uid, int state,
                                            int64_t timestampMs, corvane::log::Site site) {
    const bool began = state == kBufferingStarted;
    logReport::RemoteJamInfo record;
    {
        std::lock_guard lock(m_stateMutex);
        record = corvane::adapters::stallRecord(media, began,
                                                {.roomStr = id,
                                                 .senderId = uid,
                                                 .uid = m_uid,
                                                 .streamId = m_streamId,
                                                 .timestampMs = static_cast<std::uint64_t>(timestampMs)});
        auto& tracker = media == StallMedia::Video ? m_videoBufferingStart : m_audioBufferingStart;
        if (began) {
            tracker.begin(uid, timestampMs);
        } else {
            record.catonDur = tracker.end(uid, timestampMs);
        }
    }
    record.sessionId = agora_channel::callId();
    if (media == StallMedia::Video && began) {
        LOG_AT(site, corvane::log::Level::Info)
            << "channelId:" << id << ", uid:" << uid << ", video buffering start, timestamp:" << timestampMs;
    } else if (media == StallMedia::Video) {
        LOG_AT(site, corvane::log::Level::Info)
            << "channelId:" << id << ", uid:" << uid << ", video buffering end, timestamp:" << timestampMs
            << ", duration:" << record.catonDur;
    }
    reporter().onRemoteJam(record);
}

void AgoraChannelInternalEvent::onVideoBufferingStateChanged(agora::rtc::IChannel* channel,
                                                             agora::rtc::uid_t uid, int state,
                                                             int64_t timestampMs) {
    const EventScope scope(m_events);
    const char* id = idOf(channel);
    if (id == nullptr) {
        return;
    }
    deliver([&](IRTCChannelEventHandler& h) {
        h.onVideoBufferingStateChanged(uid, static_cast<VIDEO_BUFFERING_STATE>(state), timestampMs);
    });
    onBuffering(id, StallMedia::Video, uid, state, timestampMs);
}

void AgoraChannelInternalEvent::onAudioBufferingStateChanged(agora::rtc::IChannel* channel,
                                                             agora::rtc::uid_t uid, int state,
                                                             int64_t timestampMs) {
    const EventScope scope(m_events);
    const char* id = idOf(channel);
    if (id == nullptr) {
        return;
    }
    deliver([&](IRTCChannelEventHandler& h) {
        h.onAudioBufferingStateChanged(uid, static_cast<AUDIO_BUFFERING_STATE>(state), timestampMs);
    });
    onBuffering(id, StallMedia::Audio, uid, state, timestampMs);
}

void AgoraChannelInternalEvent::onStreamMessage(agora::rtc::IChannel* channel, agora::rtc::uid_t uid,
                                                int streamId, const char* data, size_t length) {
    const EventScope scope(m_events);
    const char* id = idOf(channel);
    if (id == nullptr || length > static_cast<size_t>(INT_MAX)) {
        return;
    }
    const int size = static_cast<int>(length);
    // The kind test refuses anything shorter than a header; each reader checks its own length.
    switch (message::kindOf(data, size)) {
        case message::MessageKind::SeiTimestamp: {
            AgoraChannelManager* manager = nullptr;
            {
                std::lock_guard lock(m_stateMutex);
                manager = m_channelManager;
            }
            if (manager != nullptr) {
                manager->onSeiTimestampMessage(channel, uid, streamId, data, size);
            }
            break;
        }
        case message::MessageKind::StreamMessage:
            if (const auto payload = message::readStreamMessage(data, size)) {
                deliver([&](IRTCChannelEventHandler& h) {
                    h.onStreamMessage(uid, payload->bytes.data(), static_cast<unsigned>(payload->length));
                });
            }
            break;
        case message::MessageKind::RtcMessage:
            onRtcMessage(id, uid, data, size);
            break;
        case message::MessageKind::Unknown:
            break;
    }
}

void AgoraChannelInternalEvent::onRtcMessage(const std::string& id, unsigned uid, const char* data,
                                             int length, corvane::log::Site site) {
    const auto payload = message::readRtcMessage(data, length);
    if (!payload) {
        return;
    }
    // The line gives the length that came, also when the application receives less of it.
    const int dataLength = length - static_cast<int>(message::kHeaderSize);
    deliver([&](IRTCChannelEventHandler& h) {
        LOG_AT(site, corvane::log::Level::Info)
            << "[onRTCMessage] AgoraChannel channelId=" << id << " uid=" << uid
            << " hostTime=" << payload->timeMs << " dataLen=" << dataLength
            << " logTimestampMs=" << getCurrentTimeMs();
        h.onRTCMessage(id.c_str(), uid, payload->bytes.data(), payload->timeMs);
    });
}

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
