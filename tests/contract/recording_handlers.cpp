/*
 * Turns each engine and channel callback into one line of text in the handler's log: the
 * callback's name, then its arguments separated by spaces. Tests wait for these lines, so the
 * wording and the argument order are a format they depend on. The join and error callbacks then
 * run an optional hook, through which a test can act from inside the callback. The frame observers
 * write no text; some of their callbacks update atomic values that another thread can read, and
 * all of them return true.
 */
#include "contract/recording_handlers.h"

#include <string>

namespace corvane::contract {
namespace {

// Building a std::string from a null pointer is undefined, so null becomes the visible word
// "(null)", which also keeps it apart from an empty string.
std::string text(const char* value) { return value == nullptr ? std::string("(null)") : std::string(value); }

// The length decides where the text ends: the data needs no terminator, and zero bytes inside it
// are kept. A length of 0 with a non-null pointer gives an empty string.
std::string bytes(const char* data, unsigned int length) {
    return data == nullptr ? std::string("(null)") : std::string(data, length);
}

}  // namespace

void EngineEvents::onJoinedRoom(unsigned int uid, const char* roomId) {
    // User 7 joining room "a" gives "onJoinedRoom 7 a". The line is added before the hook runs, so
    // whatever the hook sets off is logged after it.
    log.add("onJoinedRoom " + std::to_string(uid) + " " + text(roomId));
    // Calling an empty std::function throws std::bad_function_call, hence the test for a hook that
    // was not set.
    if (joinedHook) {
        joinedHook();
    }
}

void EngineEvents::onLeaveRoom() { log.add("onLeaveRoom"); }

void EngineEvents::onUserJoined(unsigned int uid) { log.add("onUserJoined " + std::to_string(uid)); }

void EngineEvents::onUserOffline(unsigned int uid) { log.add("onUserOffline " + std::to_string(uid)); }

void EngineEvents::onConnectionStateChanged(rtc::RTC_CONNECTION_STATE_TYPE state, const char* reason) {
    // Enum values are logged as their numbers, so an expectation has to pass the enumerator
    // through std::to_string as well.
    log.add("onConnectionStateChanged " + std::to_string(state) + " " + text(reason));
}

void EngineEvents::onError(rtc::RTC_RET_CODE code, const char* message) {
    log.add("onError " + std::to_string(code) + " " + text(message));
    if (errorHook) {
        errorHook(code);
    }
}

void EngineEvents::onSeiTimestampArrived(unsigned int uid, unsigned long long timestamp) {
    log.add("onSeiTimestampArrived " + std::to_string(uid) + " " + std::to_string(timestamp));
}

void EngineEvents::onStreamMessage(unsigned int uid, const char* data, unsigned int length) {
    log.add("onStreamMessage " + std::to_string(uid) + " " + bytes(data, length));
}

void EngineEvents::onRtmpStreamingStateChanged(const char* url, rtc::RTMP_STREAM_PUBLISH_STATE state,
                                               rtc::RTMP_STREAM_PUBLISH_ERROR error) {
    // The state comes before the error, which lets a test match the address and state without
    // naming an error code.
    log.add("onRtmpStreamingStateChanged " + text(url) + " " + std::to_string(state) + " " +
            std::to_string(error));
}

void EngineEvents::onChannelMediaRelayStateChanged(rtc::CHANNEL_MEDIA_RELAY_STATE state,
                                                   rtc::CHANNEL_MEDIA_RELAY_ERROR error) {
    log.add("onChannelMediaRelayStateChanged " + std::to_string(state) + " " + std::to_string(error));
}

void EngineEvents::onEngineChangeNotify() { log.add("onEngineChangeNotify"); }

void ChannelEvents::onJoinChannelSuccess(const char* channelId, unsigned int uid) {
    // Here the channel id comes before the user id, the reverse of the engine's onJoinedRoom line.
    log.add("onJoinChannelSuccess " + text(channelId) + " " + std::to_string(uid));
    if (joinedHook) {
        joinedHook();
    }
}

void ChannelEvents::onLeaveChannel(const char* channelId) { log.add("onLeaveChannel " + text(channelId)); }

void ChannelEvents::onUserJoined(const char* channelId, unsigned int uid) {
    log.add("onUserJoined " + text(channelId) + " " + std::to_string(uid));
}

void ChannelEvents::onUserOffline(const char* channelId, unsigned int uid) {
    log.add("onUserOffline " + text(channelId) + " " + std::to_string(uid));
}

void ChannelEvents::onChannelError(const char* channelId, int code, const char* message) {
    log.add("onChannelError " + text(channelId) + " " + std::to_string(code) + " " + text(message));
}

void ChannelEvents::onSeiTimestampArrived(const char* channelId, unsigned int uid,
                                          unsigned long long timestamp) {
    log.add("onSeiTimestampArrived " + text(channelId) + " " + std::to_string(uid) + " " +
            std::to_string(timestamp));
}

void ChannelEvents::onStreamMessage(unsigned int uid, const char* data, unsigned int length) {
    // This callback receives no channel id, so the line has the same form as the one from
    // EngineEvents.
    log.add("onStreamMessage " + std::to_string(uid) + " " + bytes(data, length));
}

bool VideoFrames::onCaptureVideoFrame(rtc::VideoFrame& /*frame*/) {
    ++captured;
    return true;
}

bool VideoFrames::onScaleRenderVideoFrame(rtc::VideoFrame& /*frame*/) { return true; }

bool VideoFrames::onRenderVideoFrame(unsigned int uid, rtc::VideoFrame& frame) {
    // The user and width are stored before the count goes up. A thread that sees the new count
    // therefore also sees the values of that frame, or of a later one.
    renderedUser = uid;
    renderedWidth = frame.width;
    ++rendered;
    return true;
}

// Accepts the frame without counting it.
bool VideoFrames::onPreEncodeVideoFrame(rtc::VideoFrame& /*frame*/) { return true; }

bool VideoFrames::onEncodedVideoFrame(rtc::EncodedVideoFrameInfo* /*info*/) { return true; }

bool AudioFrames::onRecordAudioFrame(rtc::AudioFrame& /*frame*/) {
    ++recorded;
    return true;
}

bool AudioFrames::onPlaybackAudioFrame(rtc::AudioFrame& /*frame*/) {
    ++played;
    return true;
}

bool AudioFrames::onMixedAudioFrame(rtc::AudioFrame& /*frame*/) { return true; }

bool AudioFrames::onUserAudioFrame(unsigned int /*uid*/, rtc::AudioFrame& /*frame*/) { return true; }

bool AudioFrames::onAudioFrameExtra(const char* /*channelId*/, unsigned int /*uid*/,
                                    rtc::AudioFrame& /*frame*/) {
    return true;
}

}  // namespace corvane::contract
