// The settings of the adapter of engine type 8: the camera encoder and its second stream, capture
// and mirroring, the camera switch of setConfig, the playback format, external frames, encoded
// frames, the device managers, log settings, and what it answers without the vendor.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <string>
#include <vector>

#include "adapters/volc/volc_fixture.h"
#include "diagnostics/log/log_file_writer.h"

namespace corvane::test {
namespace {

constexpr const char* kNotSupported = "WARN not support this function in volc wrapper";

bool has(const sim::control::Call& call, const std::string& fragment) {
    return call.args.find(fragment) != std::string::npos;
}

bool contains(const std::vector<std::string>& lines, const std::string& line) {
    return std::ranges::find(lines, line) != lines.end();
}

// Counts the encoded frames that reach the application, and remembers the last one's type.
class EncodedFrames : public rtc::IVideoFrameObserver {
  public:
    bool onCaptureVideoFrame(rtc::VideoFrame&) override { return false; }
    bool onScaleRenderVideoFrame(rtc::VideoFrame&) override { return false; }
    bool onRenderVideoFrame(unsigned int, rtc::VideoFrame&) override { return false; }
    bool onPreEncodeVideoFrame(rtc::VideoFrame&) override { return false; }
    bool onEncodedVideoFrame(rtc::EncodedVideoFrameInfo* info) override {
        lastType = info->frameType;
        lastLength = static_cast<int>(info->length);
        ++count;
        return true;
    }
    std::atomic<int> count{0};
    std::atomic<int> lastType{-1};
    std::atomic<int> lastLength{0};
};

class VolcSettings : public VolcTest {
  protected:
    void SetUp() override {
        VolcTest::SetUp();
        sim::control::reset();
        LogCapture::clear();
    }
};

TEST_F(VolcSettings, AnEncoderChangeSendsTheWholeMainConfiguration) {
    m_engine->setVideoBitrate(800);
    const auto sent = vendorCalls("setVideoEncoderConfig");
    ASSERT_EQ(sent.size(), 1u);
    for (const char* fragment : {"width=320", "height=240", "fps=10", "maxKbps=800", "index=0"}) {
        EXPECT_TRUE(has(sent[0], fragment)) << fragment << " in " << sent[0].args;
    }
    EXPECT_TRUE(contains(messagesOf("setVideoEncoderConfigInternal"),
                         "INFO ret:0 video w=320 h=240 fps=10 max_bitrate=800 min_bitrate=0 perf=1"));
    EXPECT_EQ(m_engine->setVideoResolution(640, 360), 0);
    EXPECT_TRUE(has(vendorCalls("setVideoEncoderConfig")[1], "width=640"));
}

TEST_F(VolcSettings, OnceASecondStreamIsSetBothGoOutLargestFirst) {
    struct Case {
        const char* name;
        int mainWidth, mainHeight;
        int dualWidth, dualHeight;
        const char* configs;
    };
    const std::vector<Case> cases = {
        {"larger second stream", 320, 240, 640, 360, "configs=640x360@15/500,320x240@10/200"},
        {"equal sizes halve the main one", 640, 360, 640, 360, "configs=640x360@10/200,320x180@10/200"},
        {"smaller second stream", 640, 360, 160, 90, "configs=640x360@10/200,160x90@15/500"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        makeEngine();
        initEngine();
        m_engine->setVideoResolution(c.mainWidth, c.mainHeight);
        sim::control::reset();
        m_engine->setDualStreamParameter(c.dualWidth, c.dualHeight, 500, 15);
        const auto sent = vendorCalls("setVideoEncoderConfig");
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_TRUE(has(sent[0], "count=2"));
        EXPECT_TRUE(has(sent[0], c.configs)) << sent[0].args;
    }
}

TEST_F(VolcSettings, WithoutAVendorEngineNothingReachesTheVendor) {
    makeEngine();
    m_engine->setVideoBitrate(800);
    m_engine->setVideoFps(20);
    EXPECT_EQ(m_engine->setVideoResolution(640, 360), -1);
    m_engine->setDualStreamParameter(640, 360, 500, 15);
    EXPECT_EQ(m_engine->enableDualStreamMode(true), -1);
    m_engine->setCaptureResolution(1280, 720);
    m_engine->setMirror(true);
    m_engine->SetEncodeFrameCallback(true);
    EXPECT_FALSE(m_engine->enableExternalVideoSource(true));
    EXPECT_EQ(m_engine->setConfig(R"({"rtc.demo.video":true})"), -1);
    EXPECT_EQ(m_engine->setPlaybackAudioFrameParameters(48000, 2, 0, 480), -1);
    EXPECT_EQ(m_engine->getNewMicManager(), nullptr);
    EXPECT_EQ(m_engine->getNewPlayoutManager(), nullptr);
    EXPECT_EQ(m_engine->getNewVideoDeviceManager(), nullptr);
    EXPECT_TRUE(vendorCallNames().empty());
}

TEST_F(VolcSettings, AnUnknownResolutionProfileChangesNothing) {
    m_engine->setVideoResolution(static_cast<rtc::RTC_VIDEO_RESOLUTION>(999));
    EXPECT_TRUE(vendorCalls("setVideoEncoderConfig").empty());
}

TEST_F(VolcSettings, CaptureMirrorSourceAndSecondStreamSwitchReachTheVendor) {
    m_engine->setCaptureResolution(1280, 720);
    const auto capture = vendorCalls("setVideoCaptureConfig");
    ASSERT_EQ(capture.size(), 1u);
    for (const char* fragment : {"preference=1", "width=1280", "height=720", "fps=15"}) {
        EXPECT_TRUE(has(capture[0], fragment)) << fragment << " in " << capture[0].args;
    }
    m_engine->setMirror(true);
    m_engine->setMirror(false);
    const auto mirror = vendorCalls("setLocalVideoMirrorType");
    ASSERT_EQ(mirror.size(), 2u);
    EXPECT_TRUE(has(mirror[0], "3"));
    EXPECT_TRUE(has(mirror[1], "0"));
    EXPECT_TRUE(m_engine->enableExternalVideoSource(true));
    EXPECT_EQ(vendorCalls("setVideoSourceType").size(), 1u);
    EXPECT_EQ(m_engine->enableDualStreamMode(true), 0);
    EXPECT_EQ(vendorCalls("enableSimulcastMode").size(), 1u);
}

TEST_F(VolcSettings, TheDemoVideoSwitchStartsOrStopsTheCamera) {
    struct Case {
        const char* config;
        int expected;
        const char* call;  // the camera call it makes, if any
    };
    const std::vector<Case> cases = {
        {R"({"rtc.demo.video":false})", 0, "stopVideoCapture"},
        {R"({"rtc.demo.video":true})", 0, "startVideoCapture"},
        {"{}", -1, nullptr},
        {R"({"rtc.demo.video":1})", -1, nullptr},
        {"not json", -1, nullptr},
        {nullptr, -1, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.config ? c.config : "null");
        sim::control::reset();
        EXPECT_EQ(m_engine->setConfig(c.config), c.expected);
        const auto names = vendorCallNames();
        EXPECT_EQ(names.size(), c.call ? 1u : 0u);
        if (c.call != nullptr && !names.empty()) {
            EXPECT_EQ(names[0], c.call);
        }
    }
    EXPECT_TRUE(contains(messagesOf("setConfig"), "INFO param point= null"));
}

TEST_F(VolcSettings, ThePlaybackFormatIsCheckedRateFirstBeforeTheVendorIsAsked) {
    struct Case {
        int rate;
        int channels;
        std::vector<std::string> warnings;
    };
    const std::vector<Case> cases = {
        {22050, 2, {"WARN invailed sampleRate: 22050"}},
        {48000, 3, {"WARN invailed channel: 3"}},
        {22050, 3, {"WARN invailed sampleRate: 22050"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rate);
        LogCapture::clear();
        EXPECT_EQ(m_engine->setPlaybackAudioFrameParameters(c.rate, c.channels, 0, 480), -1);
        std::vector<std::string> warnings;
        std::ranges::copy_if(messagesOf("setPlaybackAudioFrameParameters"), std::back_inserter(warnings),
                             [](const std::string& line) { return line.starts_with("WARN"); });
        EXPECT_EQ(warnings, c.warnings);
    }
    EXPECT_TRUE(vendorCallNames().empty());
    EXPECT_EQ(m_engine->setPlaybackAudioFrameParameters(44100, 2, 0, 441), 0);
    EXPECT_EQ(vendorCallNames(),
              (std::vector<std::string>{"registerAudioProcessor", "enableAudioProcessor"}));
}

TEST_F(VolcSettings, AnExternalFrameIsPushedOnlyWhenItCanBeConverted) {
    std::vector<std::uint8_t> pixels(64 * 48 * 3 / 2);
    rtc::ExternalVideoFrame frame{
        .type = 1, .format = 2, .buffer = pixels.data(), .stride = 64, .height = 48};
    m_engine->pushExternalVideoFrame(&frame);
    EXPECT_TRUE(contains(messagesOf("pushExternalVideoFrame"), "INFO video fmt is not support"));
    EXPECT_TRUE(vendorCalls("pushExternalVideoFrame").empty());

    frame.format = 1;
    m_engine->pushExternalVideoFrame(&frame);
    EXPECT_EQ(vendorCalls("pushExternalVideoFrame").size(), 1u);
    sim::control::force("pushExternalVideoFrame", -202);
    m_engine->pushExternalVideoFrame(&frame);
    sim::control::force("pushExternalVideoFrame", -5);
    m_engine->pushExternalVideoFrame(&frame);
    std::vector<std::string> warnings;
    std::ranges::copy_if(messagesOf("pushExternalVideoFrame"), std::back_inserter(warnings),
                         [](const std::string& line) { return line.starts_with("WARN"); });
    EXPECT_EQ(warnings, std::vector<std::string>{"WARN push video frame failed! bRet:-5"});
}

TEST_F(VolcSettings, EncodedH264FramesReachTheApplicationOnlyWhileAskedFor) {
    EncodedFrames observer;
    m_engine->registerVideoFrameObserver(&observer);
    m_engine->SetEncodeFrameCallback(true);
    const auto raiseFrame = [&](int codec, int type) {
        sim::control::raise(simEngine(),
                            {.kind = "onLocalEncodedVideoFrame",
                             .args = sim::Args().set("codec", codec).set("type", type).set("width", 64),
                             .bytes = {1, 2, 3}});
    };
    raiseFrame(2, 1);
    raiseFrame(1, 1);
    sim::control::settle(simEngine());
    EXPECT_EQ(observer.count, 1);
    EXPECT_EQ(observer.lastType, 3);
    EXPECT_EQ(observer.lastLength, 3);
    raiseFrame(1, 2);
    sim::control::settle(simEngine());
    EXPECT_EQ(observer.lastType, 4);

    m_engine->SetEncodeFrameCallback(false);
    raiseFrame(1, 1);
    sim::control::settle(simEngine());
    EXPECT_EQ(observer.count, 2);
    EXPECT_TRUE(has(vendorCalls("registerLocalEncodedVideoFrameObserver").back(), "observer=false"));
    m_engine->registerVideoFrameObserver(nullptr);
}

TEST_F(VolcSettings, EachDeviceManagerIsMadeOnce) {
    EXPECT_EQ(m_engine->getNewPlayoutManager(), m_engine->getPlayoutManager());
    EXPECT_EQ(m_engine->getNewMicManager(), m_engine->getMicManager());
    EXPECT_EQ(m_engine->getNewVideoDeviceManager(), m_engine->getVideoDeviceManager());
    EXPECT_TRUE(vendorCalls("setRuntimeParameters").empty())
        << "the silent-device filter was set at init only";
}

TEST_F(VolcSettings, LogSettingsAndFeatureQuestionsAreAnsweredHere) {
    EXPECT_EQ(m_engine->setLogFile("/nowhere/else.log"), 0);
    EXPECT_TRUE(m_engine->setLogFileConfig(nullptr, 10));
    EXPECT_EQ(m_engine->setLogFilter(3), 0);
    EXPECT_EQ(m_engine->setLogFileSize(1024), 0);
    EXPECT_TRUE(contains(messagesOf("setLogFileSize"), "INFO fileSizeInKBytes= 1024 ret = 0"));
    LogFileWriter::getInstance()->setLogFileSize(static_cast<int>(LogFileWriter::kDefaultMaxSize / 1024));
    EXPECT_EQ(m_engine->checkFeatureSupport(0), 1);
    EXPECT_EQ(m_engine->checkFeatureSupport(2), -3);
    EXPECT_TRUE(vendorCallNames().empty());
}

TEST_F(VolcSettings, WhatTheAdapterDoesNotServeIsAnsweredWithoutTheVendor) {
    struct Case {
        const char* method;
        std::function<int()> run;
        int expected;
    };
    unsigned long long room = 0;
    unsigned long long user = 0;
    const std::vector<Case> cases = {
        {"setRemoteMirror",
         [&] {
             m_engine->setRemoteMirror(5, true);
             return 0;
         },
         0},
        {"enableExternalAudioSource",
         [&] { return m_engine->enableExternalAudioSource(true, 48000, 2) ? 1 : 0; }, 0},
        {"pushExternalAudioFrame", [&] { return m_engine->pushExternalAudioFrame(nullptr); }, -1},
        {"pushExternalAudioFrame", [&] { return m_engine->pushExternalAudioFrame(nullptr, 1); }, -1},
        {"setAVSyncSource", [&] { return m_engine->setAVSyncSource(5); }, -1},
        {"setBusinessUserRole", [&] { return m_engine->setBusinessUserRole(1); }, 0},
        {"parseToken", [&] { return m_engine->parseToken("t", room, user) ? 1 : 0; }, 0},
        {"setRotationApplied", [&] { return m_engine->setRotationApplied(true); }, 0},
        {"getEngineType", [&] { return m_engine->getEngineType(); }, -1},
        {"setAudioEncoderConfiguration", [&] { return m_engine->setAudioEncoderConfiguration(64, 1); }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.method);
        LogCapture::clear();
        EXPECT_EQ(c.run(), c.expected);
        EXPECT_TRUE(contains(messagesOf(c.method), kNotSupported));
    }
    EXPECT_EQ(m_engine->setLiveMode(1), -1);
    EXPECT_EQ(m_engine->setServerAddr("host", 1), -1);
    EXPECT_TRUE(messagesOf("setLiveMode").empty());
    EXPECT_TRUE(vendorCallNames().empty());
}

}  // namespace
}  // namespace corvane::test
