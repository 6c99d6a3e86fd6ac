#pragma once
// A fixture for tests of the adapter of engine type 7: the simulation reset, an adapter over the
// vendor library, and the vendor calls and log lines it made.
//
//     TEST_F(TTTTest, JoinAsksTheVendor) {
//         ASSERT_EQ(m_engine->initWithEngineInfo("join", kAppId, kRoomId, kUserId, kEngineType), 0);
//         ASSERT_TRUE(m_engine->joinRoom());
//         EXPECT_EQ(vendorCalls("joinChannel").size(), 1u);
//     }

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "adapters/ttt/ttt_engine.h"
#include "corvane/channel.h"
#include "sim/control.h"
#include "support/log_capture.h"

namespace corvane::test {

class TTTTest : public ::testing::Test {
  protected:
    static constexpr const char* kAppId = "ttt-test-app";
    static constexpr const char* kRoomId = "4711";
    static constexpr unsigned kUserId = 1234;
    static constexpr int kEngineType = 7;

    void SetUp() override;
    void TearDown() override;

    // Replaces m_engine with a new adapter that is not initialised, and forgets the vendor calls
    // made so far.
    void makeEngine();
    // Initialises m_engine with the fixture's identity and "join" as the vendor's join token.
    void initEngine();
    // Keeps a channel that the adapter made until after the adapter has gone.
    rtc::IRTCChannel* keep(rtc::IRTCChannel* channel);

    // The vendor calls of that name, oldest first.
    static std::vector<sim::control::Call> vendorCalls(std::string_view name);
    // The names of every vendor call so far, in order.
    static std::vector<std::string> vendorCallNames();
    // The messages that `method` of the adapter logged, as "LEVEL message".
    static std::vector<std::string> messagesOf(const std::string& method);

    LogCapture m_log;
    std::vector<std::unique_ptr<rtc::IRTCChannel>> m_channels;  // outlive the adapter
    std::unique_ptr<rtc::TTTEngine> m_engine;                   // last: it goes before its channels
};

}  // namespace corvane::test
