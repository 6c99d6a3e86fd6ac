#include <climits>

#include "adapters/shared/log_thinning.h"
#include "adapters/shared/subscribe_states.h"
#include "adapters/ttt/ttt_engine.h"
#include "adapters/ttt/ttt_engine_event_handler.h"
#include "base/stream_message.h"
#include "diagnostics/telemetry/log_reporter.h"

namespace rtc {

namespace {

using corvane::adapters::MediaType;
using corvane::adapters::StallMedia;
using corvane::adapters::StreamChange;

constexpr int kBufferingStarted = 0;
constexpr std::uint64_t kStreamMessageErrorLogPeriod = 3;

corvane::adapters::EveryNth& streamMessageErrorLines() {
    static corvane::adapters::EveryNth counter(kStreamMessageErrorLogPeriod);
    return counter;
}

unsigned low32(TTTRtc::UserId uid) { return static_cast<unsigned>(static_cast<std::uint64_t>(uid)); }

// The room of a record: the event's own channel, or the main room when the vendor names none.
std::string roomOr(const char* channel, std::string mainRoom) {
    return channel != nullptr ? std::string(channel) : std::move(mainRoom);
}

}  // namespace

void CTTTEngineEventHandler::onBuffering(StallMedia media, TTTRtc::UserId uid, int state,
                                         std::int64_t timestampMs, corvane::log::Site site) {
    const std::string room = m_engine.roomId();
    const logReport::RemoteJamInfo identity{.roomStr = room,
                                            .senderId = static_cast<std::uint64_t>(uid),
                                            .uid = m_engine.myUserId(),
                                            .sessionId = m_engine.callId(),
                                            .timestampMs = static_cast<std::uint64_t>(timestampMs)};
    m_bufferingStarts.report(reporter(), media, state == kBufferingStarted, low32(uid), timestampMs, identity,
                             site);
}

void CTTTEngineEventHandler::onVideoBufferingStateChanged(TTTRtc::UserId uid, int state,
                                                          std::int64_t timestampMs) {
    m_engine.notify([&](IRTCEngineEventHandler& h) {
        h.onVideoBufferingStateChanged(low32(uid), static_cast<VIDEO_BUFFERING_STATE>(state), timestampMs);
    });
    onBuffering(StallMedia::Video, uid, state, timestampMs);
}

void CTTTEngineEventHandler::onAudioBufferingStateChanged(TTTRtc::UserId uid, int state,
                                                          std::int64_t timestampMs) {
    m_engine.notify([&](IRTCEngineEventHandler& h) {
        h.onAudioBufferingStateChanged(low32(uid), static_cast<AUDIO_BUFFERING_STATE>(state), timestampMs);
    });
    onBuffering(StallMedia::Audio, uid, state, timestampMs);
}

void CTTTEngineEventHandler::onStreamMessage(TTTRtc::UserId uid, int streamId, const char* data,
                                             std::size_t length) {
    if (length > static_cast<std::size_t>(INT_MAX)) {
        return;
    }
    const int size = static_cast<int>(length);
    // The kind test refuses anything shorter than a header; each reader checks its own length.
    switch (message::kindOf(data, size)) {
        case message::MessageKind::SeiTimestamp:
            m_engine.onSeiTimestampMessage(uid, streamId, data, static_cast<unsigned>(size));
            break;
        case message::MessageKind::StreamMessage:
            m_engine.BaseRtcEngine::onStreamMessage(low32(uid), streamId, data, size);
            break;
        case message::MessageKind::RtcMessage:
            m_engine.BaseRtcEngine::onRTCMessage(low32(uid), streamId, data, size);
            break;
        case message::MessageKind::Unknown:
            break;
    }
}

void CTTTEngineEventHandler::onStreamMessageError(TTTRtc::UserId uid, int streamId, int code, int missed,
                                                  int cached) {
    if (streamMessageErrorLines().next()) {
        LOG_WARN << "uid:" << uid << ", streamid:" << streamId << ",code:" << code << ",missed:" << missed
                 << ",cached:" << cached;
    }
}

void CTTTEngineEventHandler::onRtmpStreamingStateChanged(const char* url, int state, int errCode) {
    const char* address = url != nullptr ? url : "";
    m_engine.notify([&](IRTCEngineEventHandler& h) {
        h.onRtmpStreamingStateChanged(address, static_cast<RTMP_STREAM_PUBLISH_STATE>(state),
                                      static_cast<RTMP_STREAM_PUBLISH_ERROR>(errCode));
    });
}

void CTTTEngineEventHandler::onChannelMediaRelayStateChanged(int state, int code) {
    LOG_INFO << "state:" << state << " code:" << code;
    m_engine.notify([&](IRTCEngineEventHandler& h) {
        h.onChannelMediaRelayStateChanged(static_cast<CHANNEL_MEDIA_RELAY_STATE>(state),
                                          static_cast<CHANNEL_MEDIA_RELAY_ERROR>(code));
    });
}

void CTTTEngineEventHandler::onChannelMediaRelayEvent(int code) {
    LOG_INFO << "code:" << code;
    m_engine.notify([&](IRTCEngineEventHandler& h) {
        h.onChannelMediaRelayEvent(static_cast<CHANNEL_MEDIA_RELAY_EVENT>(code));
    });
}

void CTTTEngineEventHandler::onSubscribeChange(MediaType type, const char* channel, TTTRtc::UserId uid,
                                               int oldState, int newState, int elapsed,
                                               corvane::log::Site site) {
    const StreamChange change{.type = type,
                              .roomId = roomOr(channel, m_engine.roomId()),
                              .oldState = oldState,
                              .newState = newState,
                              .elapsed = elapsed};
    corvane::adapters::recordSubscribeChange(reporter(), change, static_cast<std::uint64_t>(uid));
    LOG_AT(site, corvane::log::Level::Info)
        << "channelId=" << (channel != nullptr ? channel : "") << ", uid=" << uid << ", oldState=" << oldState
        << ", newState=" << newState << ", elapseSinceLastState=" << elapsed;
}

void CTTTEngineEventHandler::onAudioSubscribeStateChange(const char* channel, TTTRtc::UserId uid,
                                                         int oldState, int newState, int elapsed) {
    onSubscribeChange(MediaType::Audio, channel, uid, oldState, newState, elapsed);
    m_engine.notify([&](IRTCEngineEventHandler& h) {
        h.onAudioSubscribeStateChange(channel, low32(uid), static_cast<STREAM_SUBSCRIBE_STATE>(oldState),
                                      static_cast<STREAM_SUBSCRIBE_STATE>(newState), elapsed);
    });
}

void CTTTEngineEventHandler::onVideoSubscribeStateChange(const char* channel, TTTRtc::UserId uid,
                                                         int oldState, int newState, int elapsed) {
    onSubscribeChange(MediaType::Video, channel, uid, oldState, newState, elapsed);
    m_engine.notify([&](IRTCEngineEventHandler& h) {
        h.onVideoSubscribeStateChange(channel, low32(uid), static_cast<STREAM_SUBSCRIBE_STATE>(oldState),
                                      static_cast<STREAM_SUBSCRIBE_STATE>(newState), elapsed);
    });
}

void CTTTEngineEventHandler::onPublishChange(MediaType type, const char* channel, int oldState, int newState,
                                             int elapsed, corvane::log::Site site) {
    // These records carry the stream id and leave the call id out.
    corvane::adapters::reportPublishChange(reporter(),
                                           {.type = type,
                                            .roomId = roomOr(channel, m_engine.roomId()),
                                            .oldState = oldState,
                                            .newState = newState,
                                            .elapsed = elapsed},
                                           "", m_engine.m_streamId);
    LOG_AT(site, corvane::log::Level::Info)
        << "channelId=" << (channel != nullptr ? channel : "") << ", oldState=" << oldState
        << ", newState=" << newState << ", elapseSinceLastState=" << elapsed;
}

void CTTTEngineEventHandler::onAudioPublishStateChange(const char* channel, int oldState, int newState,
                                                       int elapsed) {
    onPublishChange(MediaType::Audio, channel, oldState, newState, elapsed);
    m_engine.notify([&](IRTCEngineEventHandler& h) {
        h.onAudioPublishStateChange(channel, static_cast<STREAM_PUBLISH_STATE>(oldState),
                                    static_cast<STREAM_PUBLISH_STATE>(newState), elapsed);
    });
}

void CTTTEngineEventHandler::onVideoPublishStateChange(const char* channel, int oldState, int newState,
                                                       int elapsed) {
    onPublishChange(MediaType::Video, channel, oldState, newState, elapsed);
    m_engine.notify([&](IRTCEngineEventHandler& h) {
        h.onVideoPublishStateChange(channel, static_cast<STREAM_PUBLISH_STATE>(oldState),
                                    static_cast<STREAM_PUBLISH_STATE>(newState), elapsed);
    });
}

}  // namespace rtc
