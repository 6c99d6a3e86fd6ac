// The publish and subscribe notices of the main room: the application's callbacks and their
// records.
#include <string>

#include "adapters/volc/volc_remote_states.h"
#include "adapters/volc/volc_rtc_engine.h"
#include "common/log.h"
#include "diagnostics/telemetry/log_reporter.h"

namespace rtc {

namespace {

using corvane::adapters::MediaType;

}  // namespace

void VolcRtcEngine::NotifyAudioPublishStateChange(int oldState, int newState) {
    const std::string room = roomId();
    recordPublishNotice(reporter(), {.media = MediaType::Audio,
                                     .roomId = room,
                                     .sessionId = callId(),
                                     .move = {.oldState = oldState, .newState = newState}});
    LOG_INFO << "VolcEngine NotifyAudioPublishStateChange roomid=" << room << ",uid=" << myUserId()
             << ", oldState=" << oldState << ", newState=" << newState << ", elapseSinceLastState=" << 0;
    notify([&](IRTCEngineEventHandler& handler) {
        handler.onAudioPublishStateChange(room.c_str(), static_cast<STREAM_PUBLISH_STATE>(oldState),
                                          static_cast<STREAM_PUBLISH_STATE>(newState), 0);
    });
}

void VolcRtcEngine::NotifyVideoPublishStateChange(int oldState, int newState) {
    const std::string room = roomId();
    recordPublishNotice(reporter(), {.media = MediaType::Video,
                                     .roomId = room,
                                     .sessionId = callId(),
                                     .move = {.oldState = oldState, .newState = newState}});
    LOG_INFO << "VolcEngine NotifyVideoPublishStateChange roomid=" << room << ",uid=" << myUserId()
             << ", oldState=" << oldState << ", newState=" << newState << ", elapseSinceLastState=" << 0;
    notify([&](IRTCEngineEventHandler& handler) {
        handler.onVideoPublishStateChange(room.c_str(), static_cast<STREAM_PUBLISH_STATE>(oldState),
                                          static_cast<STREAM_PUBLISH_STATE>(newState), 0);
    });
}

void VolcRtcEngine::NotifyAudioSubscribeStateChange(const char* channelId, unsigned uid, int oldState,
                                                    int newState, int elapsed) {
    const std::string room = channelId != nullptr ? std::string(channelId) : roomId();
    recordSubscribeNotice(reporter(), {.media = MediaType::Audio,
                                       .roomId = room,
                                       .uid = uid,
                                       .move = {.oldState = oldState, .newState = newState},
                                       .elapsed = elapsed});
    LOG_INFO << "channelId=" << room << ", uid=" << uid << ", oldState=" << oldState
             << ", newState=" << newState << ", elapseSinceLastState=" << elapsed;
    notify([&](IRTCEngineEventHandler& handler) {
        handler.onAudioSubscribeStateChange(channelId, uid, static_cast<STREAM_SUBSCRIBE_STATE>(oldState),
                                            static_cast<STREAM_SUBSCRIBE_STATE>(newState), elapsed);
    });
}

void VolcRtcEngine::NotifyVideoSubscribeStateChange(const char* channelId, unsigned uid, int oldState,
                                                    int newState, int elapsed) {
    const std::string room = channelId != nullptr ? std::string(channelId) : roomId();
    recordSubscribeNotice(reporter(), {.media = MediaType::Video,
                                       .roomId = room,
                                       .uid = uid,
                                       .move = {.oldState = oldState, .newState = newState},
                                       .elapsed = elapsed});
    LOG_INFO << "channelId=" << room << ", uid=" << uid << ", oldState=" << oldState
             << ", newState=" << newState << ", elapseSinceLastState=" << elapsed;
    notify([&](IRTCEngineEventHandler& handler) {
        handler.onVideoSubscribeStateChange(channelId, uid, static_cast<STREAM_SUBSCRIBE_STATE>(oldState),
                                            static_cast<STREAM_SUBSCRIBE_STATE>(newState), elapsed);
    });
}

}  // namespace rtc
