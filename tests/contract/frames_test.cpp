// Raw frames: the local camera and microphone and the echo user's pictures and sound reach the
// application's observers, and an observer that was replaced is never called again.
#include <gtest/gtest.h>

#include <atomic>

#include "contract/contract_fixture.h"
#include "sim/control.h"

namespace corvane::contract {
namespace {

// Waits until `counter` passes `above`; false on time-out.
bool waitAbove(const std::atomic<int>& counter, int above) {
    return waitUntil([&] { return counter.load() > above; });
}

// The audio format an application asks for where the engine wants one: 10 ms of 48 kHz mono.
constexpr int kSampleRate = 48000;
constexpr int kChannels = 1;
constexpr int kIntervalMs = 10;
constexpr int kSamplesPerCall = 480;

using FramesTest = ContractTest;

TEST_P(FramesTest, LocalAndRemoteFramesReachTheObserversRegisteredBeforeInitialisation) {
    VideoFrames video;
    AudioFrames audio;
    EXPECT_FALSE(engine->registerVideoFrameObserver(&video));
    EXPECT_FALSE(engine->registerAudioFrameObserver(&audio));
    joinMainRoom();
    if (engineCase().audioFramesNeedFormats) {
        engine->setAudioRecordedParam(static_cast<unsigned>(kSampleRate), static_cast<unsigned>(kChannels),
                                      kIntervalMs);
        EXPECT_EQ(engine->setPlaybackAudioFrameParameters(kSampleRate, kChannels, 0, kSamplesPerCall), 0);
    }

    EXPECT_TRUE(waitAbove(video.captured, 0));
    EXPECT_TRUE(waitAbove(audio.recorded, 0));
    EXPECT_TRUE(waitAbove(audio.played, 0));
    ASSERT_TRUE(waitAbove(video.rendered, 0));
    EXPECT_EQ(video.renderedUser.load(), kEchoUser);
    EXPECT_GT(video.renderedWidth.load(), 0);
    engine->registerVideoFrameObserver(nullptr);
    engine->registerAudioFrameObserver(nullptr);
}

TEST_P(FramesTest, AReplacedObserverIsNeverCalledAgain) {
    VideoFrames first;
    VideoFrames second;
    joinMainRoom();
    EXPECT_TRUE(engine->registerVideoFrameObserver(&first));
    ASSERT_TRUE(waitAbove(first.captured, 0));
    EXPECT_TRUE(engine->registerVideoFrameObserver(&second));
    const int capturedAtSwitch = first.captured.load();
    const int renderedAtSwitch = first.rendered.load();
    ASSERT_TRUE(waitAbove(second.captured, 1));
    ASSERT_TRUE(waitAbove(second.rendered, 1));
    EXPECT_EQ(first.captured.load(), capturedAtSwitch);
    EXPECT_EQ(first.rendered.load(), renderedAtSwitch);
    engine->registerVideoFrameObserver(nullptr);
}

CORVANE_CONTRACT_SUITE(FramesTest);

}  // namespace
}  // namespace corvane::contract
