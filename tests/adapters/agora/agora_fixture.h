#pragma once
// A fixture for tests of the adapter of engine type 1: the simulation reset, an adapter over the
// vendor library initialised with an application id, a recording event handler and a log capture.
//
//     TEST_F(AgoraTest, JoinTellsTheApplication) {
//         ASSERT_TRUE(m_engine->joinRoom());
//         ASSERT_TRUE(m_events.waitFor("onJoinedRoom"));
//         EXPECT_EQ(vendorCalls("joinChannel").size(), 1u);
//     }

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "adapters/agora/agora_rtc_engine.h"
#include "corvane/channel.h"
#include "corvane/events.h"
#include "sim/control.h"
#include "support/log_capture.h"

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

class AgoraTest : public ::testing::Test {
  protected:
    static constexpr const char* kAppId = "agora-test-app";
    static constexpr const char* kRoomId = "4711";
    static constexpr unsigned kUserId = 1234;
    static constexpr int kEngineType = 1;

    void SetUp() override;
    void TearDown() override;

    // Replaces m_engine with a new adapter that is not initialised, its handler registered, and
    // forgets the vendor calls made so far.
    void makeEngine();
    // Keeps a channel that the adapter made until after the adapter has gone.
    rtc::IRTCChannel* keep(rtc::IRTCChannel* channel);

    // The vendor calls of that name, oldest first.
    static std::vector<sim::control::Call> vendorCalls(std::string_view name);
    // The names of every vendor call so far, in order.
    static std::vector<std::string> vendorCallNames();
    // The simulated engine behind the vendor engine; 0 when there is none.
    static std::uint64_t simEngine();

    LogCapture m_log;
    RecordingEventHandler m_events;
    std::vector<std::unique_ptr<rtc::IRTCChannel>> m_channels;  // outlive the adapter
    std::unique_ptr<rtc::AgoraRtcEngine> m_engine;  // last: it goes before its handler and channels
};

}  // namespace corvane::test
