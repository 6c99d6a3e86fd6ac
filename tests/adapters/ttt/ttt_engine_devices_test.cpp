// The thin operations of the adapter of engine type 7: the device-manager getters, and the
// settings that go to the vendor as one call each or that the adapter answers itself.
#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "adapters/ttt/ttt_fixture.h"

namespace corvane::test {
namespace {

class TTTDevices : public TTTTest {
  protected:
    void SetUp() override {
        TTTTest::SetUp();
        initEngine();
    }
};

struct Forwarded {
    const char* vendorCall;
    std::function<int(rtc::TTTEngine&)> call;  // the operation's result, or 0 for one without
    std::string args;
    bool answersWithTheCode;
};

const std::vector<Forwarded>& forwarded() {
    static const std::vector<Forwarded> rows = {
        {"adjustRecordingSignalVolume", [](rtc::TTTEngine& e) { return e.adjustRecordingSignalVolume(50); },
         "volume=50", true},
        {"adjustPlaybackSignalVolume", [](rtc::TTTEngine& e) { return e.adjustPlaybackSignalVolume(60); },
         "volume=60", true},
        {"setLowStreamParameters",
         [](rtc::TTTEngine& e) {
             e.setDualStreamParameter(160, 120, 100, 10);
             return 0;
         },
         "width=160, height=120, bitrate=100, frameRate=10", false},
        {"enableDualStreamMode", [](rtc::TTTEngine& e) { return e.enableDualStreamMode(true); },
         "enabled=true", true},
        {"setRemoteVideoStreamType",
         [](rtc::TTTEngine& e) { return e.setRemoteVideoStreamType(7, rtc::REMOTE_VIDEO_STREAM_LOW); },
         "uid=7, streamType=1", true},
        {"setRemoteSubscribeFallbackOption",
         [](rtc::TTTEngine& e) { return e.setRemoteSubscribeFallbackOption(2); }, "option=2", true},
        {"setAVSyncSource", [](rtc::TTTEngine& e) { return e.setAVSyncSource(5); }, "uid=5, channelId=4711",
         true},
        {"setServerAddress", [](rtc::TTTEngine& e) { return e.setServerAddr("10.0.0.1", 4000); },
         "address=10.0.0.1, port=4000", true},
        {"setBusinessUserRole", [](rtc::TTTEngine& e) { return e.setBusinessUserRole(3); }, "role=3", true},
        {"enableEncodedFrameCallback",
         [](rtc::TTTEngine& e) {
             e.SetEncodeFrameCallback(true);
             return 0;
         },
         "enabled=true", false},
    };
    return rows;
}

TEST_F(TTTDevices, SettingsGoToTheVendorAsOneCallAndAnswerWithItsCode) {
    for (const Forwarded& row : forwarded()) {
        SCOPED_TRACE(row.vendorCall);
        EXPECT_EQ(row.call(*m_engine), 0);
        ASSERT_FALSE(vendorCalls(row.vendorCall).empty());
        EXPECT_EQ(vendorCalls(row.vendorCall).back().args, row.args);
        if (row.answersWithTheCode) {
            sim::control::force(row.vendorCall, -9);
            EXPECT_EQ(row.call(*m_engine), -9);
        }
    }
}

TEST_F(TTTDevices, TheVolumeIndicationIsTrueExactlyWhenTheVendorAnswersZero) {
    EXPECT_TRUE(m_engine->enableAudioVolumeIndication(800));
    EXPECT_EQ(vendorCalls("enableAudioVolumeIndication").back().args, "intervalMs=800");
    sim::control::force("enableAudioVolumeIndication", -2);
    EXPECT_FALSE(m_engine->enableAudioVolumeIndication(800));
}

TEST_F(TTTDevices, SubscribeAdviceOfTheLowestStreamAsksForTheLowOne) {
    struct Case {
        int advised;
        const char* args;
        const char* line;
    };
    for (const Case c : {Case{2, "uid=7, streamType=1", "INFO userId = 7streamType = 1"},
                         Case{0, "uid=7, streamType=0", "INFO userId = 7streamType = 0"}}) {
        SCOPED_TRACE(c.advised);
        EXPECT_EQ(m_engine->applyRemoteStreamSubscribeAdvice(
                      7, static_cast<rtc::REMOTE_VIDEO_STREAM_TYPE>(c.advised)),
                  0);
        EXPECT_EQ(vendorCalls("setRemoteVideoStreamType").back().args, c.args);
        EXPECT_EQ(messagesOf("applyRemoteStreamSubscribeAdvice").back(), c.line);
    }
}

TEST_F(TTTDevices, ARemoteMirrorAsksForModeOneOrTwoAndLogsTheAnswer) {
    m_engine->setRemoteMirror(9, false);
    EXPECT_EQ(vendorCalls("setRemoteVideoMirrorMode").back().args, "uid=9, mirrorMode=2");
    sim::control::force("setRemoteVideoMirrorMode", -3);
    m_engine->setRemoteMirror(9, true);
    EXPECT_EQ(vendorCalls("setRemoteVideoMirrorMode").back().args, "uid=9, mirrorMode=1");
    EXPECT_EQ(messagesOf("setRemoteMirror").back(), "INFO mirror: 1, ret:-3");
}

TEST_F(TTTDevices, OperationsThisEngineTypeLacksAnswerWithoutTheVendor) {
    const std::size_t callsBefore = sim::control::calls().size();
    unsigned long long room = 0;
    unsigned long long user = 0;
    EXPECT_EQ(m_engine->setRotationApplied(true), -1);
    EXPECT_EQ(m_engine->setRemoteUserPriority(3, 1), -1);
    EXPECT_EQ(m_engine->checkFeatureSupport(0), 0);
    EXPECT_EQ(m_engine->checkFeatureSupport(5), -3);
    EXPECT_EQ(m_engine->getEngineType(), -1);
    EXPECT_FALSE(m_engine->parseToken("anything", room, user));
    m_engine->setSubscribeOption(false, false);
    m_engine->disableAutoControlMicrophone();
    std::vector<std::string> made = vendorCallNames();
    made.erase(made.begin(), made.begin() + static_cast<std::ptrdiff_t>(callsBefore));
    EXPECT_EQ(made, std::vector<std::string>{});
    EXPECT_EQ(messagesOf("setRemoteUserPriority").back(), "INFO uid=3 userPriority=1");
    EXPECT_EQ(messagesOf("checkFeatureSupport").back(), "INFO feature=5");
    EXPECT_EQ(messagesOf("disableAutoControlMicrophone").back(), "INFO disableAutoControlMicrophone");
}

TEST_F(TTTTest, ThePlayoutAndMicrophoneGettersReplaceOnlyAManagerTheInitialisationMade) {
    EXPECT_EQ(m_engine->getNewPlayoutManager(), nullptr);
    EXPECT_EQ(m_engine->getNewMicManager(), nullptr);

    initEngine();
    rtc::IPlayoutManager* firstPlayout = m_engine->getPlayoutManager();
    rtc::IMicManager* firstMic = m_engine->getMicManager();
    rtc::IPlayoutManager* playout = m_engine->getNewPlayoutManager();
    rtc::IMicManager* mic = m_engine->getNewMicManager();
    EXPECT_NE(playout, nullptr);
    EXPECT_NE(playout, firstPlayout);
    EXPECT_EQ(m_engine->getPlayoutManager(), playout);
    EXPECT_NE(mic, nullptr);
    EXPECT_NE(mic, firstMic);
    EXPECT_EQ(m_engine->getMicManager(), mic);
}

TEST_F(TTTTest, EveryCameraGetterCallMakesANewManager) {
    rtc::IVideoDeviceManager* first = m_engine->getNewVideoDeviceManager();
    ASSERT_NE(first, nullptr) << "also before the initialisation";
    rtc::IVideoDeviceManager* second = m_engine->getNewVideoDeviceManager();
    EXPECT_NE(second, first);
    EXPECT_EQ(m_engine->getVideoDeviceManager(), second);
    EXPECT_EQ(messagesOf("getNewVideoDeviceManager"),
              (std::vector<std::string>{"INFO get New VideoDeviceManager success",
                                        "INFO get New VideoDeviceManager success"}));
}

}  // namespace
}  // namespace corvane::test
