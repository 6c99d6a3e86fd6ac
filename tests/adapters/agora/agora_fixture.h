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

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "adapters/agora/agora_rtc_engine.h"
#include "corvane/channel.h"
#include "sim/control.h"
#include "support/log_capture.h"
#include "support/recording_event_handler.h"

namespace corvane::test {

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
