/*
 * Turns the vendor's events about first frames, mutes, devices, picture sizes and snapshots into
 * application callbacks, telemetry records, or both. Callbacks go out through m_engine.notify, or
 * the event is handed to a BaseRtcEngine method; records go straight to the reporter. User ids are
 * cut to 32 bits for the callbacks, while the reporter gets them at full width. Lambdas that
 * capture do so by reference, so they rely on notify running them before the event method returns.
 */
#include <memory>

#include "adapters/shared/state_events.h"
#include "adapters/ttt/ttt_engine.h"
#include "adapters/ttt/ttt_engine_event_handler.h"
#include "diagnostics/telemetry/log_reporter.h"

namespace rtc {

namespace {

// The media type carried by the publish and play start records; a record of one type sets the
// other type's delay to 0.
constexpr std::uint32_t kAudio = 1;
constexpr std::uint32_t kVideo = 2;
// The vendor reports the local user's own picture size under id 0.
constexpr TTTRtc::UserId kLocalUser = 0;

// Keeps the low 32 bits of an id: 4294967301, which is 2^32 + 5, becomes 5. Ids that differ only
// above bit 31 therefore look the same to the application.
unsigned low32(TTTRtc::UserId uid) { return static_cast<unsigned>(static_cast<std::uint64_t>(uid)); }

}  // namespace

// The application's callback takes no delay, so elapsed goes only to the log and the publish
// record.
void CTTTEngineEventHandler::onFirstLocalAudioFrame(int elapsed) {
    LOG_INFO << "elapsed: " << elapsed;
    m_engine.notify([](IRTCEngineEventHandler& h) { h.onFirstLocalAudioFrame(); });
    reporter().startPublish({.code = 0,
                             .msg = "Success",
                             .type = kAudio,
                             .roomStr = m_engine.roomId(),
                             .audioDelay = static_cast<std::uint32_t>(elapsed),
                             .videoDelay = 0,
                             .sessionId = m_engine.callId()});
}

void CTTTEngineEventHandler::onFirstRemoteAudioFrame(TTTRtc::UserId uid, int elapsed) {
    LOG_INFO << "uid: " << uid << " elapsed: " << elapsed;
    // Read once, so the play record and the engine's base method name the same room even if the
    // room changes in between.
    const std::string room = m_engine.roomId();
    reporter().startPlay({.code = 0,
                          .msg = "Success",
                          .type = kAudio,
                          .senderId = static_cast<std::uint64_t>(uid),
                          .roomStr = room,
                          .audioDelay = static_cast<std::uint32_t>(elapsed),
                          .videoDelay = 0});
    // The qualified name calls the base class's method directly, without virtual dispatch, so an
    // override in TTTEngine would not run here.
    m_engine.BaseRtcEngine::onFirstRemoteAudioFrame(room, low32(uid), elapsed);
}

void CTTTEngineEventHandler::onFirstLocalVideoFrame(int width, int height, int elapsed) {
    LOG_INFO << "Resolution: " << width << " x:" << height << " elapsed:" << elapsed;
    m_engine.notify([&](IRTCEngineEventHandler& h) { h.onFirstLocalVideoFrame(width, height); });
    // The call id ties the record to the current call. The unsigned cast assumes a delay of 0 or
    // more; -1 would be recorded as 4294967295.
    reporter().startPublish({.code = 0,
                             .msg = "Success",
                             .type = kVideo,
                             .roomStr = m_engine.roomId(),
                             .audioDelay = 0,
                             .videoDelay = static_cast<std::uint32_t>(elapsed),
                             .sessionId = m_engine.callId()});
    // Gives the reporter a picture size from the first frame on, without waiting for a statistics
    // event. Fields not named here take their default values.
    reporter().setLocalVideoStats({.width = width, .height = height});
}

// Sends no play record: the start of remote video is recorded when the first frame is decoded, in
// onFirstRemoteVideoDecoded.
void CTTTEngineEventHandler::onFirstRemoteVideoFrame(TTTRtc::UserId uid, int width, int height, int elapsed) {
    LOG_INFO << "userID: " << uid << " width: " << width << " height:" << height << " elapsed:" << elapsed;
    m_engine.notify([&](IRTCEngineEventHandler& h) { h.onFirstRemoteVideoFrame(low32(uid), width, height); });
}

// The counterpart of onFirstRemoteAudioFrame for video. The delay in the play record runs to the
// decoded frame, not to the first frame event.
void CTTTEngineEventHandler::onFirstRemoteVideoDecoded(TTTRtc::UserId uid, int width, int height,
                                                       int elapsed) {
    LOG_INFO << "uid: " << uid << " width: " << width << " height:" << height << " elapsed:" << elapsed;
    const std::string room = m_engine.roomId();
    reporter().startPlay({.code = 0,
                          .msg = "Success",
                          .type = kVideo,
                          .senderId = static_cast<std::uint64_t>(uid),
                          .roomStr = room,
                          .audioDelay = 0,
                          .videoDelay = static_cast<std::uint32_t>(elapsed)});
    // This base method takes the full 64-bit id, unlike its audio counterpart above, which gets
    // the low 32 bits.
    m_engine.BaseRtcEngine::onFirstRemoteVideoDecoded(room, static_cast<std::uint64_t>(uid));
}

void CTTTEngineEventHandler::onUserEnableVideo(TTTRtc::UserId uid, bool enabled) {
    LOG_INFO << "user: " << uid << ", video: " << enabled;
    m_engine.notify([&](IRTCEngineEventHandler& h) { h.onUserEnableVideo(low32(uid), enabled); });
    // A placed user's video that comes back needs the layout again; the sending takes the
    // layout's mutex itself.
    if (enabled && m_engine.liveTranscodingHasUser(uid)) {
        m_engine.resendLiveTranscoding();
    }
    // Runs for both values of enabled, so the engine's note of the user's video follows it going
    // off as well as coming back; only the layout is limited to the return.
    m_engine.setRemoteStream(low32(uid), RemoteStream::Video, enabled);
}

void CTTTEngineEventHandler::onUserMuteAudio(TTTRtc::UserId uid, bool muted) {
    LOG_INFO << "user: " << uid << ", muted: " << muted;
    m_engine.notify([&](IRTCEngineEventHandler& h) { h.onUserMuteAudio(low32(uid), muted); });
}

void CTTTEngineEventHandler::onUserMuteVideo(TTTRtc::UserId uid, bool muted) {
    LOG_INFO << "user: " << uid << ", muted: " << muted;
    // The reporter is told before the application and with the full id. The audio mute above has
    // no such step and only reaches the application.
    reporter().setRemoteVideoMuted(static_cast<std::uint64_t>(uid), muted);
    m_engine.notify([&](IRTCEngineEventHandler& h) { h.onUserMuteVideo(low32(uid), muted); });
}

void CTTTEngineEventHandler::onAudioDeviceVolumeChanged(int deviceType, int volume, bool muted) {
    // The helper gets a record of the main room's own user with type and subtype 0, and its answer
    // also decides whether the application hears of the change: on false the event ends here.
    if (!corvane::adapters::reportDeviceVolumeChange(reporter(), stateEvent(0, 0), deviceType, volume,
                                                     muted)) {
        return;
    }
    // The application takes the device type as one byte, so only values from 0 to 255 arrive
    // unchanged.
    m_engine.notify([&](IRTCEngineEventHandler& h) {
        h.onAudioDeviceVolumeChanged(static_cast<unsigned char>(deviceType), volume, muted);
    });
}

void CTTTEngineEventHandler::onVideoDeviceStateChanged(const char* deviceId, int deviceType,
                                                       int deviceState) {
    m_engine.BaseRtcEngine::onVideoDeviceStateChanged(deviceId, deviceType, deviceState);
}

void CTTTEngineEventHandler::onVideoSizeChanged(TTTRtc::UserId uid, int width, int height, int rotation) {
    LOG_INFO << "uid: " << uid << " width: " << width << " height:" << height << " rotation:" << rotation;
    // Only the local user's size goes to telemetry, which keeps it current when the picture
    // changes after the first frame. For a remote user the event is just logged, and in neither
    // case is the application called from here.
    if (uid == kLocalUser) {
        reporter().setLocalVideoStats({.width = width, .height = height});
    }
}

void CTTTEngineEventHandler::onActiveSpeaker(TTTRtc::UserId uid) {
    m_engine.BaseRtcEngine::onActiveSpeaker(low32(uid));
}

void CTTTEngineEventHandler::onAudioDeviceStateChanged(const char* deviceId, int deviceType,
                                                       int deviceState) {
    m_engine.BaseRtcEngine::onAudioDeviceStateChanged(deviceId, deviceType, deviceState);
}

void CTTTEngineEventHandler::onLastmileQuality(int quality) {
    m_engine.notify(
        [&](IRTCEngineEventHandler& h) { h.onLastMileQuality(static_cast<NETWORK_QUALITY_TYPE>(quality)); });
}

void CTTTEngineEventHandler::onTakePreEncodeSnapshot(const unsigned char* data, int size) {
    LOG_INFO << "onTakePreEncodeSnapshot start";
    // The queue keeps the newest images only; the report thread uploads them.
    m_engine.pushReportImage(std::make_shared<ByteArrayParam>(data, size));
}

// The vendor's reason is left unnamed because it is neither logged nor passed on. Both stream
// types are cast by number, so the vendor's values must match those of REMOTE_VIDEO_STREAM_TYPE.
void CTTTEngineEventHandler::onRemoteStreamSubscribeAdvice(int, TTTRtc::UserId uid, int currentStreamType,
                                                           int suitableStreamType) {
    LOG_INFO << "uid:" << uid << ", currentStreamType:" << currentStreamType
             << ", suitableStreamType:" << suitableStreamType;
    m_engine.notify([&](IRTCEngineEventHandler& h) {
        h.onRemoteStreamSubscribeAdvice(low32(uid), static_cast<REMOTE_VIDEO_STREAM_TYPE>(currentStreamType),
                                        static_cast<REMOTE_VIDEO_STREAM_TYPE>(suitableStreamType));
    });
}

}  // namespace rtc
