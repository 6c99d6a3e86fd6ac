// The exported event interfaces: their special members and the empty default body of every
// callback, so that an application overrides only what it needs and the library exports the rest.
#include "corvane/events.h"

namespace rtc {

// Defaulted here and not at the declarations, so that the generated bodies are compiled into the
// library and an application's handler links to them.
IRTCEngineEventHandler::IRTCEngineEventHandler() = default;
// The implicit copy constructor of a derived handler calls this one for its base part.
IRTCEngineEventHandler::IRTCEngineEventHandler(const IRTCEngineEventHandler&) = default;
// Assignment never changes the dynamic type: the target handler keeps its own overrides, whatever
// the source's class is.
IRTCEngineEventHandler& IRTCEngineEventHandler::operator=(const IRTCEngineEventHandler&) = default;
// By the time this body runs the derived part is gone, and a virtual call on the object would
// reach the empty bodies below, not the application's overrides. No callback may therefore be
// under way, or still to come, when a handler's destruction begins.
IRTCEngineEventHandler::~IRTCEngineEventHandler() = default;

// The parameter names are commented out because the bodies ignore their arguments; they still tell
// an override what each position means. Here the user comes before the room, while
// `onJoinChannelSuccess` takes the channel first.
void IRTCEngineEventHandler::onJoinedRoom(unsigned int /*uid*/, const char* /*roomId*/) {}
void IRTCEngineEventHandler::onLeaveRoom() {}
// The old value comes before the new one, as in the publish and subscribe callbacks. Both have one
// type, so an override that names them the other way round still compiles.
void IRTCEngineEventHandler::onClientRoleChanged(CLIENT_ROLE_TYPE /*oldRole*/, CLIENT_ROLE_TYPE /*newRole*/) {
}
// Only the user is passed. A handler that must tell rooms apart gets the channel from the callback
// of the same name in `IRTCChannelEventHandler`.
void IRTCEngineEventHandler::onUserJoined(unsigned int /*uid*/) {}
void IRTCEngineEventHandler::onUserOffline(unsigned int /*uid*/) {}
// The reason is text here, but a `CONNECTION_CHANGED_REASON_TYPE` in the channel interface, so
// code shared by both has to convert one of them.
void IRTCEngineEventHandler::onConnectionStateChanged(RTC_CONNECTION_STATE_TYPE /*state*/,
                                                      const char* /*reason*/) {}
// Carries one rating and no user; `onNetworkQuality` is the callback that has a user and separate
// values for the two directions.
void IRTCEngineEventHandler::onLastMileQuality(NETWORK_QUALITY_TYPE /*quality*/) {}
// The parameter list equals that of `onVideoDeviceStateChanged`, so an application can send both
// to one function and branch on the device type.
void IRTCEngineEventHandler::onAudioDeviceStateChanged(const char* /*deviceId*/,
                                                       RTC_MEDIA_DEVICE_TYPE /*deviceType*/,
                                                       RTC_MEDIA_DEVICE_STATE_TYPE /*state*/) {}
void IRTCEngineEventHandler::onVideoDeviceStateChanged(const char* /*deviceId*/,
                                                       RTC_MEDIA_DEVICE_TYPE /*deviceType*/,
                                                       RTC_MEDIA_DEVICE_STATE_TYPE /*state*/) {}
void IRTCEngineEventHandler::onFirstLocalVideoFrame(int /*width*/, int /*height*/) {}
void IRTCEngineEventHandler::onFirstLocalAudioFrame() {}
// The user precedes the size, unlike the local variant, which has no user at all. The channel
// variant also appends an elapsed value.
void IRTCEngineEventHandler::onFirstRemoteVideoFrame(unsigned int /*uid*/, int /*width*/, int /*height*/) {}
void IRTCEngineEventHandler::onFirstRemoteAudioFrame(unsigned int /*uid*/) {}
void IRTCEngineEventHandler::onUserMuteVideo(unsigned int /*uid*/, bool /*muted*/) {}
void IRTCEngineEventHandler::onUserMuteAudio(unsigned int /*uid*/, bool /*muted*/) {}
// This flag has the opposite sense to the one in `onUserMuteVideo`: true is enabled here and muted
// there. Code that folds both into one "has video" state must negate the mute flag.
void IRTCEngineEventHandler::onUserEnableVideo(unsigned int /*uid*/, bool /*enabled*/) {}
void IRTCEngineEventHandler::onActiveSpeaker(unsigned int /*uid*/) {}
// A derived class that declares just one `onAudioVolume` hides the other overload from calls made
// through the derived type; a using-declaration brings it back. Calls through the base still reach
// both.
void IRTCEngineEventHandler::onAudioVolume(unsigned int /*uid*/, unsigned int /*volume*/) {}
// This default does not forward to the two-argument overload. A handler that overrides only the
// shorter one gets nothing from a call that carries voice activity.
void IRTCEngineEventHandler::onAudioVolume(unsigned int /*uid*/, unsigned int /*volume*/,
                                           int /*voiceActivity*/) {}
// The code is an `RTC_RET_CODE` here and a plain int in `onChannelError`; converting that int to
// the enum takes a cast.
void IRTCEngineEventHandler::onError(RTC_RET_CODE /*code*/, const char* /*message*/) {}
// The name comes third from the end and the identifier last, with the error code between them.
// Both are `const char*`, so mixing them up in an override is not caught by the compiler.
void IRTCEngineEventHandler::onDeviceError(int /*deviceKind*/, const char* /*deviceName*/, int /*errorCode*/,
                                           const char* /*deviceId*/) {}
// Passed by reference, so an override that needs the statistics after it returns should copy them
// and not keep the address.
void IRTCEngineEventHandler::onRTCStats(const RTCStats& /*stats*/) {}
// The timestamp is unsigned, while the buffering callbacks pass a signed one. Comparing the two
// directly converts the signed side: with 64-bit values, -1 becomes 18446744073709551615.
void IRTCEngineEventHandler::onSeiTimestampArrived(unsigned int /*uid*/, unsigned long long /*timestamp*/) {}
void IRTCEngineEventHandler::onRtmpStreamingStateChanged(const char* /*url*/,
                                                         RTMP_STREAM_PUBLISH_STATE /*state*/,
                                                         RTMP_STREAM_PUBLISH_ERROR /*error*/) {}
// The order is state, code, detail, message. The stop callback below places the message before the
// two numbers, so a handler body cannot be carried over without reordering.
void IRTCEngineEventHandler::onStartCloudRecordStateChanged(const std::string& /*taskId*/, int /*state*/,
                                                            int /*code*/, int /*detail*/,
                                                            const std::string& /*message*/) {}
void IRTCEngineEventHandler::onStopCloudRecordStateChanged(const std::string& /*taskId*/, int /*state*/,
                                                           const std::string& /*message*/, int /*code*/,
                                                           int /*detail*/) {}
// Takes the same parameter list as the start callback above. The doubled "State" belongs to the
// exported name, and an override has to repeat it.
void IRTCEngineEventHandler::onHttpMetadataStateStateChanged(const std::string& /*taskId*/, int /*state*/,
                                                             int /*code*/, int /*detail*/,
                                                             const std::string& /*message*/) {}
// State and error are plain ints, not the enums of `onRtmpStreamingStateChanged`, so the compiler
// does not stop an override from swapping them.
void IRTCEngineEventHandler::onRtmpUplinesStateChanged(const char* /*url*/, int /*state*/, int /*error*/,
                                                       const Stru_RtmpUplinesInfo& /*info*/) {}
void IRTCEngineEventHandler::onRemoteAudioStateChanged(unsigned int /*uid*/, REMOTE_AUDIO_STATE /*state*/,
                                                       REMOTE_AUDIO_STATE_REASON /*reason*/,
                                                       int /*elapsed*/) {}
void IRTCEngineEventHandler::onRemoteVideoStateChanged(unsigned int /*uid*/, RTC_REMOTE_VIDEO_STATE /*state*/,
                                                       RTC_REMOTE_VIDEO_STATE_REASON /*reason*/,
                                                       int /*elapsed*/) {}
// The local variants pair the state with an error, where the remote ones give a reason, a user and
// an elapsed value.
void IRTCEngineEventHandler::onLocalVideoStateChanged(RTC_LOCAL_VIDEO_STREAM_STATE /*state*/,
                                                      RTC_LOCAL_VIDEO_STREAM_ERROR /*error*/) {}
void IRTCEngineEventHandler::onLocalAudioStateChanged(RTC_LOCAL_AUDIO_STREAM_STATE /*state*/,
                                                      RTC_LOCAL_AUDIO_STREAM_ERROR /*error*/) {}
// Has no arguments, so an override must get whatever it needs to know from elsewhere.
void IRTCEngineEventHandler::onEngineChangeNotify() {}
void IRTCEngineEventHandler::onKick(int /*code*/) {}
// Both ratings are ints, the sending side first; using them as the `NETWORK_QUALITY_TYPE` of
// `onLastMileQuality` takes a cast.
void IRTCEngineEventHandler::onNetworkQuality(unsigned int /*uid*/, int /*txQuality*/, int /*rxQuality*/) {}
void IRTCEngineEventHandler::onVideoBufferingStateChanged(unsigned int /*uid*/,
                                                          VIDEO_BUFFERING_STATE /*state*/,
                                                          long long /*timestampMs*/) {}
void IRTCEngineEventHandler::onAudioBufferingStateChanged(unsigned int /*uid*/,
                                                          AUDIO_BUFFERING_STATE /*state*/,
                                                          long long /*timestampMs*/) {}
// The statistics come by value, so an override owns its copy and may keep or change it, unlike the
// reference in `onRTCStats`.
void IRTCEngineEventHandler::onLocalVideoStats(LocalVideoStats /*stats*/) {}
void IRTCEngineEventHandler::onRemoteVideoStats(RemoteVideoStats /*stats*/) {}
// The length travels with the data: read that many bytes and do not count on a terminating zero.
void IRTCEngineEventHandler::onStreamMessage(unsigned int /*uid*/, const char* /*data*/,
                                             unsigned int /*length*/) {}
void IRTCEngineEventHandler::onChannelMediaRelayStateChanged(CHANNEL_MEDIA_RELAY_STATE /*state*/,
                                                             CHANNEL_MEDIA_RELAY_ERROR /*error*/) {}
void IRTCEngineEventHandler::onChannelMediaRelayEvent(CHANNEL_MEDIA_RELAY_EVENT /*event*/) {}
// Current type first, suggested type second. They share one enum, so only the order tells them
// apart.
void IRTCEngineEventHandler::onRemoteStreamSubscribeAdvice(unsigned int /*uid*/,
                                                           REMOTE_VIDEO_STREAM_TYPE /*currentType*/,
                                                           REMOTE_VIDEO_STREAM_TYPE /*suitableType*/) {}
// The device type is an unsigned char, not an `RTC_MEDIA_DEVICE_TYPE`. Streamed to a
// `std::ostream` it prints as a character; convert it to int to log a number.
void IRTCEngineEventHandler::onAudioDeviceVolumeChanged(unsigned char /*deviceType*/, int /*volume*/,
                                                        bool /*muted*/) {}
// The publish and subscribe callbacks end in "Change", not "Changed". Mark overrides with
// `override`: a misspelt name would otherwise declare a new function and leave this empty body in
// place.
void IRTCEngineEventHandler::onAudioPublishStateChange(const char* /*roomId*/,
                                                       STREAM_PUBLISH_STATE /*oldState*/,
                                                       STREAM_PUBLISH_STATE /*newState*/, int /*elapsed*/) {}
void IRTCEngineEventHandler::onVideoPublishStateChange(const char* /*roomId*/,
                                                       STREAM_PUBLISH_STATE /*oldState*/,
                                                       STREAM_PUBLISH_STATE /*newState*/, int /*elapsed*/) {}
// Differs from the publish callbacks by the user after the room, and by its own state enum.
void IRTCEngineEventHandler::onAudioSubscribeStateChange(const char* /*roomId*/, unsigned int /*uid*/,
                                                         STREAM_SUBSCRIBE_STATE /*oldState*/,
                                                         STREAM_SUBSCRIBE_STATE /*newState*/,
                                                         int /*elapsed*/) {}
void IRTCEngineEventHandler::onVideoSubscribeStateChange(const char* /*roomId*/, unsigned int /*uid*/,
                                                         STREAM_SUBSCRIBE_STATE /*oldState*/,
                                                         STREAM_SUBSCRIBE_STATE /*newState*/,
                                                         int /*elapsed*/) {}
void IRTCEngineEventHandler::onLocalAudioStats(LocalAudioStats /*stats*/) {}
void IRTCEngineEventHandler::onRemoteAudioStats(RemoteAudioStats /*stats*/) {}
// Unlike `onStreamMessage`, this passes no length, only the pointer and a timestamp.
void IRTCEngineEventHandler::onRTCMessage(unsigned int /*uid*/, const char* /*message*/,
                                          unsigned long long /*timestamp*/) {}

// As for the engine interface, the special members get their bodies in the library.
IRTCChannelEventHandler::IRTCChannelEventHandler() = default;
IRTCChannelEventHandler::IRTCChannelEventHandler(const IRTCChannelEventHandler&) = default;
IRTCChannelEventHandler& IRTCChannelEventHandler::operator=(const IRTCChannelEventHandler&) = default;
IRTCChannelEventHandler::~IRTCChannelEventHandler() = default;

// Most callbacks from here on lead with the channel, so one handler object can serve several
// channels and sort events by that argument.
void IRTCChannelEventHandler::onJoinChannelSuccess(const char* /*channelId*/, unsigned int /*uid*/) {}
void IRTCChannelEventHandler::onLeaveChannel(const char* /*channelId*/) {}
void IRTCChannelEventHandler::onUserJoined(const char* /*channelId*/, unsigned int /*uid*/) {}
void IRTCChannelEventHandler::onUserOffline(const char* /*channelId*/, unsigned int /*uid*/) {}
// Warnings have a callback in this interface only; its parameters equal those of `onChannelError`,
// so only the function tells the severity.
void IRTCChannelEventHandler::onChannelWarning(const char* /*channelId*/, int /*code*/,
                                               const char* /*message*/) {}
void IRTCChannelEventHandler::onChannelError(const char* /*channelId*/, int /*code*/,
                                             const char* /*message*/) {}
void IRTCChannelEventHandler::onFirstRemoteVideoFrame(const char* /*channelId*/, unsigned int /*uid*/,
                                                      int /*width*/, int /*height*/, int /*elapsed*/) {}
void IRTCChannelEventHandler::onFirstRemoteAudioFrame(const char* /*channelId*/, unsigned int /*uid*/,
                                                      int /*elapsed*/) {}
void IRTCChannelEventHandler::onRemoteVideoStateChanged(const char* /*channelId*/, unsigned int /*uid*/,
                                                        RTC_REMOTE_VIDEO_STATE /*state*/,
                                                        RTC_REMOTE_VIDEO_STATE_REASON /*reason*/,
                                                        int /*elapsed*/) {}
void IRTCChannelEventHandler::onRemoteAudioStateChanged(const char* /*channelId*/, unsigned int /*uid*/,
                                                        REMOTE_AUDIO_STATE /*state*/,
                                                        REMOTE_AUDIO_STATE_REASON /*reason*/,
                                                        int /*elapsed*/) {}
// Spelled `onRtcStats` here and `onRTCStats` in the engine interface; an override must match the
// case of the one it means.
void IRTCChannelEventHandler::onRtcStats(const char* /*channelId*/, const RTCStats& /*stats*/) {}
void IRTCChannelEventHandler::onClientRoleChanged(const char* /*channelId*/, CLIENT_ROLE_TYPE /*oldRole*/,
                                                  CLIENT_ROLE_TYPE /*newRole*/) {}
void IRTCChannelEventHandler::onSeiTimestampArrived(const char* /*channelId*/, unsigned int /*uid*/,
                                                    unsigned long long /*timestamp*/) {}
void IRTCChannelEventHandler::onConnectionStateChanged(const char* /*channelId*/,
                                                       RTC_CONNECTION_STATE_TYPE /*state*/,
                                                       CONNECTION_CHANGED_REASON_TYPE /*reason*/) {}
// No channel is passed, and the signature equals the engine interface's. In a class that derives
// from both interfaces, one override serves both and cannot tell from its arguments which side
// called.
void IRTCChannelEventHandler::onVideoBufferingStateChanged(unsigned int /*uid*/,
                                                           VIDEO_BUFFERING_STATE /*state*/,
                                                           long long /*timestampMs*/) {}
void IRTCChannelEventHandler::onAudioBufferingStateChanged(unsigned int /*uid*/,
                                                           AUDIO_BUFFERING_STATE /*state*/,
                                                           long long /*timestampMs*/) {}
void IRTCChannelEventHandler::onStreamMessage(unsigned int /*uid*/, const char* /*data*/,
                                              unsigned int /*length*/) {}
void IRTCChannelEventHandler::onRemoteStreamSubscribeAdvice(const char* /*channelId*/, unsigned int /*uid*/,
                                                            REMOTE_VIDEO_STREAM_TYPE /*currentType*/,
                                                            REMOTE_VIDEO_STREAM_TYPE /*suitableType*/) {}
// Same types and order as the engine's variant, with the channel where that one has the room.
void IRTCChannelEventHandler::onAudioPublishStateChange(const char* /*channelId*/,
                                                        STREAM_PUBLISH_STATE /*oldState*/,
                                                        STREAM_PUBLISH_STATE /*newState*/, int /*elapsed*/) {}
void IRTCChannelEventHandler::onVideoPublishStateChange(const char* /*channelId*/,
                                                        STREAM_PUBLISH_STATE /*oldState*/,
                                                        STREAM_PUBLISH_STATE /*newState*/, int /*elapsed*/) {}
void IRTCChannelEventHandler::onAudioSubscribeStateChange(const char* /*channelId*/, unsigned int /*uid*/,
                                                          STREAM_SUBSCRIBE_STATE /*oldState*/,
                                                          STREAM_SUBSCRIBE_STATE /*newState*/,
                                                          int /*elapsed*/) {}
void IRTCChannelEventHandler::onVideoSubscribeStateChange(const char* /*channelId*/, unsigned int /*uid*/,
                                                          STREAM_SUBSCRIBE_STATE /*oldState*/,
                                                          STREAM_SUBSCRIBE_STATE /*newState*/,
                                                          int /*elapsed*/) {}
void IRTCChannelEventHandler::onRtmpStreamingStateChanged(const char* /*channelId*/, const char* /*url*/,
                                                          RTMP_STREAM_PUBLISH_STATE /*state*/,
                                                          RTMP_STREAM_PUBLISH_ERROR /*error*/) {}
// Has no channel argument either, so a handler that needs one per channel must use a separate
// object for each.
void IRTCChannelEventHandler::onRemoteVideoStats(RemoteVideoStats /*stats*/) {}
void IRTCChannelEventHandler::onRemoteAudioStats(RemoteAudioStats /*stats*/) {}
void IRTCChannelEventHandler::onKick(const char* /*channelId*/, int /*code*/) {}
void IRTCChannelEventHandler::onChannelMediaRelayStateChanged(CHANNEL_MEDIA_RELAY_STATE /*state*/,
                                                              CHANNEL_MEDIA_RELAY_ERROR /*error*/) {}
void IRTCChannelEventHandler::onChannelMediaRelayEvent(CHANNEL_MEDIA_RELAY_EVENT /*event*/) {}
void IRTCChannelEventHandler::onNetworkQuality(const char* /*channelId*/, unsigned int /*uid*/,
                                               int /*txQuality*/, int /*rxQuality*/) {}
// The channel and the message are both `const char*`, kept apart by the user between them.
void IRTCChannelEventHandler::onRTCMessage(const char* /*channelId*/, unsigned int /*uid*/,
                                           const char* /*message*/, unsigned long long /*timestamp*/) {}
void IRTCChannelEventHandler::onUserMuteVideo(const char* /*channelId*/, unsigned int /*uid*/,
                                              bool /*muted*/) {}
void IRTCChannelEventHandler::onUserMuteAudio(const char* /*channelId*/, unsigned int /*uid*/,
                                              bool /*muted*/) {}

}  // namespace rtc
