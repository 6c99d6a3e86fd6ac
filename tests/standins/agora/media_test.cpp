/*
 * Checks the frames that pass between the Agora media interface and a room, in both directions.
 * The fixture registers one observer for video and audio, and its callbacks go into the same log
 * as the engine's events. Frames pushed by a test are instead looked up in the simulator's record
 * of what reached the room.
 */
#include <vector>

#include "agora_recorder.h"

namespace {

using agoratest::EngineTest;
using agoratest::Observer;
namespace control = sim::control;

class AgoraMedia : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        ASSERT_TRUE(media.queryInterface(engine, agora::rtc::AGORA_IID_MEDIA_ENGINE));
        ASSERT_EQ(media->registerVideoFrameObserver(&observer), 0);
        ASSERT_EQ(media->registerAudioFrameObserver(&observer), 0);
    }
    // The interface is given up while its engine still exists; the base class then ends the
    // engine.
    void TearDown() override {
        media.reset();
        EngineTest::TearDown();
    }

    // Writes into the log of the base class, which is constructed before this member and destroyed
    // after it.
    Observer observer{log};
    agora::rtc::InterfaceHolder<agora::media::IMediaEngine> media;
};

TEST_F(AgoraMedia, CameraMicrophoneAndEchoUserFramesReachTheObserversOnTheMediaThread) {
    join();
    advance(2);
    ASSERT_TRUE(log.waitFor("render"));
    ASSERT_TRUE(log.waitFor("remoteAudio"));
    auto capture = log.named("capture");
    ASSERT_FALSE(capture.empty());
    EXPECT_EQ(capture[0].first, sim::kDefaultWidth);
    EXPECT_EQ(capture[0].second, sim::kDefaultHeight);
    EXPECT_EQ(log.named("render")[0].uid, sim::kEchoUser);
    auto record = log.named("record");
    ASSERT_FALSE(record.empty());
    // The sample count times 100 equals the rate, as with 480 samples at 48000 Hz.
    EXPECT_EQ(record[0].first * 100, record[0].second);  // 10 ms of audio
    EXPECT_EQ(log.named("remoteAudio")[0].uid, sim::kEchoUser);

    const auto events = log.named("joined")[0].thread;
    for (const auto& frame : log.all()) {
        // Any entry not named here is taken for a frame, so another engine event in the log would
        // fail the thread check.
        if (frame.name == "joined" || frame.name == "userJoined" || frame.name == "connection") continue;
        EXPECT_NE(frame.thread, std::this_thread::get_id());
        EXPECT_NE(frame.thread, events) << frame.name;
    }
}

TEST_F(AgoraMedia, AnUnregisteredObserverReceivesNothing) {
    ASSERT_EQ(media->registerVideoFrameObserver(nullptr), 0);
    ASSERT_EQ(media->registerAudioFrameObserver(nullptr), 0);
    join();
    // Two steps are enough to bring frames in the test above, so three would reveal an observer
    // that is still called.
    advance(3);
    EXPECT_TRUE(log.named("capture").empty());
    EXPECT_TRUE(log.named("record").empty());
    EXPECT_TRUE(log.named("render").empty());
}

TEST_F(AgoraMedia, PushedFramesReachTheRoomAndBadFramesAreRefused) {
    join();
    const int width = 33;
    const int height = 17;
    // A full-size plane of 33 x 17 = 561 bytes is followed by two half-size planes. Halves round
    // up to 17 x 9 = 153 bytes, which gives 561 + 306 = 867. The 17 in the second product is the
    // half width, not the height.
    std::vector<std::uint8_t> picture(static_cast<std::size_t>(width * height + 2 * 17 * 9), 0x80);
    picture[5] = 0x10;
    agora::media::ExternalVideoFrame frame{.buffer = picture.data(), .stride = width, .height = height};
    EXPECT_EQ(media->pushVideoFrame(&frame), -agora::rtc::ERR_NOT_READY);  // the external source is off
    ASSERT_EQ(media->setExternalVideoSource(true, false), 0);
    ASSERT_EQ(media->pushVideoFrame(&frame), 0);
    agora::media::ExternalVideoFrame empty{.stride = width, .height = height};
    EXPECT_EQ(media->pushVideoFrame(&empty), -agora::rtc::ERR_INVALID_ARGUMENT);

    std::vector<std::int16_t> samples(480, 1000);
    agora::media::AudioFrame sound{
        .samples = 480, .channels = 1, .samplesPerSec = 48000, .buffer = samples.data()};
    ASSERT_EQ(media->pushAudioFrame(&sound), 0);
    // 100 samples at 48000 Hz are about 2 ms, not the 10 ms that the accepted frame holds.
    agora::media::AudioFrame wrong{
        .samples = 100, .channels = 1, .samplesPerSec = 48000, .buffer = samples.data()};
    EXPECT_EQ(media->pushAudioFrame(&wrong, 0), -agora::rtc::ERR_INVALID_ARGUMENT);

    auto arrivals = control::arrivals("room");
    // Exactly two arrivals also proves that the three refused pushes left nothing in the room.
    ASSERT_EQ(arrivals.size(), 2u);
    EXPECT_EQ(arrivals[0].what, control::Reached::Video);
    EXPECT_EQ(arrivals[0].shape.width, width);
    EXPECT_EQ(arrivals[1].what, control::Reached::Audio);
}

}  // namespace
