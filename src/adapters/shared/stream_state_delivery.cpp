#include "adapters/shared/stream_state_delivery.h"

namespace corvane::adapters {

using rtc::IRTCChannelEventHandler;
using rtc::STREAM_PUBLISH_STATE;
using rtc::STREAM_SUBSCRIBE_STATE;

void deliverPublishState(IRTCChannelEventHandler& handler, MediaType type, const char* channelId, int oldState,
                         int newState, int elapsed) {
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

}  // namespace corvane::adapters
