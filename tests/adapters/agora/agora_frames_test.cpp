// Raw frames of the adapter of engine type 1: what reaches the application's observers, what comes
// back to the vendor, the encoded-frame switch, recorded-audio timing and external sources.
#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "adapters/agora/agora_fixture.h"
#include "adapters/shared/recorded_audio_timing.h"

namespace corvane::test {
namespace {

using std::chrono::seconds;

// Counts each callback by name and keeps the last frame of each; may edit the frames it gets.
class VideoObserver : public rtc::IVideoFrameObserver {
  public:
    // What the raw-frame callbacks return to the adapter. The encoded-frame callback does not use
    // it.
    bool answer = true;
    void* replacementPlane = nullptr;  // put in place of the Y plane when set

    bool onCaptureVideoFrame(rtc::VideoFrame& frame) override { return seen("capture", frame); }
    bool onScaleRenderVideoFrame(rtc::VideoFrame& frame) override { return seen("scale", frame); }
    bool onRenderVideoFrame(unsigned int uid, rtc::VideoFrame& frame) override {
        m_lastUid = uid;
        return seen("render", frame);
    }
    bool onPreEncodeVideoFrame(rtc::VideoFrame& frame) override { return seen("preEncode", frame); }
    bool onEncodedVideoFrame(rtc::EncodedVideoFrameInfo* info) override {
        std::lock_guard lock(m_mutex);
        // Copies the record but not the bytes it points to, so the buffer pointer is good only as
        // long as the test's own array.
        m_encoded = *info;
        ++m_counts["encoded"];
        m_changed.notify_all();
        // This false goes no further: the adapter still answers the vendor true for encoded
        // frames.
        return false;
    }

    bool waitFor(const std::string& name, int count = 1) {
        std::unique_lock lock(m_mutex);
        // Compares the total since construction, so a caller who wants new frames asks for the
        // present count plus some. After five seconds it gives up and returns false.
        return m_changed.wait_for(lock, seconds(5), [&] { return m_counts[name] >= count; });
    }
    int count(const std::string& name) {
        std::lock_guard lock(m_mutex);
        return m_counts[name];
    }
    rtc::VideoFrame last(const std::string& name) {
        std::lock_guard lock(m_mutex);
        // A name that has not been seen yields an empty frame. The planes are not copied, only
        // their addresses.
        return m_last[name];
    }
    rtc::EncodedVideoFrameInfo encoded() {
        std::lock_guard lock(m_mutex);
        return m_encoded;
    }
    unsigned lastUid() {
        std::lock_guard lock(m_mutex);
        return m_lastUid;
    }

  private:
    bool seen(const std::string& name, rtc::VideoFrame& frame) {
        std::lock_guard lock(m_mutex);
        // The copy is taken before the edit below, so last() shows the frame as the adapter handed
        // it over.
        m_last[name] = frame;
        ++m_counts[name];
        // The edit happens whatever the answer will be. That lets a test see whether the adapter
        // carries it back to the vendor: with a width of 8, an accepted frame comes back with 4.
        if (replacementPlane != nullptr) {
            frame.yBuffer = replacementPlane;
            frame.width /= 2;
        }
        m_changed.notify_all();
        return answer;
    }

    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::map<std::string, int> m_counts;
    std::map<std::string, rtc::VideoFrame> m_last;
    rtc::EncodedVideoFrameInfo m_encoded;
    unsigned m_lastUid = 0;
};

// Counts each callback by name; the recorded one may move a fake tick count on.
class AudioObserver : public rtc::IAudioFrameObserver {
  public:
    bool answer = true;
    std::uint32_t recordTakesMs = 0;
    // Static because the tick source is a plain function without an object. The value is therefore
    // shared by all observers and runs on from test to test.
    static std::atomic<std::uint32_t> s_ticks;
    static std::uint32_t ticks() { return s_ticks.load(); }

    bool onRecordAudioFrame(rtc::AudioFrame&) override {
        // Moves the clock while the callback is running, so to the adapter the callback seems to
        // take that many milliseconds, without a real wait.
        s_ticks += recordTakesMs;
        return seen("record");
    }
    bool onPlaybackAudioFrame(rtc::AudioFrame&) override { return seen("playback"); }
    bool onMixedAudioFrame(rtc::AudioFrame&) override { return seen("mixed"); }
    bool onUserAudioFrame(unsigned int, rtc::AudioFrame&) override { return seen("user"); }
    bool onAudioFrameExtra(const char*, unsigned int, rtc::AudioFrame&) override { return seen("extra"); }

    bool waitFor(const std::string& name) {
        std::unique_lock lock(m_mutex);
        return m_changed.wait_for(lock, seconds(5), [&] { return m_counts[name] > 0; });
    }
    int count(const std::string& name) {
        std::lock_guard lock(m_mutex);
        return m_counts[name];
    }

  private:
    bool seen(const std::string& name) {
        std::lock_guard lock(m_mutex);
        ++m_counts[name];
        m_changed.notify_all();
        return answer;
    }

    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::map<std::string, int> m_counts;
};

// Only differences between two readings matter to the tests, not this starting point.
std::atomic<std::uint32_t> AudioObserver::s_ticks{1'000'000};

// A vendor picture over planes of the test's own.
struct Picture {
    // The Y plane takes 8 x 4 = 32 bytes; U and V take 4 x 2 = 8 bytes each and start at 32 and
    // 40, so the picture ends at byte 48 of 64. The frame points into this very object, so a
    // copied Picture would still refer to the planes of the first.
    std::array<std::uint8_t, 64> planes{};
    agora::media::VideoFrame frame{.width = 8,
                                   .height = 4,
                                   .yStride = 8,
                                   .uStride = 4,
                                   .vStride = 4,
                                   .yBuffer = planes.data(),
                                   .uBuffer = planes.data() + 32,
                                   .vBuffer = planes.data() + 40,
                                   .rotation = 90,
                                   .renderTimeMs = 123456789};
};

class AgoraFramesTest : public AgoraTest {
  protected:
    // The timing object belongs to the process, so a fake clock left in it would reach later
    // tests. Restoring it here also covers a test that stops early at a failed ASSERT.
    void TearDown() override {
        corvane::adapters::RecordedAudioTiming::process().setTickSourceForTesting(
            &rtc::BaseRtcEngine::getTickCount);
        AgoraTest::TearDown();
    }

    // An adapter whose vendor engine delivers no frames, so that the test alone calls its observers.
    void quietEngine() {
        // Replaces the fixture's initialised adapter by one that has not been initialised. The
        // observers have to be registered again, since the new adapter knows nothing of them.
        makeEngine();
        m_engine->registerVideoFrameObserver(&m_video);
        m_engine->registerAudioFrameObserver(&m_audio);
    }

    // Members of this class are destroyed before those of the base, which owns the adapter. That
    // does no harm because the base's TearDown has already destroyed the adapter by then.
    VideoObserver m_video;
    AudioObserver m_audio;
};

TEST_F(AgoraFramesTest, CameraEchoUserAndMicrophoneReachTheApplication) {
    // Both observers are in place before the join, so that the first frames are not missed.
    m_engine->registerVideoFrameObserver(&m_video);
    m_engine->registerAudioFrameObserver(&m_audio);
    ASSERT_TRUE(m_engine->joinRoom());
    ASSERT_TRUE(m_video.waitFor("capture"));
    ASSERT_TRUE(m_video.waitFor("preEncode"));
    ASSERT_TRUE(m_video.waitFor("render"));
    ASSERT_TRUE(m_audio.waitFor("record"));
    ASSERT_TRUE(m_audio.waitFor("user"));
    ASSERT_TRUE(m_audio.waitFor("playback"));
    // The simulated remote user whose picture is rendered has the uid 9000.
    EXPECT_EQ(m_video.lastUid(), 9000U);
    const rtc::VideoFrame render = m_video.last("render");
    EXPECT_EQ(render.width, sim::kDefaultWidth);
    EXPECT_EQ(render.height, sim::kDefaultHeight);
    // A row may be padded, so the stride can exceed the width but must not fall below it.
    EXPECT_GE(render.yStride, render.width);
    EXPECT_NE(render.yBuffer, nullptr);
    EXPECT_EQ(m_video.count("encoded"), 0) << "encoded frames need the switch";
    EXPECT_FALSE(LogCapture::linesOf("rtc::AgoraRtcEngine::onCaptureVideoFrame").empty());

    // A steady stream reuses the stand-in's buffers.
    const std::int64_t allocations = sim::control::frameAllocations();
    // The allocation count is read before this frame count, so allocations made during the next
    // twenty captured frames would show.
    const int frames = m_video.count("capture");
    ASSERT_TRUE(m_video.waitFor("capture", frames + 20));
    EXPECT_EQ(sim::control::frameAllocations(), allocations);
}

TEST_F(AgoraFramesTest, TheApplicationsAnswerDecidesWhatTheVendorGetsBack) {
    quietEngine();
    Picture picture;
    std::array<std::uint8_t, 64> other{};
    m_video.replacementPlane = other.data();

    // With a false answer the observer's edits are dropped: the vendor keeps its own Y plane and
    // the width of 8, even though the observer changed both in the frame it was given.
    m_video.answer = false;
    EXPECT_FALSE(m_engine->onCaptureVideoFrame(picture.frame));
    EXPECT_EQ(picture.frame.yBuffer, picture.planes.data());
    EXPECT_EQ(picture.frame.width, 8);
    // The stored copy shows that strides, planes, rotation and render time all reach the
    // application unchanged.
    const rtc::VideoFrame seen = m_video.last("capture");
    EXPECT_EQ(seen.yStride, 8);
    EXPECT_EQ(seen.uBuffer, picture.planes.data() + 32);
    EXPECT_EQ(seen.rotation, 90);
    EXPECT_EQ(seen.renderTimeMs, 123456789);

    // With a true answer the same edits are written back: the vendor's frame now has the other Y
    // plane and half the width, 4.
    m_video.answer = true;
    EXPECT_TRUE(m_engine->onRenderVideoFrame(55, picture.frame));
    EXPECT_EQ(m_video.lastUid(), 55U);
    EXPECT_EQ(picture.frame.yBuffer, other.data());
    EXPECT_EQ(picture.frame.width, 4);
}

TEST_F(AgoraFramesTest, WithoutObserversEveryFrameIsAnsweredTrue) {
    // The new adapter has only its event handler. With nobody to ask, frames must be let through,
    // since a false would be passed to the vendor as a refusal.
    makeEngine();
    Picture picture;
    agora::media::AudioFrame sound{};
    EXPECT_TRUE(m_engine->onCaptureVideoFrame(picture.frame));
    EXPECT_TRUE(m_engine->onPreEncodeVideoFrame(picture.frame));
    EXPECT_TRUE(m_engine->onRenderVideoFrame(1, picture.frame));
    EXPECT_TRUE(m_engine->onRecordAudioFrame(sound));
    EXPECT_TRUE(m_engine->onPlaybackAudioFrameBeforeMixing(1, sound));
}

TEST_F(AgoraFramesTest, AudioCallbacksReachTheirObserverOperation) {
    quietEngine();
    // A false answer is unlike the default for a missing observer, so it proves that each result
    // really comes from the observer.
    m_audio.answer = false;
    agora::media::AudioFrame sound{.samples = 480, .channels = 1, .samplesPerSec = 48000};
    EXPECT_FALSE(m_engine->onRecordAudioFrame(sound));
    EXPECT_FALSE(m_engine->onPlaybackAudioFrame(sound));
    EXPECT_FALSE(m_engine->onMixedAudioFrame(sound));
    // Frames before mixing arrive as "user"; the Ex form, which also names a channel, arrives as
    // "extra".
    EXPECT_FALSE(m_engine->onPlaybackAudioFrameBeforeMixing(3, sound));
    EXPECT_FALSE(m_engine->onPlaybackAudioFrameBeforeMixingEx("c", 3, sound));
    // Exactly one of each: a callback sent to the wrong operation would leave one name at 0 and
    // another at 2.
    for (const char* name : {"record", "playback", "mixed", "user", "extra"}) {
        EXPECT_EQ(m_audio.count(name), 1) << name;
    }
}

TEST_F(AgoraFramesTest, EncodedFramesNeedTheSwitchAndSkipTheSmallStream) {
    quietEngine();
    std::array<std::uint8_t, 16> bytes{};
    const agora::media::EncodedVideoFrameInfo full{
        .width = 320, .height = 240, .frameType = 3, .captureTimeMs = 77};
    const agora::media::EncodedVideoFrameInfo small{.width = 160, .height = 120, .frameType = 4};

    // With the switch off the vendor still hears true, but the observer is not called.
    EXPECT_TRUE(m_engine->onVideoEncodedFrame(bytes.data(), bytes.size(), full));
    EXPECT_EQ(m_video.count("encoded"), 0);

    m_engine->SetEncodeFrameCallback(true);
    // Dual streaming is what makes the adapter drop the small picture: 160 x 120 is skipped here,
    // while 320 x 240 passes.
    ASSERT_EQ(m_engine->enableDualStreamMode(true), 0);
    EXPECT_TRUE(m_engine->onVideoEncodedFrame(bytes.data(), bytes.size(), small));
    EXPECT_EQ(m_video.count("encoded"), 0);
    EXPECT_TRUE(m_engine->onVideoEncodedFrame(bytes.data(), bytes.size(), full));
    ASSERT_EQ(m_video.count("encoded"), 1);
    const rtc::EncodedVideoFrameInfo info = m_video.encoded();
    // The vendor's record above sets no codec, yet the application is told 2.
    EXPECT_EQ(info.codecType, 2);
    EXPECT_EQ(info.frameType, 3);
    EXPECT_EQ(info.width, 320);
    EXPECT_EQ(info.height, 240);
    // The application gets the vendor's own buffer, not a copy of it.
    EXPECT_EQ(info.buffer, bytes.data());
    EXPECT_EQ(info.length, bytes.size());
    // The timestamp is the vendor's capture time.
    EXPECT_EQ(info.timestamp, 77);

    // Without the second stream the small size is an ordinary picture again, so the same frame is
    // now delivered and the count goes from 1 to 2.
    ASSERT_EQ(m_engine->enableDualStreamMode(false), 0);
    EXPECT_TRUE(m_engine->onVideoEncodedFrame(bytes.data(), bytes.size(), small));
    EXPECT_EQ(m_video.count("encoded"), 2);
}

TEST_F(AgoraFramesTest, EachKindOfVideoFrameLogsOnceInAHundredWithItsNumber) {
    quietEngine();
    m_engine->SetEncodeFrameCallback(true);
    Picture picture;
    std::array<std::uint8_t, 16> bytes{};
    const agora::media::EncodedVideoFrameInfo encoded{.width = 320, .height = 240};
    struct Kind {
        const char* method;
        const char* prefix;  // the line up to the frame's number
        std::function<void()> frame;
    };
    // The prefix must end right where the number begins, because the rest of the line is read as
    // the count.
    const std::vector<Kind> kinds = {
        {"rtc::AgoraRtcEngine::onCaptureVideoFrame",
         "capture width: 8 height:4,count:", [&] { m_engine->onCaptureVideoFrame(picture.frame); }},
        {"rtc::AgoraRtcEngine::onPreEncodeVideoFrame", "nPreCaptureFrames width: 8 height:4,count:",
         [&] { m_engine->onPreEncodeVideoFrame(picture.frame); }},
        {"rtc::AgoraRtcEngine::onRenderVideoFrame",
         "render uid:5,w:8,h:4, count:", [&] { m_engine->onRenderVideoFrame(5, picture.frame); }},
        {"rtc::AgoraRtcEngine::onVideoEncodedFrame", "width:320 height:240,count:",
         [&] { m_engine->onVideoEncodedFrame(bytes.data(), bytes.size(), encoded); }},
    };
    // The counts belong to the process, so any hundred frames in a row hold one logged frame.
    constexpr int kPeriod = 100;
    // If a counter stands at 37, the next hundred frames are 38 to 137. Only 101 is logged, and
    // 101 % 100 is 1, as checked below.
    for (const Kind& kind : kinds) {
        SCOPED_TRACE(kind.method);
        // Drops the lines of earlier frames, so that the single line found belongs to this run of
        // a hundred.
        LogCapture::clear();
        for (int frame = 0; frame < kPeriod; ++frame) {
            kind.frame();
        }
        const std::vector<LogLine> lines = LogCapture::linesOf(kind.method);
        ASSERT_EQ(lines.size(), 1U);
        const std::string& message = lines[0].message;
        // rfind with position 0 asks whether the message starts with the prefix. It must hold
        // before the prefix is cut off and the rest is parsed as a number.
        ASSERT_EQ(message.rfind(kind.prefix, 0), 0U) << message;
        EXPECT_EQ(std::stoull(message.substr(std::string(kind.prefix).size())) % kPeriod, 1U) << message;
    }
}

TEST_F(AgoraFramesTest, VendorQueriesAreAnsweredFromTheSettings) {
    EXPECT_EQ(m_engine->getObservedFramePosition(), 7U);
    EXPECT_TRUE(m_engine->getRotationApplied());
    // The setter answers 0 for success, and the next query already returns the new value.
    EXPECT_EQ(m_engine->setRotationApplied(false), 0);
    EXPECT_FALSE(m_engine->getRotationApplied());
}

TEST_F(AgoraFramesTest, ARecordedFrameSlowerThanFiveMillisecondsIsCounted) {
    quietEngine();
    auto& timing = corvane::adapters::RecordedAudioTiming::process();
    timing.setTickSourceForTesting(&AudioObserver::ticks);
    agora::media::AudioFrame sound{};
    // The count belongs to the process and may have grown in earlier tests, so only its increase
    // is checked.
    const std::uint64_t slowBefore = timing.slowFrames();
    // The limit itself is not slow: at 5 ms the count stays as it was, and at 6 ms it rises by
    // one.
    m_audio.recordTakesMs = 5;
    m_engine->onRecordAudioFrame(sound);
    EXPECT_EQ(timing.slowFrames(), slowBefore);
    m_audio.recordTakesMs = 6;
    m_engine->onRecordAudioFrame(sound);
    EXPECT_EQ(timing.slowFrames(), slowBefore + 1);
    const std::vector<LogLine> lines = LogCapture::linesOf("rtc::AgoraRtcEngine::onRecordAudioFrame");
    ASSERT_FALSE(lines.empty());
    // The logged time is the one taken from the fake clock, exactly 6.
    EXPECT_EQ(lines.back().message, "onRecordAudioFrame process use Time:6");
}

TEST_F(AgoraFramesTest, ExternalSourcesNeedTheMediaEngine) {
    // There is no media engine until the adapter is initialised, so the calls below must be
    // refused and not crash.
    makeEngine();
    rtc::ExternalVideoFrame picture{.type = 1, .format = 1, .stride = 16, .height = 8};
    rtc::ExternalAudioFrame sound{};
    EXPECT_FALSE(m_engine->enableExternalVideoSource(true));
    EXPECT_EQ(m_engine->pushExternalAudioFrame(&sound), -1);
    EXPECT_EQ(m_engine->pushExternalAudioFrame(&sound, 1), -1);
    // This call gives no result, so the empty list of vendor calls is the only sign that the
    // picture was dropped.
    m_engine->pushExternalVideoFrame(&picture);
    EXPECT_TRUE(vendorCalls("IMediaEngine::pushVideoFrame").empty());
    EXPECT_EQ(m_engine->enableLocalVideo(false), 0) << "the refused switch left no external source behind";

    // Initialising the same adapter is enough to make the external sources work.
    ASSERT_EQ(m_engine->initWithEngineInfo("", kAppId, kRoomId, kUserId, kEngineType), 0);
    EXPECT_TRUE(m_engine->enableExternalVideoSource(true));
    // Room for a 16 x 8 picture with two quarter-size colour planes: 128 + 32 + 32 = 192 bytes.
    std::vector<std::uint8_t> pixels(16 * 8 * 3 / 2);
    picture.buffer = pixels.data();
    m_engine->pushExternalVideoFrame(&picture);
    // A null picture is ignored, so just one push is recorded below.
    m_engine->pushExternalVideoFrame(nullptr);
    const std::vector<sim::control::Call> pushes = vendorCalls("IMediaEngine::pushVideoFrame");
    ASSERT_EQ(pushes.size(), 1U);
    EXPECT_EQ(pushes[0].args, "stride=16, height=8");
    // With the media engine present, the -1 is now due to the null frame alone.
    EXPECT_EQ(m_engine->pushExternalAudioFrame(nullptr), -1);

    // One pushed picture in 500 is logged.
    LogCapture::clear();
    // 500 pushes in a row hold one logged push wherever the counter stands, so the two calls
    // before do not matter.
    for (int push = 0; push < 500; ++push) {
        m_engine->pushExternalVideoFrame(&picture);
    }
    const std::vector<LogLine> pushLines = LogCapture::linesOf("rtc::AgoraRtcEngine::pushExternalVideoFrame");
    ASSERT_EQ(pushLines.size(), 1U);
    // The width in this line is the picture's stride, 16; the timestamp was not set and reads 0.
    EXPECT_EQ(pushLines[0].message, "width:16 height:8 timestamp:0");

    EXPECT_TRUE(m_engine->enableExternalAudioSource(true, 48000, 2));
    EXPECT_EQ(vendorCalls("setExternalAudioSource").back().args,
              "enabled=true, sampleRate=48000, channels=2");
    // The vendor's refusal comes out as false, although the same arguments were accepted just
    // before.
    sim::control::force("setExternalAudioSource", -2);
    EXPECT_FALSE(m_engine->enableExternalAudioSource(true, 48000, 2));
}

}  // namespace
}  // namespace corvane::test
