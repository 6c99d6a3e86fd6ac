// Rendering and screen sharing of the adapter of engine type 8: canvases and render modes, the
// preview sink, and a screen share from start to stop, also across leaving the room.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "adapters/volc/volc_fixture.h"
#include "adapters/volc/volc_frame_recorder.h"

namespace corvane::test {
namespace {

// A vendor call as "name(args)".
std::string describe(const sim::control::Call& call) { return call.name + "(" + call.args + ")"; }

class VolcRender : public VolcTest {
  protected:
    void SetUp() override {
        VolcTest::SetUp();
        ASSERT_TRUE(m_engine->joinRoom());
        sim::control::settle(simEngine());  // the join's own events are over
        m_mark = sim::control::calls().size();
    }

    // The vendor calls since the last mark, leaving out those named in `ignored`: by default those
    // that the room's events make on the vendor's event thread (the echo user's sink, the call id).
    std::vector<std::string> callsSinceMark(const std::vector<std::string>& ignored = {"setRemoteVideoSink",
                                                                                       "getCallId"}) {
        std::vector<sim::control::Call> all = sim::control::calls();
        std::vector<std::string> made;
        for (std::size_t i = m_mark; i < all.size(); ++i) {
            if (std::find(ignored.begin(), ignored.end(), all[i].name) == ignored.end()) {
                made.push_back(describe(all[i]));
            }
        }
        m_mark = all.size();
        return made;
    }

    static rtc::ScreenCaptureParameters shareOf(int width, int height, bool cursor) {
        return {.width = width,
                .height = height,
                .frameRate = 15,
                .bitrate = 800,
                .captureMouseCursor = cursor,
                .highlightBorder = true,
                .excludeWindowList = nullptr,
                .excludeWindowCount = 0};
    }

    std::size_t m_mark = 0;
    const rtc::Rectangle m_region{.x = 0, .y = 0, .width = 800, .height = 600};
};

TEST_F(VolcRender, OnlyTheFitModeReachesTheVendorAsItIs) {
    struct Row {
        int mode;
        std::string sent;
    };
    for (const Row& row : {Row{2, "mode=2"}, Row{0, "mode=1"}, Row{1, "mode=1"}, Row{3, "mode=1"}}) {
        m_engine->setLocalRenderMode(static_cast<rtc::RTC_VIDEO_RENDER_MODE>(row.mode));
        m_engine->setRemoteRenderMode(5, static_cast<rtc::RTC_VIDEO_RENDER_MODE>(row.mode));
        EXPECT_EQ(callsSinceMark(),
                  (std::vector<std::string>{"updateLocalVideoCanvas(index=0, " + row.sent + ", background=0)",
                                            "updateRemoteStreamVideoCanvas(room=4711, uid=5, index=0, " +
                                                row.sent + ", background=0)"}))
            << "mode " << row.mode;
    }
}

TEST_F(VolcRender, ARemoteCanvasAddressesTheRoomItNames) {
    int window = 0;
    m_engine->setupLocalVideo(&window);
    m_engine->setupRemoteVideo(5, &window, nullptr);
    m_engine->setupRemoteVideo(5, &window, "other-room");
    EXPECT_EQ(callsSinceMark(),
              (std::vector<std::string>{
                  "setLocalVideoCanvas(index=0, view=true, mode=1, background=0)",
                  "setRemoteVideoCanvas(room=4711, uid=5, index=0, view=true, mode=1, background=0)",
                  "setRemoteVideoCanvas(room=other-room, uid=5, index=0, view=true, mode=1, "
                  "background=0)"}));
}

TEST_F(VolcRender, ThePreviewSinkIsRegisteredOnceAndAfreshAfterAStop) {
    EXPECT_EQ(vendorCalls("setLocalVideoSink").size(), 1u) << "the initialisation starts the preview";
    m_engine->startPreview();
    EXPECT_EQ(callsSinceMark(), std::vector<std::string>{});
    EXPECT_EQ(messagesOf("startPreview").back(), "INFO already start preview");
    m_engine->stopPreview();
    m_engine->startPreview();
    EXPECT_EQ(callsSinceMark(),
              (std::vector<std::string>{"setLocalVideoSink(index=0, sink=false, format=1)",
                                        "setLocalVideoSink(index=0, sink=true, format=1)"}));

    FrameRecorder frames;
    ASSERT_TRUE(m_engine->registerVideoFrameObserver(&frames));
    EXPECT_TRUE(frames.waitFor(FrameKind::Capture, 1)) << "the new sink hands over the camera's pictures";
    m_engine->registerVideoFrameObserver(nullptr);
}

TEST_F(VolcRender, AShareOfADisplayRunsFromStartToStop) {
    EXPECT_EQ(m_engine->startScreenCaptureByDisplayId(0, m_region, shareOf(0, 0, true)), 0);
    EXPECT_EQ(callsSinceMark(),
              (std::vector<std::string>{
                  "getScreenCaptureSourceList()",
                  "setScreenVideoEncoderConfig(width=1280, height=720, fps=15)",
                  "stopVideoCapture()",
                  "startScreenVideoCapture(type=2, source=1, cursor=0, excluded=0, highlight=true, "
                  "borderColor=4280929443, borderWidth=0)",
                  "publishScreenAudio(room=4711, publish=true)",
                  "publishScreenVideo(room=4711, publish=true)",
                  "setLocalVideoSink(index=0, sink=false, format=1)",
                  "setLocalVideoSink(index=1, sink=true, format=1)",
              }));
    EXPECT_EQ(m_engine->stopScreenCapture(), 0);
    EXPECT_EQ(callsSinceMark(), (std::vector<std::string>{
                                    "stopScreenVideoCapture()",
                                    "publishScreenAudio(room=4711, publish=false)",
                                    "publishScreenVideo(room=4711, publish=false)",
                                    "setLocalVideoSink(index=1, sink=false, format=1)",
                                    "setLocalVideoSink(index=0, sink=true, format=1)",
                                    "startVideoCapture()",
                                }));
}

TEST_F(VolcRender, WindowsAndScreenRectanglesAreTheirOwnSources) {
    int window = 0;
    EXPECT_EQ(m_engine->startScreenCaptureByWindowId(&window, m_region, shareOf(640, 480, false)), 0);
    EXPECT_EQ(m_engine->stopScreenCapture(), 0);
    EXPECT_EQ(m_engine->startScreenCaptureByScreenRect(m_region, m_region, shareOf(640, 480, false)), 0);
    const std::vector<sim::control::Call> starts = vendorCalls("startScreenVideoCapture");
    ASSERT_EQ(starts.size(), 2u);
    EXPECT_NE(starts[0].args.find("type=1, source=" +
                                  std::to_string(reinterpret_cast<std::intptr_t>(&window)) + ", cursor=1"),
              std::string::npos)
        << starts[0].args;
    EXPECT_NE(starts[1].args.find("type=2, source=-1, cursor=1"), std::string::npos) << starts[1].args;
    EXPECT_EQ(vendorCalls("setScreenVideoEncoderConfig").back().args, "width=640, height=480, fps=15");
}

TEST_F(VolcRender, ASecondStartKeepsTheFirstScreenSink) {
    EXPECT_EQ(m_engine->startScreenCaptureByDisplayId(0, m_region, shareOf(0, 0, true)), 0);
    EXPECT_EQ(m_engine->startScreenCaptureByDisplayId(0, m_region, shareOf(0, 0, true)), 0);
    int screenSinks = 0;
    for (const sim::control::Call& call : vendorCalls("setLocalVideoSink")) {
        screenSinks += call.args == "index=1, sink=true, format=1" ? 1 : 0;
    }
    EXPECT_EQ(screenSinks, 1);
    EXPECT_EQ(messagesOf("addLocalScreenVideoSink").back(), "INFO already set screen sink");
}

TEST_F(VolcRender, ADisplayBeyondTheListIsRefusedBeforeAnythingChanges) {
    EXPECT_EQ(m_engine->startScreenCaptureByDisplayId(2, m_region, shareOf(0, 0, true)), -1);
    EXPECT_EQ(callsSinceMark(), std::vector<std::string>{"getScreenCaptureSourceList()"});
    EXPECT_EQ(m_engine->stopScreenCapture(), 0) << "the room is still there";
}

TEST_F(VolcRender, AShareCanBeStoppedAfterTheRoomWasLeft) {
    EXPECT_EQ(m_engine->startScreenCaptureByDisplayId(0, m_region, shareOf(0, 0, true)), 0);
    ASSERT_TRUE(m_engine->leaveRoom());
    m_engine->waitForRetiredRoomsForTesting();
    callsSinceMark();
    EXPECT_EQ(m_engine->stopScreenCapture(), 0);
    EXPECT_EQ(callsSinceMark(), (std::vector<std::string>{
                                    "stopScreenVideoCapture()",
                                    "setLocalVideoSink(index=1, sink=false, format=1)",
                                    "setLocalVideoSink(index=0, sink=true, format=1)",
                                    "startVideoCapture()",
                                }));
    EXPECT_EQ(m_engine->stopScreenCapture(), -1) << "no share and no room";
    EXPECT_EQ(callsSinceMark(), std::vector<std::string>{});
}

TEST_F(VolcRender, UpdatesTakeTheParametersAsGiven) {
    sim::control::force("updateScreenCaptureRegion", -3);
    EXPECT_EQ(m_engine->updateScreenCaptureRegion({.x = 1, .y = 2, .width = 3, .height = 4}), 0);
    sim::control::force("setScreenVideoEncoderConfig", -3);
    EXPECT_EQ(m_engine->updateScreenCaptureParameters(shareOf(0, 0, true)), -3);
    EXPECT_EQ(callsSinceMark(), (std::vector<std::string>{
                                    "updateScreenCaptureRegion(x=1, y=2, width=3, height=4)",
                                    "updateScreenCaptureMouseCursor(cursor=0)",
                                    "updateScreenCaptureFilterConfig(count=0)",
                                    "setScreenVideoEncoderConfig(width=0, height=0, fps=15)",
                                }));
}

TEST_F(VolcRender, WithoutAVendorEngineScreenOperationsFail) {
    makeEngine();
    int window = 0;
    EXPECT_EQ(m_engine->startScreenCaptureByDisplayId(0, m_region, shareOf(0, 0, true)), -1);
    EXPECT_EQ(m_engine->startScreenCaptureByScreenRect(m_region, m_region, shareOf(0, 0, true)), -1);
    EXPECT_EQ(m_engine->startScreenCaptureByWindowId(&window, m_region, shareOf(0, 0, true)), -1);
    EXPECT_EQ(m_engine->updateScreenCaptureParameters(shareOf(0, 0, true)), -1);
    EXPECT_EQ(m_engine->updateScreenCaptureRegion(m_region), -1);
    EXPECT_EQ(m_engine->stopScreenCapture(), -1);
    EXPECT_EQ(m_engine->getScreenCaptureSources({}, {}, true), nullptr);
    EXPECT_EQ(messagesOf("getScreenCaptureSources"),
              std::vector<std::string>{"WARN not support this function in volc wrapper"});
    EXPECT_TRUE(sim::control::calls().empty());
}

}  // namespace
}  // namespace corvane::test
