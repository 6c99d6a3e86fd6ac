/*
 * Passes local and remote media states to the application and records the local ones in telemetry.
 * Each event is logged, then handed to the handler through m_engine.notify; the states are cast by
 * number, so the application's enums must keep the vendor's values. For local media,
 * localMediaStateEvent then decides whether a record follows, except that a local audio failure
 * becomes an error callback instead.
 */
#include <array>
#include <string_view>

#include "adapters/shared/state_events.h"
#include "adapters/ttt/ttt_engine.h"
#include "adapters/ttt/ttt_engine_event_handler.h"
#include "diagnostics/telemetry/log_reporter.h"

namespace rtc {

namespace {

using corvane::adapters::LocalMedia;

// The local audio state that onLocalAudioStateChanged treats as a failure.
constexpr int kStateFailed = 3;
// The one code the application gets for a local audio failure, whatever the vendor's error; only
// the text tells the causes apart.
constexpr int kAudioDeviceFailure = 24;

struct FailureText {
    int error;
    std::string_view text;
};
// Vendor error codes and the words the application gets for them. The codes have gaps, such as 5,
// so the table is searched by code and not indexed. The array size must follow the number of rows.
constexpr std::array<FailureText, 8> kLocalAudioFailures = {{
    {1, "unknown"},
    {2, "no_permission"},
    {3, "busy"},
    {4, "unknown"},
    {6, "No recording audio device"},
    {7, "No playout audio device"},
    {12, "err while capturing is running"},
    {13, "err while rendering is running"},
}};

// Returns an owned string because the caller needs c_str(), which a string_view does not offer. A
// code without a row gives an empty string, so the error is still sent but without words.
std::string localAudioFailureText(int error) {
    for (const FailureText& row : kLocalAudioFailures) {
        if (row.error == error) {
            return std::string(row.text);
        }
    }
    return {};
}

// Each source file has its own copy in an unnamed namespace, so the equal names do not clash when
// linking.
unsigned low32(TTTRtc::UserId uid) { return static_cast<unsigned>(static_cast<std::uint64_t>(uid)); }

}  // namespace

void CTTTEngineEventHandler::onRemoteVideoStateChanged(TTTRtc::UserId uid, int state, int reason,
                                                       int elapsed) {
    LOG_INFO << "uid:" << uid << ", state:" << state << ", reason:" << reason << ", elapsed:" << elapsed;
    m_engine.notify([&](IRTCEngineEventHandler& h) {
        h.onRemoteVideoStateChanged(low32(uid), static_cast<RTC_REMOTE_VIDEO_STATE>(state),
                                    static_cast<RTC_REMOTE_VIDEO_STATE_REASON>(reason), elapsed);
    });
}

void CTTTEngineEventHandler::onRemoteAudioStateChanged(TTTRtc::UserId uid, int state, int reason,
                                                       int elapsed) {
    LOG_INFO << "uid:" << uid << ", state:" << state << ", reason:" << reason << ", elapsed:" << elapsed;
    m_engine.notify([&](IRTCEngineEventHandler& h) {
        h.onRemoteAudioStateChanged(low32(uid), static_cast<REMOTE_AUDIO_STATE>(state),
                                    static_cast<REMOTE_AUDIO_STATE_REASON>(reason), elapsed);
    });
}

// A video failure takes the same path as any other video state and raises no separate onError,
// unlike local audio below.
void CTTTEngineEventHandler::onLocalVideoStateChanged(int state, int error) {
    LOG_INFO << "state:" << state << ", error=" << error;
    m_engine.notify([&](IRTCEngineEventHandler& h) {
        h.onLocalVideoStateChanged(static_cast<RTC_LOCAL_VIDEO_STREAM_STATE>(state),
                                   static_cast<RTC_LOCAL_VIDEO_STREAM_ERROR>(error));
    });
    // An empty result means that this pair of state and error has no telemetry record.
    if (const auto event = corvane::adapters::localMediaStateEvent(LocalMedia::Video, state, error)) {
        reporter().reportStateEvent(stateEvent(event->type, event->subtype, event->reason));
    }
}

// The state callback comes first in every case. State 3 with error 2 then calls onError with 24
// and "no_permission"; with error 5 the text is empty; with error 0 no onError follows.
void CTTTEngineEventHandler::onLocalAudioStateChanged(int state, int error) {
    LOG_INFO << "state:" << state << ", error=" << error;
    m_engine.notify([&](IRTCEngineEventHandler& h) {
        h.onLocalAudioStateChanged(static_cast<RTC_LOCAL_AUDIO_STREAM_STATE>(state),
                                   static_cast<RTC_LOCAL_AUDIO_STREAM_ERROR>(error));
    });
    if (state == kStateFailed) {
        // A failure is told as an error and sends no state record.
        if (error != 0) {
            const std::string text = localAudioFailureText(error);
            // The text lives only until the end of this block, so a handler that wants to keep it
            // must copy it.
            m_engine.notify([&](IRTCEngineEventHandler& h) {
                h.onError(static_cast<RTC_RET_CODE>(kAudioDeviceFailure), text.c_str());
            });
        }
        return;
    }
    if (const auto event = corvane::adapters::localMediaStateEvent(LocalMedia::Audio, state, error)) {
        reporter().reportStateEvent(stateEvent(event->type, event->subtype, event->reason));
    }
}

}  // namespace rtc
