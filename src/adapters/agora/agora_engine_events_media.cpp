#include <array>
#include <string_view>

#include "adapters/agora/agora_engine_event_handler.h"
#include "adapters/agora/agora_rtc_engine.h"
#include "adapters/shared/state_events.h"
#include "adapters/shared/subscribe_states.h"
#include "common/log.h"
#include "diagnostics/telemetry/log_reporter.h"

namespace rtc {

namespace {

using corvane::adapters::MediaType;
using corvane::adapters::StreamChange;

constexpr int kStateFailed = 3;
constexpr int kAudioDeviceFailure = 24;

struct FailureText {
    int error;
    std::string_view text;
};

constexpr std::array<FailureText, 6> kLocalAudioFailures = {{
    {1, "Unknow Audio Device Error"},
    {2, "no_permission"},
    {3, "busy"},
    {4, "Audio Device Works Failed"},
    {6, "Audio Recording Device Not Found"},
    {7, "Audio Playout Device Not Found"},
}};

template <std::size_t N>
std::string_view failureText(const std::array<FailureText, N>& table, int error, std::string_view otherwise) {
    for (const FailureText& row : table) {
        if (row.error == error) {
            return row.text;
        }
    }
    return otherwise;
}

std::string roomOr(const char* channel, const std::string& mainRoom) {
    return channel != nullptr ? std::string(channel) : mainRoom;
}

}  // namespace

void CAGEngineEventHandler::reportMediaStateEvent(corvane::adapters::LocalMedia media, int state, int error) {
    if (const auto event = corvane::adapters::localMediaStateEvent(media, state, error)) {
        reporter().reportStateEvent(stateEvent(event->type, event->subtype, event->reason));
    }
}

void CAGEngineEventHandler::onLocalAudioStateChanged(int state, int error) {
    LOG_INFO << "state:" << state << ", error=" << error;
    m_engine.notify([&](IRTCEngineEventHandler& h) {
        h.onLocalAudioStateChanged(static_cast<RTC_LOCAL_AUDIO_STREAM_STATE>(state),
                                   static_cast<RTC_LOCAL_AUDIO_STREAM_ERROR>(error));
    });
    if (state == kStateFailed) {
        if (error == 0) {
            return;
        }
        const std::string text(failureText(kLocalAudioFailures, error, ""));
        m_engine.notify([&](IRTCEngineEventHandler& h) {
            h.onError(static_cast<RTC_RET_CODE>(kAudioDeviceFailure), text.c_str());
        });
    }
    reportMediaStateEvent(corvane::adapters::LocalMedia::Audio, state, error);
}

void CAGEngineEventHandler::onLocalVideoStateChanged(int localVideoState, int error) {
    LOG_INFO << "localVideoState=" << localVideoState << "error=" << error;
    m_engine.notify([&](IRTCEngineEventHandler& h) {
        h.onLocalVideoStateChanged(static_cast<RTC_LOCAL_VIDEO_STREAM_STATE>(localVideoState),
                                   static_cast<RTC_LOCAL_VIDEO_STREAM_ERROR>(error));
    });
    reportMediaStateEvent(corvane::adapters::LocalMedia::Video, localVideoState, error);
}

void CAGEngineEventHandler::onRemoteAudioStateChanged(agora::rtc::uid_t uid, int state, int reason,
                                                      int elapsed) {
    LOG_INFO << "uid:" << uid << ", state:" << state << ", reason:" << reason << ", elapsed:" << elapsed;
    m_engine.notify([&](IRTCEngineEventHandler& h) {
        h.onRemoteAudioStateChanged(uid, static_cast<REMOTE_AUDIO_STATE>(state),
                                    static_cast<REMOTE_AUDIO_STATE_REASON>(reason), elapsed);
    });
}

void CAGEngineEventHandler::onRemoteVideoStateChanged(agora::rtc::uid_t uid, int state, int reason,
                                                      int elapsed) {
    LOG_INFO << "uid:" << uid << ", state:" << state << ", reason:" << reason << ", elapsed:" << elapsed;
    m_engine.notify([&](IRTCEngineEventHandler& h) {
        h.onRemoteVideoStateChanged(uid, static_cast<RTC_REMOTE_VIDEO_STATE>(state),
                                    static_cast<RTC_REMOTE_VIDEO_STATE_REASON>(reason), elapsed);
    });
}

void CAGEngineEventHandler::onPublishChange(MediaType type, const char* channel, int oldState, int newState,
                                            int elapsed) {
    const StreamChange change{.type = type,
                              .roomId = roomOr(channel, mainRoom()),
                              .oldState = oldState,
                              .newState = newState,
                              .elapsed = elapsed};
    corvane::adapters::reportPublishChange(reporter(), change, "", m_engine.m_streamId);
    const int live = change.newState == corvane::adapters::kStreamLive ? 1 : 0;
    if (change.type == MediaType::Audio) {
        reporter().setPublishSubscribeAudioStates(mainRoom(), live);
    } else {
        reporter().setPublishSubscribeVideoStates(mainRoom(), live);
    }
}

void CAGEngineEventHandler::onAudioPublishStateChanged(const char* channel, int oldState, int newState,
                                                       int elapsed) {
    // The audio change reaches only the telemetry.
    onPublishChange(MediaType::Audio, channel, oldState, newState, elapsed);
}

void CAGEngineEventHandler::onVideoPublishStateChanged(const char* channel, int oldState, int newState,
                                                       int elapsed) {
    onPublishChange(MediaType::Video, channel, oldState, newState, elapsed);
    LOG_INFO << "channelId = " << channel << " oldState = " << oldState << " newState = " << newState;
    m_engine.notify([&](IRTCEngineEventHandler& h) {
        h.onVideoPublishStateChange(channel, static_cast<STREAM_PUBLISH_STATE>(oldState),
                                    static_cast<STREAM_PUBLISH_STATE>(newState), elapsed);
    });
}

void CAGEngineEventHandler::onSubscribeChange(MediaType type, const char* channel, unsigned uid, int oldState,
                                              int newState, int elapsed, corvane::log::Site site) {
    const StreamChange change{.type = type,
                              .roomId = roomOr(channel, mainRoom()),
                              .oldState = oldState,
                              .newState = newState,
                              .elapsed = elapsed};
    corvane::adapters::recordSubscribeChange(reporter(), change, uid);
    LOG_AT(site, corvane::log::Level::Info)
        << "channelId = " << channel << "uid = " << uid << " oldState = " << change.oldState
        << " newState = " << change.newState;
}

void CAGEngineEventHandler::onAudioSubscribeStateChanged(const char* channel, agora::rtc::uid_t uid,
                                                         int oldState, int newState, int elapsed) {
    onSubscribeChange(MediaType::Audio, channel, uid, oldState, newState, elapsed);
    m_engine.notify([&](IRTCEngineEventHandler& h) {
        h.onAudioSubscribeStateChange(channel, uid, static_cast<STREAM_SUBSCRIBE_STATE>(oldState),
                                      static_cast<STREAM_SUBSCRIBE_STATE>(newState), elapsed);
    });
}

void CAGEngineEventHandler::onVideoSubscribeStateChanged(const char* channel, agora::rtc::uid_t uid,
                                                         int oldState, int newState, int elapsed) {
    onSubscribeChange(MediaType::Video, channel, uid, oldState, newState, elapsed);
    m_engine.notify([&](IRTCEngineEventHandler& h) {
        h.onVideoSubscribeStateChange(channel, uid, static_cast<STREAM_SUBSCRIBE_STATE>(oldState),
                                      static_cast<STREAM_SUBSCRIBE_STATE>(newState), elapsed);
    });
}

void CAGEngineEventHandler::onRemoteStreamSubscribeAdvice(const char* channel, agora::rtc::uid_t uid,
                                                          int currentStreamType, int suitableStreamType) {
    if (channel == nullptr) {
        return;
    }
    LOG_INFO << "channel=" << channel << " uid=" << uid << " currentStreamType=" << currentStreamType
             << " suitableStreamType=" << suitableStreamType;
    m_engine.notify([&](IRTCEngineEventHandler& h) {
        h.onRemoteStreamSubscribeAdvice(uid, static_cast<REMOTE_VIDEO_STREAM_TYPE>(currentStreamType),
                                        static_cast<REMOTE_VIDEO_STREAM_TYPE>(suitableStreamType));
    });
}

}  // namespace rtc
