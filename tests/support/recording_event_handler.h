#pragma once
// An application event handler that records the events reaching it, for tests of the adapters.
//
//     RecordingEventHandler events;
//     engine.registerEventHandler(&events);
//     ASSERT_TRUE(events.waitFor("onJoinedRoom"));

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "corvane/events.h"

namespace corvane::test {

// One event as the application received it: the callback's name and its arguments as
// "name=value, ..." in the callback's order.
struct RecordedEvent {
    std::string name;
    std::string args;
};

// Records the events that reach it, from any thread.
class RecordingEventHandler : public rtc::IRTCEngineEventHandler {
  public:
    std::vector<RecordedEvent> events() const;
    std::vector<std::string> names() const;
    // The first event of that name received so far or within `timeout`.
    std::optional<RecordedEvent> waitFor(std::string_view name,
                                         std::chrono::milliseconds timeout = std::chrono::seconds(5));
    void clear();

    void onJoinedRoom(unsigned int uid, const char* roomId) override;
    void onLeaveRoom() override;
    void onClientRoleChanged(rtc::CLIENT_ROLE_TYPE oldRole, rtc::CLIENT_ROLE_TYPE newRole) override;
    void onUserJoined(unsigned int uid) override;
    void onUserOffline(unsigned int uid) override;
    void onConnectionStateChanged(rtc::RTC_CONNECTION_STATE_TYPE state, const char* reason) override;
    void onError(rtc::RTC_RET_CODE code, const char* message) override;
    void onKick(int code) override;
    void onEngineChangeNotify() override;
    void onAudioPublishStateChange(const char* roomId, rtc::STREAM_PUBLISH_STATE oldState,
                                   rtc::STREAM_PUBLISH_STATE newState, int elapsed) override;
    void onVideoPublishStateChange(const char* roomId, rtc::STREAM_PUBLISH_STATE oldState,
                                   rtc::STREAM_PUBLISH_STATE newState, int elapsed) override;
    void onStreamMessage(unsigned int uid, const char* data, unsigned int length) override;
    void onSeiTimestampArrived(unsigned int uid, unsigned long long timestamp) override;

  private:
    void record(std::string name, std::string args);

    mutable std::mutex m_mutex;  // guards m_events
    std::condition_variable m_arrived;
    std::vector<RecordedEvent> m_events;
};

}  // namespace corvane::test
