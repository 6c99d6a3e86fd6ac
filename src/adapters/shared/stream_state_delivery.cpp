#include "adapters/shared/stream_state_delivery.h"

namespace corvane::adapters {

using rtc::AUDIO_BUFFERING_STATE;
using rtc::IRTCChannelEventHandler;
using rtc::STREAM_PUBLISH_STATE;
using rtc::STREAM_SUBSCRIBE_STATE;
using rtc::VIDEO_BUFFERING_STATE;

void deliverPublishState(IRTCChannelEventHandler& handler, MediaType type, const char* channelId,
                         int oldState, int newState, int elapsed) {
    const auto call = type == MediaType::Audio ? &IRTCChannelEventHandler::onAudioPublishStateChange
                                               : &IRTCChannelEventHandler::onVideoPublishStateChange;
    (handler.*call)(channelId, static_cast<STREAM_PUBLISH_STATE>(oldState),
                    static_cast<STREAM_PUBLISH_STATE>(newState), elapsed);
}

void deliverSubscribeState(IRTCChannelEventHandler& handler, MediaType type, const char* channelId,
                           unsigned uid, int oldState, int newState, int elapsed) {
    const auto call = type == MediaType::Audio ? &IRTCChannelEventHandler::onAudioSubscribeStateChange
                                               : &IRTCChannelEventHandler::onVideoSubscribeStateChange;
    (handler.*call)(channelId, uid, static_cast<STREAM_SUBSCRIBE_STATE>(oldState),
                    static_cast<STREAM_SUBSCRIBE_STATE>(newState), elapsed);
}

void deliverBufferingState(IRTCChannelEventHandler& handler, StallMedia media, unsigned uid, int state,
                           std::int64_t timestampMs) {
    if (media == StallMedia::Video) {
        handler.onVideoBufferingStateChanged(uid, static_cast<VIDEO_BUFFERING_STATE>(state), timestampMs);
    } else {
        handler.onAudioBufferingStateChanged(uid, static_cast<AUDIO_BUFFERING_STATE>(state), timestampMs);
    }
}

}  // namespace corvane::adapters
