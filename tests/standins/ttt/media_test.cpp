/*
 * Runs one engine on the manual media clock and checks which picture and sound frames reach
 * registered observers, and which frames pushed in by the test reach the room. The tests register
 * an observer or open a source first, then move the clock with advance or push a frame, and last
 * read the shared log or the room's arrivals. Local capture and recording are expected without a
 * room, while rendered pictures and remote sound come from the echo user and so need a join first.
 */
#include <vector>

#include "ttt_recorder.h"

namespace {

using ttttest::EngineTest;
namespace control = sim::control;

// Enough of the media clock for a few pictures at any frame rate the simulation uses.
constexpr int kSomeFrames = 20;

TEST_F(EngineTest, CameraAndMicrophoneFramesReachTheObserversOnTheMediaThread) {
    ttttest::Frames frames(log);
    ASSERT_EQ(engine->registerVideoFrameObserver(&frames), 0);
    ASSERT_EQ(engine->registerAudioFrameObserver(&frames), 0);
    advance(kSomeFrames);
    ASSERT_GE(log.count("capture"), 1u);
    ASSERT_GE(log.count("record"), 1u);
    auto capture = log.named("capture")[0];
    EXPECT_EQ(capture.first, sim::kDefaultWidth);
    EXPECT_EQ(capture.second, sim::kDefaultHeight);
    // The observer runs on a thread of the engine, so whatever it touches has to be locked as Log
    // is.
    EXPECT_NE(capture.thread, std::this_thread::get_id());
    // A hundredth of the sample rate is 10 ms of sound: at 48000 Hz that would be 480 samples.
    EXPECT_EQ(log.named("record")[0].first, sim::kDefaultSampleRate / 100);
    EXPECT_EQ(log.count("render"), 0u);

    join("room", 5);
    advance(kSomeFrames);
    ASSERT_GE(log.count("render"), 1u);
    EXPECT_EQ(log.named("render")[0].uid, static_cast<TTTRtc::UserId>(sim::kEchoUser));
    // Frames and the join event are expected on two different threads, so a handler and an
    // observer may run at the same time.
    EXPECT_NE(log.named("render")[0].thread, log.named("joined")[0].thread);
    ASSERT_GE(log.count("remoteAudio"), 1u);
    EXPECT_EQ(log.named("remoteAudio")[0].uid, static_cast<TTTRtc::UserId>(sim::kEchoUser));
}

TEST_F(EngineTest, AReplacedObserverIsNotCalledAgainAndAnExternalSourceReplacesTheCamera) {
    ttttest::Log first;
    ttttest::Frames old(first);
    ttttest::Frames current(log);
    ASSERT_EQ(engine->registerVideoFrameObserver(&old), 0);
    advance(kSomeFrames);
    ASSERT_EQ(engine->registerVideoFrameObserver(&current), 0);
    // Counted after the replacement, so frames the old observer rightly received before it don't
    // matter.
    const auto heard = first.size();
    advance(kSomeFrames);
    EXPECT_EQ(first.size(), heard);
    EXPECT_GE(log.count("capture"), 1u);

    ASSERT_EQ(engine->enableExternalVideoSource(true, 0), 0);
    // Taken once the external source is on; from here the camera must add nothing, however far the
    // clock moves.
    const auto captured = log.count("capture");
    advance(kSomeFrames);
    EXPECT_EQ(log.count("capture"), captured);

    join("room", 5);
    // A 4x2 picture in planar 4:2:0: 4 * 2 = 8 luma bytes, and 2 * 1 = 2 bytes for each chroma
    // plane. Both chroma planes can share one buffer as they hold the same value.
    std::vector<unsigned char> luma(4 * 2, 10), chroma(2, 128);
    TTTRtc::ExternalVideoFrame frame{.yBuffer = luma.data(),
                                     .uBuffer = chroma.data(),
                                     .vBuffer = chroma.data(),
                                     .yStride = 4,
                                     .uStride = 2,
                                     .vStride = 2,
                                     .width = 4,
                                     .height = 2};
    ASSERT_EQ(engine->pushExternalVideoFrame(&frame), 0);
    auto arrivals = control::arrivals("room");
    ASSERT_FALSE(arrivals.empty());
    EXPECT_EQ(arrivals.back().what, control::Reached::Video);
    EXPECT_EQ(arrivals.back().shape.width, 4);
}

TEST_F(EngineTest, ExternalAudioGoesToTheRoomTenMillisecondsAtATime) {
    join("room", 5);
    const int source = engine->createExternalAudioSource(TTTRtc::ExternalAudioSourceConfig{});
    ASSERT_GT(source, 0);
    constexpr int kRate = 48000;
    // 48000 / 50 = 960 samples, which the room must see as two arrivals of 480.
    constexpr int kSamples = kRate / 50;  // 20 ms
    std::vector<std::int16_t> samples(kSamples, 100);
    // The length is in bytes: 960 samples of two bytes on one channel make 1920.
    TTTRtc::ExternalAudioFrame frame{.buffer = samples.data(),
                                     .length = kSamples * 2,
                                     .channels = 1,
                                     .samples = kSamples,
                                     .samplesPerSec = kRate};
    ASSERT_EQ(engine->pushExternalAudioFrame(source, &frame), 0);
    int audio = 0;
    for (const auto& arrival : control::arrivals("room"))
        audio += arrival.what == control::Reached::Audio ? 1 : 0;
    EXPECT_EQ(audio, 2);

    // Three bytes can't hold 960 samples of 16 bits, so the frame contradicts itself and is
    // refused.
    frame.length = 3;
    EXPECT_EQ(engine->pushExternalAudioFrame(source, &frame), -TTTRtc::ERR_INVALID_ARGUMENT);
    EXPECT_EQ(engine->destroyExternalAudioSource(source), 0);
    EXPECT_EQ(engine->pushExternalAudioFrame(source, &frame), -TTTRtc::ERR_INVALID_ARGUMENT);
}

}  // namespace
