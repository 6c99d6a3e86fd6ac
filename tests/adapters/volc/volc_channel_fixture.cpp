/*
 * Turns the channel's callbacks into lines of text and sets up the channel that the tests drive.
 * Each callback override hands its name and arguments to add, and record stores the finished line
 * under a mutex, wakes waiting threads and runs the optional hook. Callbacks may come from other
 * threads than the test's, so the readers take the same mutex and work on copies. VolcChannelTest
 * creates the channel on the engine made by its base class and attaches the recorder before a test
 * body starts.
 */
#include "adapters/volc/volc_channel_fixture.h"

#include <utility>

#include "support/log_capture.h"

namespace corvane::test {

// Returns a copy made under the lock, so a caller can walk through it while further events arrive.
std::vector<std::string> ChannelEventRecorder::events() const {
    std::lock_guard lock(m_mutex);
    return m_events;
}

std::vector<std::string> ChannelEventRecorder::eventsStartingWith(const std::string& prefix) const {
    std::vector<std::string> found;
    // The loop owns the copy that events() returned, so moving strings out of it leaves the
    // recorder's own list intact, and the lock is not held while filtering.
    for (std::string& event : events()) {
        if (event.starts_with(prefix)) {
            found.push_back(std::move(event));
        }
    }
    return found;
}

bool ChannelEventRecorder::waitFor(const std::string& event, std::chrono::milliseconds timeout) {
    std::unique_lock lock(m_mutex);
    // The condition is checked before the first wait, so an event recorded earlier counts at once.
    // The whole line must match, arguments included; the result is false if the time runs out
    // first.
    return m_arrived.wait_for(lock, timeout, [&] {
        for (const std::string& recorded : m_events) {
            if (recorded == event) {
                return true;
            }
        }
        return false;
    });
}

// A later waitFor can then be met only by events recorded after this call.
void ChannelEventRecorder::clear() {
    std::lock_guard lock(m_mutex);
    m_events.clear();
}

void ChannelEventRecorder::record(std::string event) {
    {
        // The lock ends with this block, before the hook runs, so a hook may call events() or
        // clear() without locking the same mutex twice.
        std::lock_guard lock(m_mutex);
        // Stored as a copy, because the hook still needs the text below.
        m_events.push_back(event);
    }
    m_arrived.notify_all();
    if (hook) {
        // Runs on the thread that raised the event, so a slow hook holds up that callback.
        hook(event);
    }
}

void ChannelEventRecorder::onJoinChannelSuccess(const char* channelId, unsigned int uid) {
    // The result is a line such as "onJoinChannelSuccess(4712, 1234)", the form that tests pass to
    // waitFor and compare against.
    add("onJoinChannelSuccess", channelId, uid);
}
void ChannelEventRecorder::onLeaveChannel(const char* channelId) { add("onLeaveChannel", channelId); }
void ChannelEventRecorder::onUserJoined(const char* channelId, unsigned int uid) {
    add("onUserJoined", channelId, uid);
}
void ChannelEventRecorder::onUserOffline(const char* channelId, unsigned int uid) {
    add("onUserOffline", channelId, uid);
}
void ChannelEventRecorder::onChannelWarning(const char* channelId, int code, const char* message) {
    add("onChannelWarning", channelId, code, message);
}
void ChannelEventRecorder::onChannelError(const char* channelId, int code, const char* message) {
    add("onChannelError", channelId, code, message);
}
void ChannelEventRecorder::onFirstRemoteVideoFrame(const char* channelId, unsigned int uid, int width,
                                                   int height, int elapsed) {
    add("onFirstRemoteVideoFrame", channelId, uid, width, height, elapsed);
}
void ChannelEventRecorder::onFirstRemoteAudioFrame(const char* channelId, unsigned int uid, int elapsed) {
    add("onFirstRemoteAudioFrame", channelId, uid, elapsed);
}
void ChannelEventRecorder::onRemoteVideoStateChanged(const char* channelId, unsigned int uid,
                                                     rtc::RTC_REMOTE_VIDEO_STATE state,
                                                     rtc::RTC_REMOTE_VIDEO_STATE_REASON reason, int elapsed) {
    // Enums are recorded as their numbers, so expected lines read like
    // "onRemoteVideoStateChanged(4712, 77, 2, 6, 0)": state, reason, elapsed.
    add("onRemoteVideoStateChanged", channelId, uid, static_cast<int>(state), static_cast<int>(reason),
        elapsed);
}
void ChannelEventRecorder::onRemoteAudioStateChanged(const char* channelId, unsigned int uid,
                                                     rtc::REMOTE_AUDIO_STATE state,
                                                     rtc::REMOTE_AUDIO_STATE_REASON reason, int elapsed) {
    add("onRemoteAudioStateChanged", channelId, uid, static_cast<int>(state), static_cast<int>(reason),
        elapsed);
}
void ChannelEventRecorder::onRtcStats(const char* channelId, const rtc::RTCStats& stats) {
    // Only duration and memory are kept; a test on any other figure has to extend this line and
    // the expected texts with it.
    add("onRtcStats", channelId, stats.duration, stats.memoryAppUsageInKbytes);
}
void ChannelEventRecorder::onClientRoleChanged(const char* channelId, rtc::CLIENT_ROLE_TYPE oldRole,
                                               rtc::CLIENT_ROLE_TYPE newRole) {
    add("onClientRoleChanged", channelId, static_cast<int>(oldRole), static_cast<int>(newRole));
}
void ChannelEventRecorder::onSeiTimestampArrived(const char* channelId, unsigned int uid,
                                                 unsigned long long timestamp) {
    add("onSeiTimestampArrived", channelId, uid, timestamp);
}
void ChannelEventRecorder::onConnectionStateChanged(const char* channelId,
                                                    rtc::RTC_CONNECTION_STATE_TYPE state,
                                                    rtc::CONNECTION_CHANGED_REASON_TYPE reason) {
    add("onConnectionStateChanged", channelId, static_cast<int>(state), static_cast<int>(reason));
}
void ChannelEventRecorder::onVideoBufferingStateChanged(unsigned int uid, rtc::VIDEO_BUFFERING_STATE state,
                                                        long long) {
    // The time argument is left out of the line, so expected texts do not depend on when the event
    // came.
    add("onVideoBufferingStateChanged", uid, static_cast<int>(state));
}
void ChannelEventRecorder::onStreamMessage(unsigned int uid, const char* data, unsigned int length) {
    // The data is read by its length and needs no terminating zero; the line holds sizes only, not
    // the content.
    add("onStreamMessage", uid, length, std::string(data, length).size());
}
void ChannelEventRecorder::onRemoteAudioStats(rtc::RemoteAudioStats stats) {
    add("onRemoteAudioStats", stats.uid, stats.rttMs, stats.sampleRate);
}
void ChannelEventRecorder::onRTCMessage(const char* channelId, unsigned int uid, const char* message,
                                        unsigned long long timestamp) {
    add("onRTCMessage", channelId, uid, message, timestamp);
}
void ChannelEventRecorder::onUserMuteVideo(const char* channelId, unsigned int uid, bool muted) {
    add("onUserMuteVideo", channelId, uid, muted);
}
void ChannelEventRecorder::onUserMuteAudio(const char* channelId, unsigned int uid, bool muted) {
    // The flag shows up as 0 or 1, as in "onUserMuteAudio(4712, 77, 1)".
    add("onUserMuteAudio", channelId, uid, muted);
}

void VolcChannelTest::SetUp() {
    // Must come first, since m_engine is used right below.
    VolcTest::SetUp();
    m_channel = static_cast<rtc::VolcChannelManager*>(
        keep(m_engine->initWithChannelInfo(kChannelToken, kAppId, kChannelId, kUserId, kEngineType)));
    // A fatal failure in SetUp keeps GoogleTest from running the test body, so tests can use
    // m_channel without checking it.
    ASSERT_NE(m_channel, nullptr);
    m_channel->registerChannelEventHandler(&m_channelEvents);
}

void VolcChannelTest::joinChannel() {
    // A result of 0 only means that the join was started; the wait below is what shows that it
    // succeeded. A failed ASSERT returns from this helper alone, not from the calling test.
    ASSERT_EQ(m_channel->joinChannel(), 0);
    ASSERT_TRUE(m_channelEvents.waitFor("onJoinChannelSuccess(4712, 1234)"));
}

std::vector<std::string> VolcChannelTest::channelMessagesOf(const std::string& method) {
    std::vector<std::string> messages;
    // Adds the class prefix, so callers give the bare method name; each line comes back with its
    // level in front, as in "WARN elapsed is null".
    for (const LogLine& line : LogCapture::linesOf("rtc::VolcChannelManager::" + method)) {
        messages.push_back(line.level + " " + line.message);
    }
    return messages;
}

}  // namespace corvane::test
