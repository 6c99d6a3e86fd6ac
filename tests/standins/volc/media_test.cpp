/*
 * Feeds pictures and sound through the engine and checks what reaches sinks, processors, observers
 * and snapshot callbacks, comparing pictures by fingerprint or by their bytes. A test registers a
 * helper object, moves the manual clock with run(), then reads what the helper kept. Callbacks
 * come on another thread, so the helpers guard their state with a mutex, atomics or the shared
 * Log. The registered helpers live on a test's stack while the engine lasts until TearDown, so
 * tests replace them with null before they return.
 */
#include <gtest/gtest.h>
#include <libyuv/convert_argb.h>

#include <atomic>
#include <mutex>

#include "volc_recorder.h"

namespace volctest {
namespace {

// Keeps a fingerprint of every picture and counts the calls, with the thread they came on.
class Sink : public bytertc::IVideoSink {
  public:
    bool onFrame(bytertc::IVideoFrame* frame) override {
        sim::VideoView view{
            .shape = {.width = frame->width(), .height = frame->height(), .stride = frame->planeStride(0)}};
        // I420 has three planes, one of luma and two of chroma, each with its own stride.
        for (int plane = 0; plane < 3; ++plane) {
            view.planes[plane] = frame->planeData(plane);
            view.strides[plane] = frame->planeStride(plane);
        }
        std::lock_guard lock(mutex);
        // The view only points into the frame's planes, so the picture is reduced to a number
        // here, during the callback, and the frame itself is not kept.
        prints.push_back(sim::fingerprint(view));
        thread = std::this_thread::get_id();
        return true;
    }
    std::size_t count() {
        std::lock_guard lock(mutex);
        return prints.size();
    }
    // Held while a callback writes and while count() reads. Tests read prints and thread directly,
    // so they do that after run() has waited for the deliveries.
    std::mutex mutex;
    std::vector<std::uint64_t> prints;
    std::thread::id thread;
};

// Counts frames and hands the same one back, so the sink behind it must get the camera's picture
// unaltered and exactly as many pictures as were counted here.
class Processor : public bytertc::IVideoProcessor {
  public:
    bytertc::IVideoFrame* processVideoFrame(bytertc::IVideoFrame* frame) override {
        ++frames;
        return frame;
    }
    std::atomic<int> frames{0};
};

class Observer : public bytertc::IAudioFrameObserver {
  public:
    void onRecordAudioFrame(bytertc::IAudioFrame& frame) override {
        ++recorded;
        // Rate and size are overwritten by each frame, so a test sees those of the latest one.
        rate = frame.sampleRate();
        bytes = frame.dataSize();
    }
    void onPlaybackAudioFrame(bytertc::IAudioFrame&) override {}
    void onRemoteUserAudioFrame(const bytertc::RemoteStreamKey&, bytertc::IAudioFrame&) override { ++remote; }
    void onMixedAudioFrame(bytertc::IAudioFrame&) override {}
    void onRecordScreenAudioFrame(bytertc::IAudioFrame&) override {}
    std::atomic<int> recorded{0}, remote{0}, rate{0}, bytes{0};
};

// Turns snapshot results into Log entries, so that a test can block in waitFor() until the result
// has come.
class Snapshots : public bytertc::ISnapshotResultCallback {
  public:
    explicit Snapshots(Log& log) : log_(log) {}
    void onTakeLocalSnapshotResult(long long task, bytertc::IVideoFrame* image, int error) override {
        Seen seen{.name = "snapshot", .first = static_cast<int>(task), .second = error};
        // Without an image the entry still carries the task and the error, with text and bytes
        // left empty.
        if (image) {
            // Packs format, size and stride into one string: format 6, 640 by 360 with rows of
            // 2560 bytes gives "6 640x360 2560".
            seen.text = std::to_string(image->pixelFormat()) + " " + std::to_string(image->width()) + "x" +
                        std::to_string(image->height()) + " " + std::to_string(image->planeStride(0));
            // Copies whole rows, stride times height, so the entry does not depend on the image
            // after the callback. Here that is 2560 * 360 = 921600 bytes.
            seen.bytes.assign(image->planeData(0),
                              image->planeData(0) + image->planeStride(0) * image->height());
        }
        log_.add(seen);
    }
    void onTakeRemoteSnapshotResult(long long task, const bytertc::RemoteStreamKey& key,
                                    bytertc::IVideoFrame*, int) override {
        log_.add({.name = "remoteSnapshot", .user = key.user_id, .first = static_cast<int>(task)});
    }

  private:
    Log& log_;
};

using Media = EngineTest;

TEST_F(Media, CameraFramesReachTheProcessorAndSinkOnTheMediaThreadFromCreationOn) {
    Processor processor;
    Sink sink;
    // Both are registered before the clock first moves, because the test compares their counts and
    // expects the sink's first print to be the camera's very first picture.
    video->registerLocalVideoProcessor(&processor, {});
    video->setLocalVideoSink(bytertc::kStreamIndexMain, &sink, bytertc::IVideoSink::kI420);
    run(100);
    EXPECT_GT(processor.frames, 0);
    EXPECT_EQ(sink.count(), static_cast<std::size_t>(processor.frames));
    EXPECT_NE(sink.thread, std::this_thread::get_id());
    EXPECT_EQ(sink.prints.front(), sim::fingerprint(sim::control::pattern({}, 0, 0)->view()));
    video->setLocalVideoSink(bytertc::kStreamIndexMain, nullptr, bytertc::IVideoSink::kI420);
    video->registerLocalVideoProcessor(nullptr, {});
    // The counts are taken after both were removed; a hundred further steps must leave them as
    // they are.
    auto seen = sink.count();
    auto processed = processor.frames.load();
    run(100);
    EXPECT_EQ(sink.count(), seen) << "a replaced sink is not called again";
    EXPECT_EQ(processor.frames, processed);
}

TEST_F(Media, RemoteSinkGetsTheEchoUsersPatternAndTheFirstFrameIsTold) {
    joinedRoom("room-a");
    Sink sink;
    video->setRemoteVideoSink({.room_id = "room-a", .user_id = "9000"}, &sink, bytertc::IVideoSink::kI420);
    run(10);
    ASSERT_GT(sink.count(), 0u);
    // The pattern's second argument is the sender's user id as a number: 9000 for the echo user, 0
    // for the local camera.
    EXPECT_EQ(sink.prints.front(), sim::fingerprint(sim::control::pattern({}, 9000, 0)->view()));
    ASSERT_TRUE(log.waitFor("firstRemoteVideo"));
    auto first = log.named("firstRemoteVideo").front();
    EXPECT_EQ(first.user, "9000");
    // The handler stores the decoded width in first and the height in second.
    EXPECT_EQ(first.first, sim::kDefaultWidth);
    video->setRemoteVideoSink({.room_id = "room-a", .user_id = "9000"}, nullptr, bytertc::IVideoSink::kI420);
}

// Pushed pictures arrive as they were built, padding and odd sizes too; the builder releases them.
TEST_F(Media, BuiltFramesArriveUnchangedWhenPushedAndCountUntilReleased) {
    joinedRoom("room-a");
    // The second shape has odd sides and 40 - 33 = 7 bytes of padding in each luma row; the third
    // carries a rotation.
    const sim::VideoShape shapes[] = {{.width = 64, .height = 48},
                                      {.width = 33, .height = 17, .stride = 40},
                                      {.width = 36, .height = 20, .rotation = sim::Rotation::Quarter}};
    for (const auto& shape : shapes) {
        auto source = sim::control::pattern(shape, 1, 3);
        // The cast carries the rotation over by its number, so both enums must number their
        // rotations alike.
        bytertc::VideoFrameData data{.width = shape.width,
                                     .height = shape.height,
                                     .rotation = static_cast<bytertc::VideoRotation>(shape.rotation)};
        for (int plane = 0; plane < 3; ++plane) {
            // The frame data is given the source's own plane pointers. The source lives to the end
            // of the loop body, past the push and the release.
            data.plane_data[plane] = source->plane(plane);
            data.plane_stride[plane] = source->stride(plane);
        }
        auto* frame = bytertc::buildVideoFrame(data);
        ASSERT_NE(frame, nullptr);
        EXPECT_EQ(frame->rotation(), data.rotation);
        EXPECT_EQ(video->pushExternalVideoFrame(frame), 0);
        // Pushing does not end the caller's hold on the frame. A frame left unreleased would show
        // up in the live counts that TearDown compares with zero.
        frame->release();
        // The clock does not run inside this loop, so the newest arrival is the picture just
        // pushed.
        auto arrived = sim::control::arrivals("room-a").back();
        EXPECT_EQ(arrived.what, sim::control::Reached::Video);
        EXPECT_EQ(arrived.fingerprint, sim::fingerprint(source->view()))
            << shape.width << "x" << shape.height;
        EXPECT_EQ(arrived.shape.rotation, shape.rotation);
    }
    EXPECT_EQ(bytertc::buildVideoFrame({.pixel_format = bytertc::kVideoPixelFormatBGRA}), nullptr);

    std::vector<std::int16_t> samples(960, 7);  // 20 ms at 48 kHz, mono
    bytertc::AudioFrameBuilder builder{.data = reinterpret_cast<std::uint8_t*>(samples.data()),
                                       .data_size = static_cast<std::int64_t>(samples.size() * 2)};
    auto* audio = bytertc::buildAudioFrame(builder);
    ASSERT_NE(audio, nullptr);
    // 960 samples of two bytes each make 1920 bytes.
    EXPECT_EQ(audio->dataSize(), 1920);
    // The builder was given no sample rate, so this is the default.
    EXPECT_EQ(audio->sampleRate(), 48000);
    EXPECT_EQ(video->pushExternalAudioFrame(audio), 0);
    // The audio frame still counts as alive after the push, until release() is called on it.
    EXPECT_GE(sim::liveCounts().frames, 1);
    audio->release();
    EXPECT_EQ(sim::control::arrivals("room-a").back().what, sim::control::Reached::Audio);
    builder.data_size = 3;  // not whole samples
    EXPECT_EQ(bytertc::buildAudioFrame(builder), nullptr);
}

TEST_F(Media, RecordedAudioComesInTheAskedFormatOnlyWhileEnabled) {
    Observer observer;
    video->registerAudioFrameObserver(&observer);
    // Registering an observer is not enough to get recorded audio; the source must be enabled as
    // well.
    run(10);
    EXPECT_EQ(observer.recorded, 0) << "not enabled yet";
    ASSERT_EQ(video->enableAudioFrameCallback(bytertc::kAudioFrameSourceRecord,
                                              {.sample_rate = 16000, .channel = 1}),
              0);
    run(10);
    EXPECT_GT(observer.recorded, 0);
    EXPECT_EQ(observer.rate, 16000);
    // 10 ms at 16000 Hz is 160 mono samples, at two bytes each 320 bytes.
    EXPECT_EQ(observer.bytes, 320);
    video->disableAudioFrameCallback(bytertc::kAudioFrameSourceRecord);
    auto seen = observer.recorded.load();
    run(10);
    EXPECT_EQ(observer.recorded, seen);
    // A format with zero channels is refused with a negative result.
    EXPECT_LT(video->enableAudioFrameCallback(bytertc::kAudioFrameSourceRecord,
                                              {.sample_rate = 48000, .channel = 0}),
              0);
    video->registerAudioFrameObserver(nullptr);
}

TEST_F(Media, LocalSnapshotIsTheCamerasPictureInBgra) {
    Snapshots snapshots(log);
    // One step gives the camera its first picture, the one that pattern({}, 0, 0) rebuilds below.
    // The snapshot must be asked for before the clock moves further.
    run(1);
    auto task = video->takeLocalSnapshot(bytertc::kStreamIndexMain, &snapshots);
    EXPECT_GT(task, 0);
    ASSERT_TRUE(log.waitFor("snapshot"));
    auto seen = log.named("snapshot").front();
    EXPECT_EQ(seen.first, task);
    EXPECT_EQ(seen.text, "6 640x360 2560");
    auto camera = sim::control::pattern({}, 0, 0);
    std::vector<std::uint8_t> expected(640 * 360 * 4);
    // libyuv names ARGB by the little-endian word, so the bytes lie in memory as B, G, R, A, which
    // is the BGRA order of the snapshot.
    libyuv::I420ToARGB(camera->plane(0), camera->stride(0), camera->plane(1), camera->stride(1),
                       camera->plane(2), camera->stride(2), expected.data(), 640 * 4, 640, 360);
    EXPECT_EQ(seen.bytes, expected);
    EXPECT_LT(video->takeRemoteSnapshot({.room_id = "nowhere", .user_id = "9000"}, &snapshots), 0);
}

TEST_F(Media, StatisticsAndVolumesArriveOnceASecond) {
    joinedRoom("room-a");
    video->enableAudioPropertiesReport({.interval = 1000});
    // A hundred steps are one second of media time, which is one whole report interval of 1000 ms.
    run(100);
    ASSERT_TRUE(log.waitFor("roomStats"));
    EXPECT_EQ(log.named("roomStats").back().first, 2) << "this user and the echo user";
    ASSERT_TRUE(log.waitFor("sysStats"));
    ASSERT_TRUE(log.waitFor("localVolumes"));
    auto remote = log.named("remoteVolumes");
    ASSERT_FALSE(remote.empty());
    // The handler takes user and room from the first entry of the report, and the echo user is the
    // one remote user in this room.
    EXPECT_EQ(remote.back().user, "9000");
    EXPECT_EQ(remote.back().room, "room-a");
}

}  // namespace
}  // namespace volctest
