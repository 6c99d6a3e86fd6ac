// Media control and settings of the adapter of engine type 1: the vendor calls and private
// parameters that each setting makes.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "adapters/agora/agora_fixture.h"

namespace corvane::test {
namespace {

using Engine = rtc::AgoraRtcEngine;

constexpr const char* kSetParameters = "IRtcEngineParameter::setParameters";

class AgoraMediaTest : public AgoraTest {
  protected:
    void SetUp() override {
        AgoraTest::SetUp();
        sim::control::reset();  // only the calls of the test itself
    }

    // The private parameters handed to the vendor so far, in order.
    static std::vector<std::string> parameters() {
        // The recorded argument text reads as name=value, and only what follows the first '=' is
        // kept, so a later '=' inside the value survives. Where there is no '=' at all, find()
        // gives npos, npos + 1 wraps to 0 and the whole text is returned.
        std::vector<std::string> texts;
        for (const sim::control::Call& call : vendorCalls(kSetParameters)) {
            texts.push_back(call.args.substr(call.args.find('=') + 1));
        }
        return texts;
    }
};

// One setter call and the complete list of texts it must send. The lists are compared whole, so an
// extra, missing or reordered text fails the case.
struct ParameterCase {
    const char* name;
    std::function<void(Engine&)> act;
    std::vector<std::string> expected;
};

TEST_F(AgoraMediaTest, SettingsSendTheirPrivateParameters) {
    // Texts are compared character by character, so key order and spacing count: the volume and
    // low stream texts have a space after the first colon, the frame rate text has none. A null
    // channel must come out as the main room's id, 4711, and a volume of -3 must go out unclamped.
    const std::vector<ParameterCase> cases = {
        {"remote volume in the main room",
         [](Engine& e) { e.setRemoteVolume(7, 80, nullptr); },
         {R"({"che.audio.playout.uid.volume": {"channel":"4711","uid":7,"volume":80}})"}},
        {"remote volume in a channel",
         [](Engine& e) { e.setRemoteVolume(7, -3, "c2"); },
         {R"({"che.audio.playout.uid.volume": {"channel":"c2","uid":7,"volume":-3}})"}},
        {"remote volume with a channel id that needs escaping",
         [](Engine& e) { e.setRemoteVolume(1, 5, "a\"}\\b"); },
         {R"({"che.audio.playout.uid.volume": {"channel":"a\"}\\b","uid":1,"volume":5}})"}},
        {"frame rate asked for, not the ladder's",
         [](Engine& e) { e.setVideoFps(20); },
         {R"({"rtc.video.custom_profile":{"frameRate":20}})"}},
        {"low stream: frame rate from the fourth argument, bitrate from the third",
         [](Engine& e) { e.setDualStreamParameter(320, 180, 140, 15); },
         {R"({"che.video.lowBitRateStreamParameter": {"width":320,"height":180,"frameRate":15,"bitRate":140}})"}},
        {"automatic microphone control off",
         [](Engine& e) { e.disableAutoControlMicrophone(); },
         {R"({"che.audio.enable.agc":false})", R"({"che.audio.current.recording.boostMode":-1})",
          R"({"che.audio.specify.codec":"NVWA"})"}},
    };
    for (const ParameterCase& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases share one engine, so the calls of the case before must be dropped or they
        // would show up in this one's list.
        sim::control::reset();
        c.act(*m_engine);
        EXPECT_EQ(parameters(), c.expected);
    }
}

TEST_F(AgoraMediaTest, RemoteVolumeLogsTheTextAndTheVendorResult) {
    // Makes the vendor refuse, so that the log line has a result other than 0 to carry.
    sim::control::force(kSetParameters, -2);
    m_engine->setRemoteVolume(7, 80, nullptr);
    const std::vector<LogLine> lines = LogCapture::linesOf("rtc::AgoraRtcEngine::setRemoteVolume");
    // back() on an empty vector is undefined, so the test has to stop here when nothing was
    // logged.
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back().message,
              R"(para = {"che.audio.playout.uid.volume": {"channel":"4711","uid":7,"volume":80}}, ret = -2)");
}

// The adapter encodes at the lowest ladder step that is not below the rate asked for: 11 becomes
// 15 and 25 becomes 30. Above the top step the rate stays at 60, and 0 becomes 1.
TEST_F(AgoraMediaTest, FrameRateTakesTheLadderStepAndSkipsAnUnchangedRate) {
    struct Step {
        unsigned asked;
        int encoded;
    };
    // Starting from the adapter's 10 frames a second.
    const std::vector<Step> steps = {{0, 1},   {2, 7},   {11, 15}, {20, 24},
                                     {25, 30}, {31, 60}, {61, 60}, {1000, 60}};
    // The steps run on one engine and build on each other, so their order matters. After 31 has
    // led to 60, asking for 61 and then 1000 leads to 60 again and must change nothing.
    int previous = 10;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.asked);
        sim::control::reset();
        m_engine->setVideoFps(step.asked);
        const std::vector<sim::control::Call> configs = vendorCalls("setVideoEncoderConfiguration");
        // An unchanged rate must produce no vendor call of any kind, which also rules out the
        // private parameter that setVideoFps otherwise sends.
        if (step.encoded == previous) {
            EXPECT_TRUE(sim::control::calls().empty());
        } else {
            ASSERT_EQ(configs.size(), 1U);
            // The comma ends the number: without it, an expected rate of 1 would also be found in
            // "frameRate=15".
            EXPECT_NE(configs[0].args.find("frameRate=" + std::to_string(step.encoded) + ","),
                      std::string::npos)
                << configs[0].args;
        }
        previous = step.encoded;
    }
}

// Three setters are expected to give two configurations, as the unknown profile leaves the size at
// 320x240. The second one still carries the bitrate of 900, which shows that a setter sends the
// settings made earlier along with its own.
TEST_F(AgoraMediaTest, EncoderSettingsApplyTheWholeConfiguration) {
    m_engine->setVideoBitrate(900);
    m_engine->setVideoResolution(rtc::RTC_VIDEO_RESOLUTION(1000));  // not in the profile table
    EXPECT_EQ(m_engine->setVideoResolution(1280, 720), 0);
    const std::vector<sim::control::Call> configs = vendorCalls("setVideoEncoderConfiguration");
    ASSERT_EQ(configs.size(), 2U);
    EXPECT_EQ(configs[0].args, "width=320, height=240, frameRate=10, bitrate=900, orientationMode=1");
    EXPECT_EQ(configs[1].args, "width=1280, height=720, frameRate=10, bitrate=900, orientationMode=1");
}

// `before` puts a fresh engine into one camera state, and `calls` lists by name, in order, the
// vendor calls that setCaptureResolution must then make. `before` has to return void, because a
// failing ASSERT inside it returns without a value.
struct CaptureCase {
    const char* name;
    std::function<void(Engine&)> before;
    std::vector<std::string> calls;
};

TEST_F(AgoraMediaTest, CaptureResolutionRestartsOnlyARunningCamera) {
    const std::vector<CaptureCase> cases = {
        {"camera on",
         [](Engine&) {},
         {"enableLocalVideo", "setCameraCapturerConfiguration", "enableLocalVideo"}},
        {"camera off",
         [](Engine& e) { ASSERT_EQ(e.enableLocalVideo(false), 0); },
         {"setCameraCapturerConfiguration"}},
        {"external source",
         [](Engine& e) { ASSERT_TRUE(e.enableExternalVideoSource(true)); },
         {"setCameraCapturerConfiguration"}},
    };
    // Raised before each use, so the three cases ask for 801, 802 and 803. The last value is
    // needed again after the loop.
    int width = 800;
    for (const CaptureCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new engine for each case, since a camera switched off or an external source left on
        // would carry over into the next one.
        makeEngine();
        ASSERT_EQ(m_engine->initWithEngineInfo("", kAppId, kRoomId, kUserId, kEngineType), 0);
        c.before(*m_engine);
        // Drops the calls made by the initialisation and by `before`, leaving only those of the
        // setter under test.
        sim::control::reset();
        m_engine->setCaptureResolution(++width, 600);
        EXPECT_EQ(vendorCallNames(), c.calls);
        const std::vector<sim::control::Call> configs = vendorCalls("setCameraCapturerConfiguration");
        ASSERT_EQ(configs.size(), 1U);
        EXPECT_EQ(configs[0].args,
                  "preference=3, captureWidth=" + std::to_string(width) + ", captureHeight=600");
    }
    // The engine of the last case already has 803x600, so the same size again must not reach the
    // vendor, though it is still logged.
    sim::control::reset();
    m_engine->setCaptureResolution(width, 600);
    EXPECT_TRUE(sim::control::calls().empty());
    EXPECT_EQ(LogCapture::linesOf("rtc::AgoraRtcEngine::setCaptureResolution").back().message,
              "captureResolution:, w: 803, h: 600, width: 803, height: 600");
}

TEST_F(AgoraMediaTest, LocalVideoIsRefusedWhileAnExternalSourceIsInUse) {
    ASSERT_TRUE(m_engine->enableExternalVideoSource(true));
    // From here on the counts cover the refused call, the switch back and the accepted call
    // together.
    sim::control::reset();
    EXPECT_EQ(m_engine->enableLocalVideo(true), -1);
    EXPECT_TRUE(vendorCalls("enableLocalVideo").empty());
    EXPECT_EQ(LogCapture::linesOf("rtc::AgoraRtcEngine::enableLocalVideo").back().message,
              "m_useExternalVideoSource is true,return");

    ASSERT_TRUE(m_engine->enableExternalVideoSource(false));
    EXPECT_EQ(m_engine->enableLocalVideo(true), 0);
    // Exactly one call since the reset: neither the refused attempt nor switching the external
    // source off may add another.
    EXPECT_EQ(vendorCalls("enableLocalVideo").size(), 1U);
}

TEST_F(AgoraMediaTest, RecordedAudioFormatAsksForOneFramePerInterval) {
    struct FormatCase {
        int interval;
        const char* samples;
    };
    // The expected counts fit 48000 * 2 = 96000 samples a second, divided by the whole number of
    // calls a second, 1000 / interval. An interval of 20 gives 50 calls and 1920 samples; 600
    // gives 1 call in integer division, hence 96000. For 0 and 1001 the count is that of 100 calls
    // a second, 960.
    for (const FormatCase& c :
         std::vector<FormatCase>{{20, "1920"}, {0, "960"}, {1001, "960"}, {600, "96000"}}) {
        SCOPED_TRACE(c.interval);
        sim::control::reset();
        m_engine->setAudioRecordedParam(48000, 2, c.interval);
        const std::vector<sim::control::Call> calls = vendorCalls("setRecordingAudioFrameParameters");
        ASSERT_EQ(calls.size(), 1U);
        EXPECT_EQ(calls[0].args,
                  std::string("sampleRate=48000, channels=2, mode=2, samplesPerCall=") + c.samples);
    }
}

TEST_F(AgoraMediaTest, ViewsFitTheirWindowAndCarryTheChannel) {
    int window = 0;
    m_engine->setupLocalVideo(&window);
    // The channel id is deliberately too long, to show where it is cut. The address of `window`
    // merely serves as a view handle.
    m_engine->setupRemoteVideo(42, &window, std::string(80, 'c').c_str());
    const std::vector<sim::control::Call> local = vendorCalls("setupLocalVideo");
    const std::vector<sim::control::Call> remote = vendorCalls("setupRemoteVideo");
    ASSERT_EQ(local.size(), 1U);
    ASSERT_EQ(remote.size(), 1U);
    EXPECT_NE(local[0].args.find("renderMode=2"), std::string::npos) << local[0].args;
    EXPECT_NE(remote[0].args.find("renderMode=2"), std::string::npos) << remote[0].args;
    EXPECT_NE(remote[0].args.find("uid=42"), std::string::npos) << remote[0].args;
    // A run of 64 characters must be there and a run of 65 must not, which together put the cut at
    // exactly 64 of the 80.
    EXPECT_NE(remote[0].args.find(std::string(64, 'c')), std::string::npos);
    EXPECT_EQ(remote[0].args.find(std::string(65, 'c')), std::string::npos);
}

TEST_F(AgoraMediaTest, UnsupportedSettingsAnswerWithoutTheVendor) {
    // The answers differ although none of these settings reaches the vendor: the live mode reports
    // -1, the audio encoder 0. A result of 0 is therefore no sign that the vendor was called.
    EXPECT_EQ(m_engine->setLiveMode(1), -1);
    EXPECT_EQ(m_engine->setAudioEncoderConfiguration(64, 1), 0);
    m_engine->setSubscribeOption(false, false);
    m_engine->enableAudioDump(true);
    EXPECT_TRUE(sim::control::calls().empty());
}

TEST_F(AgoraMediaTest, VendorResultsAndFixedArgumentsPassThrough) {
    sim::control::force("enableLocalAudio", -5);
    EXPECT_EQ(m_engine->enableLocalAudio(false), -5);
    EXPECT_EQ(LogCapture::linesOf("rtc::AgoraRtcEngine::enableLocalAudio").back().message,
              "AgoraRtcEngine enableLocalAudio failed, return: -5");
    EXPECT_TRUE(m_engine->enableAudioVolumeIndication(300));
    // at() throws when no call was recorded, which fails the test instead of reading past the end.
    // The caller gives only the interval; the other two arguments come from the adapter.
    EXPECT_EQ(vendorCalls("enableAudioVolumeIndication").at(0).args,
              "interval=300, smooth=3, reportVad=true");
    // Both directions are checked because "off" is sent as mode 2, not 0.
    m_engine->setMirror(true);
    m_engine->setMirror(false);
    const std::vector<sim::control::Call> mirrors = vendorCalls("setLocalVideoMirrorMode");
    ASSERT_EQ(mirrors.size(), 2U);
    EXPECT_EQ(mirrors[0].args, "mirrorMode=1");
    EXPECT_EQ(mirrors[1].args, "mirrorMode=2");
    EXPECT_EQ(m_engine->setAVSyncSource(9000), 0);
    EXPECT_EQ(vendorCalls("setAVSyncSource").at(0).args, "channelId=4711, uid=9000");
    // The advice must go out through its own vendor call and must not also switch the stream type
    // directly.
    EXPECT_EQ(m_engine->applyRemoteStreamSubscribeAdvice(9000, rtc::REMOTE_VIDEO_STREAM_LOW), 0);
    EXPECT_EQ(vendorCalls("applySubscribeAdvice").size(), 1U);
    EXPECT_TRUE(vendorCalls("setRemoteVideoStreamType").empty());
}

TEST_F(AgoraMediaTest, LocalStatisticsMeetTheMuteAndTargetsChangingUnderThem) {
    // The statistics event reads the local video mute and the configured targets on the vendor's
    // thread while the application changes them; the thread sanitizer checks that this is safe.
    constexpr int kRounds = 50;
    for (int round = 0; round < kRounds; ++round) {
        ASSERT_TRUE(sim::control::raise(simEngine(), sim::Event{.kind = "onLocalVideoStats"}));
        m_engine->muteLocalVideo(round % 2 == 0);
        m_engine->setVideoBitrate(400 + round);
        // Alternates between two ladder steps, so the rate really changes every round; a repeated
        // rate would be skipped and leave the targets untouched.
        m_engine->setVideoFps(round % 2 == 0 ? 24 : 15);
    }
    sim::control::settle(simEngine());
    // The mute flips every round, and each of the 50 changes must have reached the vendor once.
    EXPECT_EQ(vendorCalls("muteLocalVideoStream").size(), static_cast<std::size_t>(kRounds));
}

}  // namespace
}  // namespace corvane::test
