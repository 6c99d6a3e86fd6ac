/*
 * Passes one channel's network, push, connection and relay events on to the application's channel
 * handler, and keeps the call id for telemetry. A vendor event first opens an EventScope; where it
 * names a channel, it goes no further without an id from idOf. Two events take another path: a ban
 * goes to the engine's handler through withEngine, and a call id goes into the agora_channel state
 * that publish, buffering and leave records read.
 */
#include <cstdint>

#include "adapters/agora/agora_channel_event_handler.h"
#include "adapters/agora/agora_channel_state.h"
#include "adapters/agora/agora_rtc_engine.h"
#include "adapters/shared/log_thinning.h"
#include "adapters/shared/text.h"
#include "common/log.h"

namespace rtc {

namespace {

constexpr int kReasonBanned = 3;
constexpr std::uint64_t kNetworkQualityLogPeriod = 100;

// One counter for the sinks of every channel of the process.
corvane::adapters::EveryNth& networkQualityLines() {
    static corvane::adapters::EveryNth counter(kNetworkQualityLogPeriod);
    return counter;
}

using corvane::adapters::orEmpty;

}  // namespace

void AgoraChannelInternalEvent::onNetworkQuality(agora::rtc::IChannel* channel, agora::rtc::uid_t uid,
                                                 int txQuality, int rxQuality) {
    // Declared first, so destroyed last: the sink counts as busy until the handler has returned,
    // which waitForEvents and eventsInProgress depend on.
    const EventScope scope(m_events);
    const char* id = idOf(channel);
    if (id == nullptr) {
        return;
    }
    // Only the log line is thinned; the handler below is offered each event.
    if (networkQualityLines().next()) {
        LOG_INFO << "onNetworkQuality: rtcChannel:" << id << ",uid:" << uid << ", txQuality:" << txQuality
                 << ", rxQuality:" << rxQuality;
    }
    deliver([&](IRTCChannelEventHandler& h) { h.onNetworkQuality(id, uid, txQuality, rxQuality); });
}

void AgoraChannelInternalEvent::onRtmpStreamingStateChanged(agora::rtc::IChannel* channel, const char* url,
                                                            int state, int errCode) {
    const EventScope scope(m_events);
    const char* id = idOf(channel);
    if (id == nullptr) {
        return;
    }
    LOG_INFO << "onRtmpStreamingStateChanged: rtcChannel:" << id << ",url:" << orEmpty(url)
             << ", state:" << state << ", errCode:" << errCode;
    // The casts neither translate nor check, so the application's enums must keep the vendor's
    // numbers.
    deliver([&](IRTCChannelEventHandler& h) {
        h.onRtmpStreamingStateChanged(id, orEmpty(url), static_cast<RTMP_STREAM_PUBLISH_STATE>(state),
                                      static_cast<RTMP_STREAM_PUBLISH_ERROR>(errCode));
    });
}

void AgoraChannelInternalEvent::onConnectionStateChanged(agora::rtc::IChannel* channel, int state,
                                                         int reason) {
    const EventScope scope(m_events);
    const char* id = idOf(channel);
    // Without a channel handler the event ends here, so a ban is not passed to the engine's
    // handler either.
    if (id == nullptr || !hasCallBack()) {
        return;
    }
    LOG_INFO << "channelId:" << id << " state:" << state << "reason:" << reason;
    if (reason == kReasonBanned) {
        // The application decides whether to switch engines, through its engine handler.
        LOG_INFO << "onEngineChangeNotify! channel = " << id;
        // A ban replaces the channel event: with reason 3 the channel handler gets no
        // onConnectionStateChanged, whatever the state. If the adapter is already gone, the notice
        // is dropped.
        withEngine([](AgoraRtcEngine& engine) {
            engine.notify([](IRTCEngineEventHandler& h) { h.onEngineChangeNotify(); });
        });
        return;
    }
    deliver([&](IRTCChannelEventHandler& h) {
        h.onConnectionStateChanged(id, static_cast<RTC_CONNECTION_STATE_TYPE>(state),
                                   static_cast<CONNECTION_CHANGED_REASON_TYPE>(reason));
    });
}

void AgoraChannelInternalEvent::onChannelCallIdUpdated(agora::rtc::IChannel* channel, const char* callId,
                                                       int error) {
    const EventScope scope(m_events);
    const char* id = idOf(channel);
    if (id == nullptr) {
        return;
    }
    LOG_INFO << "channelId=" << id << "channelCallId: " << (callId != nullptr ? callId : "(null)")
             << " error: " << error;
    // Stored without a channel id, and the pointer goes in as it came, null included. A join in
    // AgoraChannelManager writes the same state.
    agora_channel::setCallId(callId);
}

// The vendor names no channel here, so there is no id to check or to hand to the handler.
void AgoraChannelInternalEvent::onChannelMediaRelayStateChanged(int state, int code) {
    const EventScope scope(m_events);
    LOG_INFO << "state=" << state << " code=" << code;
    deliver([&](IRTCChannelEventHandler& h) {
        h.onChannelMediaRelayStateChanged(static_cast<CHANNEL_MEDIA_RELAY_STATE>(state),
                                          static_cast<CHANNEL_MEDIA_RELAY_ERROR>(code));
    });
}

void AgoraChannelInternalEvent::onChannelMediaRelayEvent(int code) {
    const EventScope scope(m_events);
    LOG_INFO << "code=" << code;
    deliver([&](IRTCChannelEventHandler& h) {
        h.onChannelMediaRelayEvent(static_cast<CHANNEL_MEDIA_RELAY_EVENT>(code));
    });
}

}  // namespace rtc
