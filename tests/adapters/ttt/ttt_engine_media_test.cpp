// The adapter of engine type 7 switching local and remote media, views and encoder settings: what
// reaches the vendor, what comes back, and the one encoder configuration that every change resends.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "adapters/ttt/ttt_fixture.h"

namespace corvane::test {
namespace {

// A plain substring search: "uid=5" would also match "uid=50", and "channelId=" matches whatever
// id follows. Choose values, or add the next argument to the fragment, where that difference
// matters.
bool hasArg(const sim::control::Call& call, const std::string& fragment) {
    return call.args.find(fragment) != std::string::npos;
}

class TTTMedia : public TTTTest {
  protected:
    void SetUp() override {
        TTTTest::SetUp();
        initEngine();
        // What initialising sent is counted here, so that newEncoderSends() returns only what the
        // test itself caused.
        m_encoderSends = vendorCalls("setVideoEncoderConfiguration").size();
    }

    // Encoder configurations sent since the last look.
    std::vector<sim::control::Call> newEncoderSends() {
        // The recorded list holds all sends so far; the part already seen is cut off its front.
        // With one send at set-up and two changes after it, the list has three entries, two are
        // returned and the mark moves to three, so a second look is empty.
        std::vector<sim::control::Call> sends = vendorCalls("setVideoEncoderConfiguration");
        // Relies on the recorded calls only ever growing: were they cleared in between, the mark
        // would point past the end of the list.
        sends.erase(sends.begin(), sends.begin() + static_cast<std::ptrdiff_t>(m_encoderSends));
        // After the erase the size is the number of new sends alone, which is why it is added to
        // the mark and does not replace it.
        m_encoderSends += sends.size();
        return sends;
    }

    std::size_t m_encoderSends = 0;
};

TEST_F(TTTMedia, ViewsAndRenderModesReachTheVendorWithTheirCanvas) {
    int window = 0;
    m_engine->setupLocalVideo(&window);
    const std::string longChannel(200, 'c');
    m_engine->setupRemoteVideo(77, &window, longChannel.c_str());
    // A null channel id must still lead to a vendor call; the count of two below depends on it.
    m_engine->setupRemoteVideo(78, &window, nullptr);

    const sim::control::Call local = vendorCalls("setupLocalVideo").at(0);
    EXPECT_TRUE(hasArg(local, "uid=0") && hasArg(local, "view=true") && hasArg(local, "renderMode=1"))
        << local.args;
    const std::vector<sim::control::Call> remote = vendorCalls("setupRemoteVideo");
    ASSERT_EQ(remote.size(), 2U);
    EXPECT_TRUE(hasArg(remote[0], "uid=77") && hasArg(remote[0], "renderMode=2")) << remote[0].args;
    // The vendor's canvas holds 128 characters of the channel id.
    EXPECT_TRUE(hasArg(remote[0], "channelId=" + std::string(128, 'c'))) << remote[0].args;
    // The check for 128 characters would also match an uncut id of 200, so this one is what proves
    // the cut.
    EXPECT_FALSE(hasArg(remote[0], std::string(129, 'c')));
    EXPECT_TRUE(hasArg(remote[1], "channelId=")) << remote[1].args;
    EXPECT_EQ(messagesOf("setupLocalVideo"), std::vector<std::string>{"INFO "});
}

TEST_F(TTTMedia, SettingsForwardTheirArgumentsAndResults) {
    m_engine->setMirror(true);
    m_engine->setMirror(false);
    m_engine->setRemoteVolume(5, 80, "ignored");
    // The forced failure shows both log lines: the request with its room id, and an ERROR line
    // that carries the vendor's code. The caller gets the same -4.
    sim::control::force("enableLocalAudio", -4);
    EXPECT_EQ(m_engine->enableLocalAudio(false), -4);
    EXPECT_EQ(m_engine->enableLocalVideo(false), 0);
    EXPECT_EQ(m_engine->enableLastmileTest(), 0);

    const std::vector<sim::control::Call> mirrors = vendorCalls("setLocalVideoMirrorMode");
    ASSERT_EQ(mirrors.size(), 2U);
    EXPECT_TRUE(hasArg(mirrors[0], "mirrorMode=1"));
    // Switching the mirror off is an explicit mode 2, not 0.
    EXPECT_TRUE(hasArg(mirrors[1], "mirrorMode=2"));
    EXPECT_EQ(messagesOf("setMirror").at(0), "INFO mirror: 1, ret:0");
    const sim::control::Call volume = vendorCalls("adjustUserPlaybackSignalVolume").at(0);
    EXPECT_TRUE(hasArg(volume, "uid=5") && hasArg(volume, "volume=80")) << volume.args;
    const std::vector<std::string> lines = messagesOf("enableLocalAudio");
    EXPECT_EQ(lines, (std::vector<std::string>{"INFO roomid : 4711 , enable: 0",
                                               "ERROR TTTEngine enableLocalAudio failed, return: -4"}));
}

// The -1 is the adapter's own answer, given before the vendor is called. Once the external source
// is off again the same method goes through, so the single vendor call at the end is the permitted
// one.
TEST_F(TTTMedia, TheCameraCannotBeSwitchedWhileAnExternalVideoSourceFeedsTheVendor) {
    ASSERT_TRUE(m_engine->enableExternalVideoSource(true));
    EXPECT_EQ(m_engine->enableLocalVideo(false), -1);
    EXPECT_TRUE(vendorCalls("enableLocalVideo").empty());
    EXPECT_EQ(messagesOf("enableLocalVideo").back(), "WARN m_useExternalVideoSource is true,return");

    ASSERT_TRUE(m_engine->enableExternalVideoSource(false));
    EXPECT_EQ(m_engine->enableLocalVideo(true), 0);
    EXPECT_EQ(vendorCalls("enableLocalVideo").size(), 1U);
}

TEST_F(TTTMedia, DefaultMutesAndTheAudioEncoderAnswerWhatTheVendorDid) {
    // One success and one failure, where -7 differs from the -1 the adapter uses for its own
    // refusals, so the code can only have been passed through.
    for (const int vendorResult : {0, -7}) {
        SCOPED_TRACE(vendorResult);
        sim::control::force("setDefaultMuteAllRemoteAudioStreams", vendorResult);
        sim::control::force("setDefaultMuteAllRemoteVideoStreams", vendorResult);
        sim::control::force("setAudioEncoderConfiguration", vendorResult);
        EXPECT_EQ(m_engine->setDefaultMuteAllRemoteAudioStreams(true), vendorResult);
        EXPECT_EQ(m_engine->setDefaultMuteAllRemoteVideoStreams(false), vendorResult);
        EXPECT_EQ(m_engine->setAudioEncoderConfiguration(64, 1), vendorResult);
    }
    const sim::control::Call audio = vendorCalls("setAudioEncoderConfiguration").at(0);
    EXPECT_TRUE(hasArg(audio, "bitrateKbps=64") && hasArg(audio, "processMode=1")) << audio.args;
    EXPECT_EQ(messagesOf("setAudioEncoderConfiguration").at(0), "INFO audioBitrate=64, processmode=1");
}

TEST_F(TTTMedia, AnEncoderSettingIsSentWholeOnlyWhenItChanges) {
    // Bitrate 200, 10 frames and 320 x 240 are already in force, so none of the three calls may
    // send. The log differs, though: an unchanged bitrate writes nothing, while an unchanged
    // resolution still writes its line with ret 0.
    m_engine->setVideoBitrate(200);  // the constructor's own value
    m_engine->setVideoFps(10);
    EXPECT_EQ(m_engine->setVideoResolution(320, 240), 0);
    EXPECT_TRUE(newEncoderSends().empty());
    EXPECT_TRUE(messagesOf("setVideoBitrate").empty());
    EXPECT_EQ(messagesOf("setVideoResolution"), std::vector<std::string>{"INFO new w:320, h:240,ret:0"});

    m_engine->setVideoBitrate(300);
    m_engine->setVideoFps(24);
    const std::vector<sim::control::Call> sends = newEncoderSends();
    ASSERT_EQ(sends.size(), 2U);
    // The frame rate is still the old 10 here, because the bitrate change goes out at once and
    // does not wait for the next setting.
    EXPECT_TRUE(hasArg(sends[0], "bitrate=300") && hasArg(sends[0], "frameRate=10")) << sends[0].args;
    // Every send carries all that was set before.
    EXPECT_TRUE(hasArg(sends[1], "bitrate=300") && hasArg(sends[1], "frameRate=24")) << sends[1].args;
    EXPECT_EQ(messagesOf("setVideoBitrate"), std::vector<std::string>{"INFO videoBitrate=300, ret=0"});
    EXPECT_EQ(messagesOf("setVideoFps"), std::vector<std::string>{"INFO frameRate: 24, ret=0"});

    // A call with a forced result is recorded all the same, so both the returned -2 and the size
    // that was sent can be checked.
    sim::control::force("setVideoEncoderConfiguration", -2);
    EXPECT_EQ(m_engine->setVideoResolution(640, 360), -2);
    EXPECT_TRUE(hasArg(newEncoderSends().at(0), "width=640, height=360"));
}

TEST_F(TTTMedia, AResolutionIdIsLookedUpAndAnUnknownOneSendsNothing) {
    // A failed lookup gives 0 x 0, and that must not replace the current size: the log line still
    // ends with 320 x 240.
    m_engine->setVideoResolution(static_cast<rtc::RTC_VIDEO_RESOLUTION>(999));
    EXPECT_TRUE(newEncoderSends().empty());
    EXPECT_EQ(messagesOf("setVideoResolution"),
              std::vector<std::string>{
                  "INFO videoResolution:999, getReso: 0, w: 0, h: 0, width: 320, height: 240"});

    int width = 0;
    int height = 0;
    rtc::RTC_VIDEO_RESOLUTION known{};
    // Searches for some id whose size differs from the current 320 x 240, since an equal size
    // would send nothing. If no id qualified, the loop would end with 999, and the count of one
    // send below would fail.
    for (int id = 0; id < 1000; ++id) {
        known = static_cast<rtc::RTC_VIDEO_RESOLUTION>(id);
        if (rtc::getVideoResolution(known, width, height) && (width != 320 || height != 240)) {
            break;
        }
    }
    m_engine->setVideoResolution(known);
    const std::vector<sim::control::Call> sends = newEncoderSends();
    ASSERT_EQ(sends.size(), 1U);
    EXPECT_TRUE(hasArg(sends[0], "width=" + std::to_string(width) + ", height=" + std::to_string(height)))
        << sends[0].args;
    m_engine->setVideoResolution(known);  // the same size again
    EXPECT_TRUE(newEncoderSends().empty());
}

TEST_F(TTTMedia, RecordedAudioFramesHoldTheIntervalAskedForOrTenMilliseconds) {
    struct Case {
        int intervalMs;
        const char* samples;
    };
    // The expected counts fit a whole number of frames per second, 1000 / intervalMs, sharing
    // 48000 x 2 = 96000 samples. An interval of 20 gives 50 frames of 1920; 600 gives 1 frame of
    // 96000, not 57600. For 0 there is no such number and for 1001 it is 0, so both fall back to
    // 10 ms, which is 960.
    for (const Case& c : {Case{20, "samplesPerCall=1920"}, Case{0, "samplesPerCall=960"},
                          Case{1001, "samplesPerCall=960"}, Case{600, "samplesPerCall=96000"}}) {
        SCOPED_TRACE(c.intervalMs);
        m_engine->setAudioRecordedParam(48000, 2, c.intervalMs);
        // Each case adds one call to the record, so the last entry belongs to the current case.
        const sim::control::Call call = vendorCalls("setRecordingAudioFrameParameters").back();
        EXPECT_TRUE(hasArg(call, c.samples)) << call.args;
        EXPECT_TRUE(hasArg(call, "sampleRate=48000") && hasArg(call, "mode=0")) << call.args;
    }
}

}  // namespace
}  // namespace corvane::test
