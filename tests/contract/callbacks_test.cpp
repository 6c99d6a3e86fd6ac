// Calls into the engine from inside its own callbacks: none of them may deadlock.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

#include "contract/contract_fixture.h"

namespace corvane::contract {
namespace {

constexpr int kTimestampFailure = 16;
constexpr float kOftenPerSecond = 50.0F;

using CallbacksTest = ContractTest;

TEST_P(CallbacksTest, LeavingFromTheJoinCallbackCompletesTheLeave) {
    // The hook copies this pointer: capturing the member would read `engine` through the fixture
    // from inside a callback, and releaseEngine sets that member to null.
    rtc::IRTCEngine* calling = engine;
    events.joinedHook = [calling] {
        EXPECT_STRNE(calling->getChannelCallId(), "");
        // The join callback is still running here, so a leave that waited for it to return would
        // never come back; the wait for onLeaveRoom below shows that the leave also finishes.
        EXPECT_TRUE(calling->leaveRoom());
    };
    ASSERT_EQ(engine->initWithToken(engineToken(room, kLocalUser).c_str(), nullptr), 0);
    ASSERT_TRUE(engine->joinRoom());
    EXPECT_TRUE(events.log.waitFor("onLeaveRoom"));
}

TEST_P(CallbacksTest, TimestampsStartedOnJoinAndStoppedOnTheirErrorWithALeave) {
    rtc::IRTCEngine* calling = engine;
    std::atomic<bool> stopped{false};
    events.joinedHook = [calling] {
        const std::string text = "from the join callback";
        calling->sendStreamMessage(text.data(), static_cast<unsigned>(text.size()), 0);
        EXPECT_TRUE(calling->enableAutoTimestamp(true, kOftenPerSecond));
    };
    // No server time is known, so the first tick fails and says so.
    events.errorHook = [calling, &stopped](int code) {
        // The code is compared first, so an error of another kind does not use up the exchange. Of
        // several errors 16, the first finds false and stops the timestamps; later ones find true
        // and do nothing.
        if (code == kTimestampFailure && !stopped.exchange(true)) {
            EXPECT_TRUE(calling->enableAutoTimestamp(false, kOftenPerSecond));
            EXPECT_TRUE(calling->leaveRoom());
        }
    };
    ASSERT_EQ(engine->initWithToken(engineToken(room, kLocalUser).c_str(), nullptr), 0);
    ASSERT_TRUE(engine->joinRoom());
    ASSERT_TRUE(
        events.log.waitFor("onError " + std::to_string(kTimestampFailure) + " Get server time failed"));
    EXPECT_TRUE(events.log.waitFor("onLeaveRoom"));
    EXPECT_TRUE(stopped.load());
}

// Registers its successor from inside its first capture callback.
class HandingOver : public VideoFrames {
  public:
    HandingOver(rtc::IRTCEngine* engine, VideoFrames* next) : m_engine(engine), m_next(next) {}
    bool onCaptureVideoFrame(rtc::VideoFrame& frame) override {
        VideoFrames::onCaptureVideoFrame(frame);
        // The flag is set before the engine is called, so a further frame, even one arriving
        // during the registration, does not register again.
        if (!m_handedOver.exchange(true)) {
            m_engine->registerVideoFrameObserver(m_next);
            m_engine->muteLocalAudio(true);
        }
        return true;
    }

  private:
    rtc::IRTCEngine* m_engine;
    VideoFrames* m_next;
    std::atomic<bool> m_handedOver{false};
};

TEST_P(CallbacksTest, AFrameObserverMayRegisterItsSuccessor) {
    VideoFrames next;
    HandingOver first(engine, &next);
    joinMainRoom();
    ASSERT_TRUE(engine->registerVideoFrameObserver(&first));
    const auto deadline = std::chrono::steady_clock::now() + kEventTimeout;
    // The deadline turns a handover that never happens into a failed expectation below instead of
    // an endless loop.
    while (next.captured.load() == 0 && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::yield();
    }
    EXPECT_GT(next.captured.load(), 0);
    // Both observers are locals, while the engine lives on until TearDown; clearing the
    // registration keeps it from calling one that is gone.
    engine->registerVideoFrameObserver(nullptr);
}

CORVANE_CONTRACT_SUITE(CallbacksTest);

}  // namespace
}  // namespace corvane::contract
