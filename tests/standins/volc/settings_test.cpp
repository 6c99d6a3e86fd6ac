/*
 * Calls the engine's settings and checks the return codes, the arguments recorded for each call
 * and the effect on later callbacks. The first tests need no media: they read the engine's list of
 * calls through lastArgs() or expect a negative result. The others change a setting, move the
 * manual clock with run() or raise an event, and look at the Log or at an observer. Observers are
 * called on another thread, so they use atomics or a mutex, and tests unregister them before they
 * go out of scope.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <mutex>

#include "volc_recorder.h"

namespace volctest {
namespace {

// Walks the whole list of calls and lets later matches overwrite earlier ones, so the result
// belongs to the latest call of that name. If there was none, the placeholder text stays and makes
// the failure message plain.
std::string lastArgs(std::uint64_t engine, const std::string& name) {
    std::string args = "<not called>";
    for (const auto& call : sim::control::calls(engine))
        if (call.name == name) args = call.args;
    return args;
}

using Settings = EngineTest;

TEST_F(Settings, AreRecordedUnderTheirNamesWithTheirArguments) {
    const bytertc::VideoEncoderConfig sizes[] = {
        {.width = 640, .height = 360, .frame_rate = 15, .max_bitrate = 800},
        {.width = 320, .height = 180, .frame_rate = 15, .max_bitrate = 200}};
    const bytertc::RemoteStreamKey key{.room_id = "room-a", .user_id = "9000"};
    // Only its address is used, as a view that is not null; the recorded arguments are expected to
    // say just "view=true".
    int window = 0;
    struct Case {
        // Must match the name the engine records for the call, since lastArgs() looks it up by
        // this string.
        std::string name;
        std::function<int()> call;
        // Pieces that must occur somewhere in the recorded arguments. Their order does not matter,
        // and arguments not listed here are not checked.
        std::vector<std::string> args;
    };
    // The lambdas capture sizes, key and window by reference, which holds because they are called
    // in this same test body.
    const Case cases[] = {
        {"setVideoEncoderConfig",
         [&] { return video->setVideoEncoderConfig(sizes, 2); },
         {"count=2", "configs=640x360@15/800,320x180@15/200"}},
        {"enableSimulcastMode", [&] { return video->enableSimulcastMode(true); }, {"enabled=true"}},
        {"setCaptureVolume",
         [&] { return video->setCaptureVolume(bytertc::kStreamIndexMain, 0); },
         {"index=0", "volume=0"}},
        {"setVideoCaptureConfig",
         [&] {
             // Automatic rotation is not set here, so the expected "autoRotate=true" checks a
             // default.
             return video->setVideoCaptureConfig(
                 {.capture_preference = 1, .width = 320, .height = 240, .frame_rate = 15});
         },
         {"preference=1", "width=320", "height=240", "fps=15", "autoRotate=true"}},
        {"enableAudioPropertiesReport",
         [&] { return video->enableAudioPropertiesReport({.interval = 500, .enable_vad = true}); },
         {"intervalMs=500", "vad=true", "spectrum=false"}},
        {"startNetworkDetection",
         [&] { return video->startNetworkDetection(true, 0, true, 0); },
         {"uplink=true", "uplinkKbps=0", "downlink=true", "downlinkKbps=0"}},
        {"stopNetworkDetection", [&] { return video->stopNetworkDetection(); }, {}},
        {"setRemoteSubscribeFallbackOption",
         [&] { return video->setRemoteSubscribeFallbackOption(2); },
         {"option=2"}},
        {"setScreenAudioStreamIndex",
         [&] { return video->setScreenAudioStreamIndex(bytertc::kStreamIndexMain); },
         {"index=0"}},
        {"setScreenAudioChannel", [&] { return video->setScreenAudioChannel(2); }, {"channels=2"}},
        {"startScreenAudioCapture", [&] { return video->startScreenAudioCapture(); }, {}},
        {"stopScreenAudioCapture", [&] { return video->stopScreenAudioCapture(); }, {}},
        {"setLocalVideoCanvas",
         [&] { return video->setLocalVideoCanvas(bytertc::kStreamIndexMain, {.view = &window}); },
         {"index=0", "view=true", "mode=1"}},
        {"updateLocalVideoCanvas",
         [&] { return video->updateLocalVideoCanvas(bytertc::kStreamIndexMain, 2, 0); },
         {"index=0", "mode=2"}},
        {"setRemoteVideoCanvas",
         [&] { return video->setRemoteVideoCanvas(key, {.view = &window}); },
         {"room=room-a", "uid=9000", "view=true", "mode=1"}},
        {"updateRemoteStreamVideoCanvas",
         [&] { return video->updateRemoteStreamVideoCanvas(key, 2, 0); },
         {"room=room-a", "uid=9000", "mode=2"}},
        {"startScreenVideoCapture",
         [&] {
             // The parameters leave the border colour alone, so the colour expected below is the
             // default one.
             bytertc::ScreenCaptureParameters params;
             params.highlight_config = {.enable_highlight = false, .border_width = 0};
             return video->startScreenVideoCapture(
                 {.type = bytertc::kScreenCaptureSourceTypeScreen, .source_id = -1}, params);
         },
         {"highlight=false", "borderWidth=0", "borderColor=4280929443"}},
        {"startAudioMixing",
         [&] {
             video->getAudioMixingManager()->startAudioMixing(
                 3, "a.wav",
                 {.type = 2, .play_count = 4, .position = 250, .callback_on_progress_interval = 100});
             // The mixing call's own result is not looked at. The zero lets this case share the
             // loop's check, and the recorded arguments do the real checking.
             return 0;
         },
         {"id=3", "type=2", "count=4", "position=250", "progressMs=100", "syncToRecord=false"}},
    };
    for (const auto& c : cases) {
        // EXPECT rather than ASSERT, so that one failing setting does not hide the results of
        // those after it.
        EXPECT_EQ(c.call(), 0) << c.name;
        const auto args = lastArgs(engineId(), c.name);
        for (const auto& arg : c.args) EXPECT_NE(args.find(arg), std::string::npos) << c.name << ": " << args;
    }
}

TEST_F(Settings, OutOfRangeValuesAreRefused) {
    // Five configurations are refused, while the two in the test above are accepted.
    const bytertc::VideoEncoderConfig five[5] = {};
    // Several cases lie just past a value accepted in the test above: fallback option 3 after 2,
    // and 3 loopback channels after 2. Render mode 0 is refused where 2 was taken, and a probe
    // needs at least one direction.
    const std::pair<const char*, std::function<int()>> cases[] = {
        {"no encoder configurations", [&] { return video->setVideoEncoderConfig(nullptr, 2); }},
        {"too many encoder configurations", [&] { return video->setVideoEncoderConfig(five, 5); }},
        {"capture volume", [&] { return video->setCaptureVolume(bytertc::kStreamIndexMain, 401); }},
        {"fallback option", [&] { return video->setRemoteSubscribeFallbackOption(3); }},
        {"loopback channels", [&] { return video->setScreenAudioChannel(3); }},
        {"probe of no direction", [&] { return video->startNetworkDetection(false, 0, false, 0); }},
        {"render mode", [&] { return video->updateLocalVideoCanvas(bytertc::kStreamIndexMain, 0, 0); }},
    };
    for (const auto& [what, call] : cases) EXPECT_LT(call(), 0) << what;
    // Once a result is forced, the call by that name returns it: a volume of 50 gives -7.
    sim::control::force("setCaptureVolume", -7);
    EXPECT_EQ(video->setCaptureVolume(bytertc::kStreamIndexMain, 50), -7);
}

TEST_F(Settings, LinkProbeReportsEachProbedDirectionOnceASecondUntilStopped) {
    ASSERT_EQ(video->startNetworkDetection(true, 500, false, 0), 0);
    // 200 steps are two seconds, so one probed direction gives two results. If the downlink were
    // reported too, there would be four.
    run(200);
    auto results = log.named("probe");
    ASSERT_EQ(results.size(), 2u) << "no room is needed";
    EXPECT_EQ(results[0].first, 0) << "uplink";
    // The handler keeps the bitrate in second, and it equals the 500 asked for.
    EXPECT_EQ(results[0].second, 500);
    video->stopNetworkDetection();
    run(200);
    EXPECT_EQ(log.named("probe").size(), 2u);
}

TEST_F(Settings, VoiceActivityIsMeasuredOnlyWhenAsked) {
    joinedRoom("room-a");
    video->enableAudioPropertiesReport({.interval = 1000});
    run(100);
    ASSERT_TRUE(log.waitFor("localVolumes"));
    // For this entry second is the voice activity of the first local stream; -1 means it was not
    // measured.
    EXPECT_EQ(log.named("localVolumes").back().second, -1);
    video->enableAudioPropertiesReport({.interval = 1000, .enable_vad = true});
    run(100);
    // Waits for two entries in all, so that back() is a report made after voice activity was
    // turned on and not the one from the first run.
    ASSERT_TRUE(log.waitFor("localVolumes", 2));
    EXPECT_GE(log.named("localVolumes").back().second, 0);
}

class ScreenAudio : public bytertc::IAudioFrameObserver {
  public:
    void onRecordAudioFrame(bytertc::IAudioFrame&) override { ++recorded; }
    void onPlaybackAudioFrame(bytertc::IAudioFrame&) override {}
    void onRemoteUserAudioFrame(const bytertc::RemoteStreamKey&, bytertc::IAudioFrame&) override {}
    void onMixedAudioFrame(bytertc::IAudioFrame&) override {}
    void onRecordScreenAudioFrame(bytertc::IAudioFrame& frame) override {
        channels = frame.channel();
        rate = frame.sampleRate();
        bytes = frame.dataSize();
        // Counted last, so a thread that sees the new count also finds this frame's channels, rate
        // and size already stored.
        ++screen;
    }
    std::atomic<int> recorded{0}, screen{0}, channels{0}, rate{0}, bytes{0};
};

TEST_F(Settings, LoopbackCaptureComesAsScreenAudioWithItsChannelsOnlyWhileStarted) {
    ScreenAudio observer;
    video->registerAudioFrameObserver(&observer);
    video->enableAudioFrameCallback(bytertc::kAudioFrameSourceRecord, {.sample_rate = 16000, .channel = 1});
    // One channel is asked for on purpose: the frames must come with the two channels set by
    // setScreenAudioChannel(), not with the number given here.
    video->enableAudioFrameCallback(bytertc::kAudioFrameSourceRecordScreen,
                                    {.sample_rate = 16000, .channel = 1});
    // Enabling the callback delivers nothing until the loopback capture itself has been started.
    run(10);
    EXPECT_EQ(observer.screen, 0) << "not before it is started";
    // Stream index and channel count are set before the start, so the first captured frame already
    // has two channels.
    video->setScreenAudioStreamIndex(bytertc::kStreamIndexMain);
    video->setScreenAudioChannel(2);
    video->startScreenAudioCapture();
    run(10);
    EXPECT_GT(observer.screen, 0);
    EXPECT_EQ(observer.channels, 2);
    EXPECT_EQ(observer.rate, 16000) << "at the recording's rate";
    // 160 samples for each of two channels at two bytes each, 640 bytes in all.
    EXPECT_EQ(observer.bytes, 160 * 2 * 2) << "10 ms of stereo samples";
    video->stopScreenAudioCapture();
    const int seen = observer.screen;
    run(10);
    EXPECT_EQ(observer.screen, seen);
    video->registerAudioFrameObserver(nullptr);
}

class Encoded : public bytertc::ILocalEncodedVideoFrameObserver {
  public:
    void onLocalEncodedVideoFrame(bytertc::StreamIndex,
                                  const bytertc::EncodedVideoFrameInfo& frame) override {
        std::lock_guard lock(mutex);
        seen = frame;
        // Copying the info above copies its data pointer and not what it points to, so the bytes
        // are copied separately.
        payload.assign(frame.data, frame.data + frame.size);
    }
    std::mutex mutex;
    bytertc::EncodedVideoFrameInfo seen{};
    std::vector<std::uint8_t> payload;
};

TEST_F(Settings, RaisedEncodedFrameReachesTheObserverWithCodecAndPictureType) {
    Encoded observer;
    video->registerLocalEncodedVideoFrameObserver(&observer);
    // The kind is the name of the observer's method that the event should reach.
    sim::Event frame{.kind = "onLocalEncodedVideoFrame", .bytes = {0, 0, 0, 1, 0x65}};
    // Codec 1 must arrive as H264 and type 2 as a P picture; the numbers are checked against the
    // enum names below.
    frame.args.set("codec", 1).set("type", 2).set("width", 320).set("height", 240);
    ASSERT_TRUE(sim::control::raise(engineId(), frame));
    // The event is raised without moving the clock, so settle() alone waits for its delivery
    // before the observer is removed and read.
    sim::control::settle(engineId());
    video->registerLocalEncodedVideoFrameObserver(nullptr);
    std::lock_guard lock(observer.mutex);
    EXPECT_EQ(observer.seen.codec_type, bytertc::kVideoCodecTypeH264);
    EXPECT_EQ(observer.seen.picture_type, bytertc::kVideoPictureTypeP);
    EXPECT_EQ(observer.seen.width, 320);
    EXPECT_EQ(observer.seen.height, 240);
    EXPECT_EQ(observer.payload, frame.bytes);
}

// A peer chooses its picture's size: odd, rotated and padded pictures reach the remote sink as sent.
class Shapes : public bytertc::IVideoSink {
  public:
    bool onFrame(bytertc::IVideoFrame* frame) override {
        std::lock_guard lock(mutex);
        width = frame->width();
        height = frame->height();
        rotation = frame->rotation();
        // Each picture overwrites the one before, so the test reads the shape of the latest one.
        strides = {frame->planeStride(0), frame->planeStride(1), frame->planeStride(2)};
        return true;
    }
    std::mutex mutex;
    int width = 0, height = 0;
    bytertc::VideoRotation rotation = bytertc::kVideoRotation0;
    std::vector<int> strides;
};

TEST_F(Settings, RemoteSinkGetsOddRotatedAndPaddedPictures) {
    // Set before the join, so that the echo user's pictures have this shape from the first one on.
    sim::control::setEchoVideoShape(
        {.width = 35, .height = 19, .stride = 48, .rotation = sim::Rotation::Quarter});
    joinedRoom("room-a");
    Shapes sink;
    video->setRemoteVideoSink({.room_id = "room-a", .user_id = "9000"}, &sink, bytertc::IVideoSink::kI420);
    run(10);
    video->setRemoteVideoSink({.room_id = "room-a", .user_id = "9000"}, nullptr, bytertc::IVideoSink::kI420);
    std::lock_guard lock(sink.mutex);
    // Rotation travels as a mark beside the picture: width and height stay 35 and 19 and are not
    // swapped for the quarter turn.
    EXPECT_EQ(sink.width, 35);
    EXPECT_EQ(sink.height, 19);
    EXPECT_EQ(sink.rotation, bytertc::kVideoRotation90);
    ASSERT_EQ(sink.strides.size(), 3u);
    EXPECT_EQ(sink.strides[0], 48);
    // The luma stride was asked for and must be exact. Chroma rows may be padded, so theirs has
    // just a lower bound.
    EXPECT_GE(sink.strides[1], 18) << "chroma rows of (35 + 1) / 2";
    EXPECT_GE(sink.strides[2], 18);
}

}  // namespace
}  // namespace volctest
