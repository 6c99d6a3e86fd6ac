/*
 * Checks the pictures, sound, statistics and snapshots that the simulated engine produces and
 * accepts. A manual clock drives it: a test advances the engine by a number of steps, and the
 * recorder then holds what was delivered, by room and user. Pictures are compared by fingerprint,
 * so a test can tell whether the same image arrived without keeping it. Frames sent into a room
 * are read back from the simulator's arrivals.
 */
#include <gtest/gtest.h>

#include "sim_recorder.h"

namespace {

using simtest::advance;
using simtest::Recorder;
namespace control = sim::control;
namespace kind = sim::kind;

constexpr int kStepsPerSecond = 100;
// Fifteen pictures over 100 steps means one about every 6.7 steps, while audio comes on every
// step.
constexpr std::size_t kFramesPerSecond = 15;

class SimMedia : public ::testing::Test {
  protected:
    void SetUp() override {
        control::reset();
        // The clock is made manual before the engine is created, so that no picture is delivered
        // before a test asks for one and the exact counts hold.
        control::setManualClock(true);
        engine = std::make_unique<sim::Engine>("test");
        recorder.attach(*engine, {kind::Joined, kind::Stats, kind::Volumes, kind::Snapshot});
    }
    void TearDown() override {
        // The engine goes first, while the recorder it delivers to still exists and before the
        // simulator's state is cleared.
        engine.reset();
        control::reset();
    }

    Recorder recorder;
    std::unique_ptr<sim::Engine> engine;
};

TEST_F(SimMedia, CameraAndMicrophoneDeliverFromCreationBeforeAnyJoin) {
    advance(*engine, kStepsPerSecond);
    // The empty room name with user 0 stands for the local camera and microphone, which need no
    // join.
    EXPECT_EQ(recorder.pictures("", 0).size(), kFramesPerSecond);
    EXPECT_EQ(recorder.audioFrames("", 0), kStepsPerSecond);
    auto pictures = recorder.pictures("", 0);
    EXPECT_NE(pictures.front().thread, std::this_thread::get_id());
}

TEST_F(SimMedia, TheEchoUserPublishesAMovingPatternAndAToneInEveryJoinedRoom) {
    ASSERT_TRUE(engine->join("r1", 1));
    ASSERT_TRUE(engine->join("r2", 1));
    advance(*engine, kStepsPerSecond);
    for (const char* room : {"r1", "r2"}) {
        SCOPED_TRACE(room);
        auto pictures = recorder.pictures(room, sim::kEchoUser);
        ASSERT_EQ(pictures.size(), kFramesPerSecond);
        // The first two pictures differ because the pattern moves; the next check shows that the
        // echo user does not merely repeat the camera.
        EXPECT_NE(pictures[0].fingerprint, pictures[1].fingerprint);
        EXPECT_NE(pictures[0].fingerprint, recorder.pictures("", 0)[0].fingerprint);
        EXPECT_EQ(recorder.audioFrames(room, sim::kEchoUser), kStepsPerSecond);
    }
    auto audio = recorder.lastAudio().back();
    // One step of sound: 480 samples are 10 ms at 48000 Hz.
    EXPECT_EQ(audio->sampleCount(), 480u);
    EXPECT_TRUE(std::any_of(audio->samples(), audio->samples() + audio->sampleCount(),
                            [](std::int16_t sample) { return sample != 0; }));
}

TEST_F(SimMedia, StatisticsAndVolumesComeOnceASecondOfMediaTime) {
    ASSERT_TRUE(engine->join("r1", 1));
    // After 99 steps nothing is due, step 100 brings the first statistics, and the next 100 steps
    // bring the second with a duration of 2.
    advance(*engine, kStepsPerSecond - 1);
    EXPECT_TRUE(recorder.events(kind::Stats).empty());
    advance(*engine, 1);
    ASSERT_EQ(recorder.events(kind::Stats).size(), 1u);
    advance(*engine, kStepsPerSecond);

    auto stats = recorder.events(kind::Stats);
    ASSERT_EQ(stats.size(), 2u);
    EXPECT_EQ(stats[1].event.room, "r1");
    EXPECT_EQ(stats[1].event.args.integer("durationSec"), 2);
    EXPECT_EQ(stats[1].event.args.integer("users"), 2);
    EXPECT_GT(stats[1].event.args.integer("rxBytes"), stats[0].event.args.integer("rxBytes"));
    auto volumes = recorder.events(kind::Volumes).back().event.volumes;
    ASSERT_EQ(volumes.size(), 2u);
    EXPECT_EQ(volumes[1].user, sim::kEchoUser);
    EXPECT_GT(volumes[1].level, 0);
}

TEST_F(SimMedia, ASnapshotIsThePictureTheSourceDeliveredLast) {
    ASSERT_TRUE(engine->join("r1", 1));
    advance(*engine, 37);
    ASSERT_TRUE(engine->snapshot("r1", 0));
    ASSERT_TRUE(engine->snapshot("r1", sim::kEchoUser));
    // User 12 is not in the room, and in the next line the engine has not joined "r2"; both are
    // refused at once, without an event.
    EXPECT_FALSE(engine->snapshot("r1", 12));
    EXPECT_FALSE(engine->snapshot("r2", sim::kEchoUser));
    // Waits for the queued snapshot events. With the manual clock stopped no newer picture can
    // arrive, so the recorder's last one is still the one that was captured.
    control::settle(engine->id());

    auto snapshots = recorder.events(kind::Snapshot);
    ASSERT_EQ(snapshots.size(), 2u);
    EXPECT_EQ(sim::fingerprint(snapshots[0].event.frame->view()),
              recorder.pictures("", 0).back().fingerprint);
    EXPECT_EQ(sim::fingerprint(snapshots[1].event.frame->view()),
              recorder.pictures("r1", sim::kEchoUser).back().fingerprint);
}

struct ShapeCase {
    const char* name;
    sim::VideoShape shape;
};

// A stride left out means rows without padding. The padded case adds 704 - 640 = 64 bytes to a
// row, and the odd case has sides that do not halve evenly.
const ShapeCase kShapes[] = {
    {"360p", {.width = 640, .height = 360}},
    {"720p", {.width = 1280, .height = 720}},
    {"1080p", {.width = 1920, .height = 1080}},
    {"rotated 90", {.width = 640, .height = 360, .rotation = sim::Rotation::Quarter}},
    {"rotated 180", {.width = 640, .height = 360, .rotation = sim::Rotation::Half}},
    {"rotated 270", {.width = 360, .height = 640, .rotation = sim::Rotation::ThreeQuarters}},
    {"padded", {.width = 640, .height = 360, .stride = 704}},
    {"odd", {.width = 321, .height = 241, .stride = 323}},
};

// Each shape is delivered by the camera, by the echo user and by a peer; a peer's picture arrives
// pixel for pixel.
TEST_F(SimMedia, EveryFrameShapeIsDeliveredIntact) {
    ASSERT_TRUE(engine->join("r1", 1));
    for (const auto& c : kShapes) {
        SCOPED_TRACE(c.name);
        engine->setCameraShape(c.shape);
        control::setEchoVideoShape(c.shape);
        // Pictures come about every 6.7 steps, so seven steps bring at least one in the new shape.
        advance(*engine, 7);
        EXPECT_EQ(recorder.pictures("", 0).back().shape, c.shape);
        EXPECT_EQ(recorder.pictures("r1", sim::kEchoUser).back().shape, c.shape);

        auto sent = control::pattern(c.shape, 77, 3);
        // A stride of 0 falls back to the width, so the 360p case expects 640 and the padded one
        // 704.
        ASSERT_EQ(sent->stride(0), std::max(c.shape.stride, c.shape.width));
        ASSERT_GE(sent->stride(1), c.shape.chromaWidth());
        control::deliverVideo("r1", 77, sent->view());
        control::settle(engine->id());
        auto received = recorder.pictures("r1", 77).back();
        EXPECT_EQ(received.shape, c.shape);
        EXPECT_EQ(received.fingerprint, sim::fingerprint(sent->view()));
        EXPECT_EQ(control::arrivals("r1").back().fingerprint, received.fingerprint);
    }
}

TEST_F(SimMedia, PaddingDoesNotChangeWhatAPictureShows) {
    auto tight = control::pattern({.width = 33, .height = 17}, 5, 2);
    auto padded = control::pattern({.width = 33, .height = 17, .stride = 48}, 5, 2);
    // The padded picture carries 48 - 33 = 15 extra bytes a row, which the fingerprint must skip.
    // The last check changes only the final argument, to show that the fingerprint does react to
    // the content.
    EXPECT_EQ(sim::fingerprint(tight->view()), sim::fingerprint(padded->view()));
    EXPECT_NE(sim::fingerprint(tight->view()),
              sim::fingerprint(control::pattern({.width = 33, .height = 17}, 5, 3)->view()));
}

TEST_F(SimMedia, InvalidShapesAndViewsAreRefused) {
    // A zero width, a negative height and a rotation that is not a quarter turn: each shape has
    // one fault, so each rule is tested alone.
    const sim::VideoShape bad[] = {{.width = 0, .height = 10},
                                   {.width = 10, .height = -1},
                                   {.width = 10, .height = 10, .rotation = static_cast<sim::Rotation>(45)}};
    for (const auto& shape : bad) EXPECT_FALSE(sim::newVideoFrame(shape));
    // A 10 ms piece at 44101 Hz would need 441.01 samples, which is not a whole number.
    EXPECT_FALSE(sim::newAudioFrame({.sampleRate = 44101, .channels = 1}));

    ASSERT_TRUE(engine->join("r1", 1));
    auto frame = control::pattern({.width = 16, .height = 16}, 1, 0);
    auto view = frame->view();
    // A picture 16 wide needs 8 bytes in a chroma row. Only this copy of the view is changed, so
    // the frame itself can still be pushed below.
    view.strides[1] = 4;  // narrower than the chroma plane
    EXPECT_FALSE(engine->pushVideo("r1", view));
    EXPECT_TRUE(engine->pushVideo("r1", frame->view()));
    EXPECT_EQ(control::arrivals("r1").size(), 1u);
}

TEST_F(SimMedia, PushedFramesReachTheRoomsRecord) {
    ASSERT_TRUE(engine->join("r1", 4));
    auto picture = control::pattern({.width = 320, .height = 180, .rotation = sim::Rotation::Quarter}, 4, 9);
    auto sound = control::tone({.sampleRate = 16000, .channels = 2}, 4, 9);
    ASSERT_TRUE(engine->pushVideo("r1", picture->view()));
    ASSERT_TRUE(engine->pushAudio("r1", sound->view()));
    // The engine has not joined "r2", so the push is refused and leaves no third arrival.
    EXPECT_FALSE(engine->pushAudio("r2", sound->view()));

    auto arrivals = control::arrivals("r1");
    ASSERT_EQ(arrivals.size(), 2u);
    EXPECT_EQ(arrivals[0].what, control::Reached::Video);
    EXPECT_EQ(arrivals[0].shape, picture->shape());
    EXPECT_EQ(arrivals[0].fingerprint, sim::fingerprint(picture->view()));
    // The sound is filed under user 4, the id given when joining.
    EXPECT_EQ(arrivals[1].user, 4u);
    EXPECT_EQ(arrivals[1].fingerprint, sim::fingerprint(sound->view()));
}

TEST_F(SimMedia, ASteadyStreamAllocatesNoFrameBuffers) {
    ASSERT_TRUE(engine->join("r1", 1));
    engine->setCameraShape({.width = 1280, .height = 720});
    // The first second lets the engine allocate buffers for the larger camera shape; the five
    // seconds after it must get by with those.
    advance(*engine, kStepsPerSecond);
    auto warm = control::frameAllocations();
    advance(*engine, 5 * kStepsPerSecond);
    EXPECT_EQ(control::frameAllocations(), warm);
}

// A face that forgets to let go of its frames.
class KeepingSink : public sim::MediaSink {
  public:
    void onVideo(const sim::MediaSource&, const sim::VideoRef& frame) override { video.push_back(frame); }
    void onAudio(const sim::MediaSource&, const sim::AudioRef& frame) override { audio.push_back(frame); }
    // The vectors have no lock although the engine fills them from its own thread, so the test
    // reads them only after detaching the sink.
    std::vector<sim::VideoRef> video;
    std::vector<sim::AudioRef> audio;
};

TEST_F(SimMedia, FramesAndListsHeldByAFaceCountAsLiveUntilLetGo) {
    // Detaching the recorder and letting the engine settle gives a steady count to compare with.
    engine->setMediaSink(nullptr);
    control::settle(engine->id());
    auto before = sim::liveCounts();
    KeepingSink sink;
    engine->setMediaSink(&sink);
    advance(*engine, 10);
    engine->setMediaSink(nullptr);
    auto kept = static_cast<std::int64_t>(sink.video.size() + sink.audio.size());
    // Ten steps give ten audio frames and two pictures. Nobody has joined a room, so there are no
    // frames from the echo user.
    EXPECT_EQ(kept, 12);
    EXPECT_EQ(sim::liveCounts().frames, before.frames + kept);
    {
        // The list counts as live until the block ends, so the final comparison can expect the
        // starting counts again.
        auto list = engine->devices(sim::DeviceKind::Camera);
        EXPECT_EQ(sim::liveCounts().collections, before.collections + 1);
    }
    sink.video.clear();
    sink.audio.clear();
    EXPECT_EQ(sim::liveCounts(), before);
}

TEST_F(SimMedia, TheRealTimeClockDeliversWithoutTicks) {
    // The engine was created under the manual clock, so this also shows that a running engine
    // follows the change.
    control::setManualClock(false);
    EXPECT_TRUE(recorder.waitForPictures("", 0, 3));
}

}  // namespace
