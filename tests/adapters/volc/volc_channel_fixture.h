#pragma once
// A fixture for tests of the additional channel of engine type 8: the adapter of VolcTest, one
// channel it made for kChannelId, and a recorder of the channel's events registered on it. The
// channel is kept by the fixture and outlives the adapter, as an application's may.
//
//     TEST_F(VolcChannelTest, JoinTellsTheApplication) {
//         ASSERT_EQ(m_channel->joinChannel(), 0);
//         EXPECT_TRUE(m_channelEvents.waitFor("onJoinChannelSuccess(4712, 1234)"));
//     }

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <sstream>
#include <string>
#include <vector>

#include "adapters/volc/volc_channel_manager.h"
#include "adapters/volc/volc_fixture.h"
#include "corvane/events.h"

namespace corvane::test {

// Records the channel's events as "name(arg, arg, ...)" texts, from any thread. `hook` runs after
// each event was recorded, on the thread that delivered it.
class ChannelEventRecorder : public rtc::IRTCChannelEventHandler {
  public:
    std::function<void(const std::string& event)> hook;

    std::vector<std::string> events() const;
    // The recorded events that start with `prefix`, in order.
    std::vector<std::string> eventsStartingWith(const std::string& prefix) const;
    // True once `event` was recorded, now or within `timeout`.
    bool waitFor(const std::string& event, std::chrono::milliseconds timeout = std::chrono::seconds(5));
    void clear();

    void onJoinChannelSuccess(const char* channelId, unsigned int uid) override;
    void onLeaveChannel(const char* channelId) override;
    void onUserJoined(const char* channelId, unsigned int uid) override;
    void onUserOffline(const char* channelId, unsigned int uid) override;
    void onChannelWarning(const char* channelId, int code, const char* message) override;
    void onChannelError(const char* channelId, int code, const char* message) override;
    void onFirstRemoteVideoFrame(const char* channelId, unsigned int uid, int width, int height,
                                 int elapsed) override;
    void onFirstRemoteAudioFrame(const char* channelId, unsigned int uid, int elapsed) override;
    void onRemoteVideoStateChanged(const char* channelId, unsigned int uid, rtc::RTC_REMOTE_VIDEO_STATE state,
                                   rtc::RTC_REMOTE_VIDEO_STATE_REASON reason, int elapsed) override;
    void onRemoteAudioStateChanged(const char* channelId, unsigned int uid, rtc::REMOTE_AUDIO_STATE state,
                                   rtc::REMOTE_AUDIO_STATE_REASON reason, int elapsed) override;
    void onRtcStats(const char* channelId, const rtc::RTCStats& stats) override;
    void onClientRoleChanged(const char* channelId, rtc::CLIENT_ROLE_TYPE oldRole,
                             rtc::CLIENT_ROLE_TYPE newRole) override;
    void onSeiTimestampArrived(const char* channelId, unsigned int uid,
                               unsigned long long timestamp) override;
    void onConnectionStateChanged(const char* channelId, rtc::RTC_CONNECTION_STATE_TYPE state,
                                  rtc::CONNECTION_CHANGED_REASON_TYPE reason) override;
    void onVideoBufferingStateChanged(unsigned int uid, rtc::VIDEO_BUFFERING_STATE state,
                                      long long timestampMs) override;
    void onStreamMessage(unsigned int uid, const char* data, unsigned int length) override;
    void onRemoteAudioStats(rtc::RemoteAudioStats stats) override;
    void onRTCMessage(const char* channelId, unsigned int uid, const char* message,
                      unsigned long long timestamp) override;
    void onUserMuteVideo(const char* channelId, unsigned int uid, bool muted) override;
    void onUserMuteAudio(const char* channelId, unsigned int uid, bool muted) override;

  private:
    template <typename... Args>
    void add(const char* name, const Args&... args) {
        std::ostringstream out;
        out << name << "(";
        [[maybe_unused]] const char* separator = "";
        ((out << separator << args, separator = ", "), ...);
        out << ")";
        record(out.str());
    }
    void record(std::string event);

    mutable std::mutex m_mutex;  // guards m_events
    std::condition_variable m_arrived;
    std::vector<std::string> m_events;
};

class VolcChannelTest : public VolcTest {
  protected:
    static constexpr const char* kChannelId = "4712";
    static constexpr const char* kChannelToken = "volc-channel-token";

    void SetUp() override;

    // Joins the channel and waits until the vendor told it so.
    void joinChannel();
    // The messages that `method` of the channel logged, as "LEVEL message".
    static std::vector<std::string> channelMessagesOf(const std::string& method);

    ChannelEventRecorder m_channelEvents;
    rtc::VolcChannelManager* m_channel = nullptr;  // kept in m_channels
};

}  // namespace corvane::test
