// Screen sharing on the adapter of engine type 7: the source list and what the capture operations
// hand the vendor. The simulated machine has one screen ("Screen 1", id 1) and two windows
// ("Test Pattern", id 101, whose program path fills its field, and "Long Document", id 102, whose
// name and title, repeated, fill theirs).
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "adapters/ttt/ttt_fixture.h"

namespace corvane::test {
namespace {

// Width and height differ, and so do the two sizes, so any mix-up between them would change the
// vendor's recorded arguments.
constexpr rtc::Size kThumb{.width = 160, .height = 90};
constexpr rtc::Size kIcon{.width = 32, .height = 32};
// Four different values, so that swapped fields show up in the argument text.
constexpr rtc::Rectangle kRegion{.x = 1, .y = 2, .width = 300, .height = 200};
const rtc::ScreenCaptureParameters kParams{.width = 640,
                                           .height = 360,
                                           .frameRate = 15,
                                           .bitrate = 800,
                                           .captureMouseCursor = false,
                                           .highlightBorder = true,
                                           .excludeWindowList = nullptr,
                                           .excludeWindowCount = 0};
// The application's eight capture values as the vendor's call shows them, none of its defaults.
constexpr const char* kParamArgs =
    "width=640, height=360, frameRate=15, bitrate=800, captureMouseCursor=false, windowFocus=true, "
    "excludeWindowCount=0";
constexpr const char* kRegionArgs = "region.x=1, region.y=2, region.width=300, region.height=200";

class TTTScreen : public TTTTest {
  protected:
    void SetUp() override {
        TTTTest::SetUp();
        initEngine();
    }
};

// What a list answers for an index it does not hold: zeros, false and empty texts. EXPECT_STREQ
// tells a null pointer from "", so the texts must be real empty strings that an application can
// read without a null check.
void expectNoEntry(const rtc::ScreenCaptureSourceInfo& info) {
    EXPECT_EQ(info.type, 0);
    EXPECT_EQ(info.sourceId, 0);
    EXPECT_STREQ(info.sourceName, "");
    EXPECT_STREQ(info.sourceTitle, "");
    EXPECT_STREQ(info.sourceDetail, "");
    EXPECT_EQ(info.thumbImage.width, 0U);
    EXPECT_FALSE(info.primaryDisplay);
}

TEST_F(TTTScreen, AListingLogsEachSourceAndTheListHandsThemOutUntilReleased) {
    rtc::IScreenCaptureSourceList* list = m_engine->getScreenCaptureSources(kThumb, kIcon, true);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(vendorCalls("getScreenCaptureSources").at(0).args,
              "thumbWidth=160, thumbHeight=90, iconWidth=32, iconHeight=32, includeScreen=true");
    // Five lines for three sources: an empty one, the two sizes, and one for each source with its
    // index. The last name is taken from the list itself, since it is the long one that was cut.
    EXPECT_EQ(messagesOf("getScreenCaptureSources"),
              (std::vector<std::string>{
                  "INFO ",
                  "INFO thumbSize width=160 thumbSize height=90 iconSize width=32 iconSize "
                  "height=32",
                  "INFO the 0 sourceName=Screen 1", "INFO the 1 sourceName=Test Pattern",
                  "INFO the 2 sourceName=" + std::string(list->getSourceInfo(2).sourceName)}));
    ASSERT_EQ(list->getCount(), 3);
    // Screens come before windows here: index 0 is the one screen, and the two windows follow at 1
    // and 2.
    const rtc::ScreenCaptureSourceInfo screen = list->getSourceInfo(0);
    EXPECT_EQ(screen.sourceId, 1);
    EXPECT_TRUE(screen.primaryDisplay);
    const rtc::ScreenCaptureSourceInfo window = list->getSourceInfo(1);
    EXPECT_EQ(window.type, TTTRtc::SOURCE_TYPE_WINDOW);
    EXPECT_EQ(window.sourceId, 101);
    EXPECT_STREQ(window.sourceName, "Test Pattern");
    EXPECT_STREQ(window.sourceTitle, "Test Pattern - Viewer");
    // The window's program path filled the vendor's field: handed on cut, ended inside the field.
    EXPECT_EQ(std::strlen(window.sourceDetail), static_cast<std::size_t>(TTTRtc::MAX_SOURCE_TEXT_LENGTH - 1));
    EXPECT_TRUE(std::string_view(window.sourceDetail).starts_with("/opt/test-pattern/"));
    EXPECT_EQ(window.thumbImage.width, 160U);
    EXPECT_EQ(window.iconImage.height, 32U);
    EXPECT_FALSE(window.primaryDisplay);
    // A name and a title that filled their fields: handed on cut, each ended inside its field.
    const rtc::ScreenCaptureSourceInfo document = list->getSourceInfo(2);
    EXPECT_EQ(std::strlen(document.sourceName), static_cast<std::size_t>(TTTRtc::MAX_SOURCE_TEXT_LENGTH - 1));
    EXPECT_TRUE(std::string_view(document.sourceName).starts_with("Long Document Long Document"));
    EXPECT_EQ(std::strlen(document.sourceTitle),
              static_cast<std::size_t>(TTTRtc::MAX_SOURCE_TEXT_LENGTH - 1));
    EXPECT_TRUE(std::string_view(document.sourceTitle).starts_with("Long Document - Editor Long Document"));

    // One below the range, the first index after the last entry (three entries are 0 to 2), and
    // one far outside.
    for (const int outside : {-1, 3, 1000}) {
        SCOPED_TRACE(outside);
        expectNoEntry(list->getSourceInfo(outside));
    }
    // Releasing empties the list but does not end its life. The pointer stays usable, answers as
    // an empty list, and is filled again by the next listing of the same adapter, so the caller
    // must not delete it.
    list->release();
    EXPECT_EQ(list->getCount(), 0);
    expectNoEntry(list->getSourceInfo(0));
    EXPECT_EQ(m_engine->getScreenCaptureSources(kThumb, kIcon, false), list) << "the same list, reused";
    // Without the screen, the two windows remain and move up, so window 101 is now at index 0.
    EXPECT_EQ(list->getCount(), 2);
    EXPECT_EQ(list->getSourceInfo(0).sourceId, 101);
}

TEST_F(TTTScreen, EachListReadsTheSourcesOfItsOwnAdapter) {
    rtc::IScreenCaptureSourceList* mine = m_engine->getScreenCaptureSources(kThumb, kIcon, true);
    auto other = std::make_unique<rtc::TTTEngine>();
    // A second adapter is alive beside the fixture's one, with its own room and user. Its listing
    // leaves out the screen, so the two lists can be told apart by their counts, 3 and 2.
    ASSERT_EQ(other->initWithEngineInfo("join", kAppId, "other-room", 99, kEngineType), 0);
    rtc::IScreenCaptureSourceList* theirs = other->getScreenCaptureSources(kThumb, kIcon, false);
    ASSERT_NE(theirs, mine);
    EXPECT_EQ(mine->getCount(), 3);
    EXPECT_EQ(theirs->getCount(), 2);
    // Emptying one list must leave the other alone. If both adapters shared one list, the last
    // count would be 0.
    theirs->release();
    EXPECT_EQ(mine->getCount(), 3);
}

TEST_F(TTTScreen, TheCaptureOperationsHandTheVendorTheApplicationsValuesAndAnswerWithItsCode) {
    struct Case {
        // Serves twice: to look up the recorded call and to force its answer. The adapter's method
        // has the same name in each row.
        const char* vendorCall;
        std::function<int(rtc::TTTEngine&)> call;
        std::string args;
    };
    const std::vector<Case> cases = {
        {"startScreenCaptureByDisplayId",
         [](rtc::TTTEngine& e) { return e.startScreenCaptureByDisplayId(1, kRegion, kParams); },
         std::string("displayId=1, ") + kRegionArgs + ", " + kParamArgs},
        {"startScreenCaptureByScreenRect",
         [](rtc::TTTEngine& e) {
             return e.startScreenCaptureByScreenRect({.x = 0, .y = 0, .width = 1920, .height = 1080}, kRegion,
                                                     kParams);
         },
         std::string("screen.x=0, screen.y=0, screen.width=1920, screen.height=1080, ") + kRegionArgs + ", " +
             kParamArgs},
        {"startScreenCaptureByWindowId",
         [](rtc::TTTEngine& e) {
             // The application's window id is a handle type, hence the cast from a number. The
             // vendor's call shows it as 101 again, so the value must come through unchanged.
             return e.startScreenCaptureByWindowId(reinterpret_cast<rtc::WindowIdType>(101), kRegion,
                                                   kParams);
         },
         std::string("windowId=101, ") + kRegionArgs + ", " + kParamArgs},
        {"updateScreenCaptureParameters",
         [](rtc::TTTEngine& e) { return e.updateScreenCaptureParameters(kParams); }, kParamArgs},
        {"updateScreenCaptureRegion", [](rtc::TTTEngine& e) { return e.updateScreenCaptureRegion(kRegion); },
         kRegionArgs},
        {"stopScreenCapture", [](rtc::TTTEngine& e) { return e.stopScreenCapture(); }, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.vendorCall);
        EXPECT_EQ(c.call(*m_engine), 0);
        // Counted before the second call below adds another entry under the same name.
        ASSERT_EQ(vendorCalls(c.vendorCall).size(), 1U);
        EXPECT_EQ(vendorCalls(c.vendorCall)[0].args, c.args);
        // The second call gets -8 from the vendor. Together with the 0 before, this shows that the
        // method returns the vendor's code and not a fixed value or a true/false answer.
        sim::control::force(c.vendorCall, -8);
        EXPECT_EQ(c.call(*m_engine), -8);
    }
}

TEST_F(TTTScreen, EachCaptureOperationWritesItsOwnParameterLine) {
    m_engine->startScreenCaptureByDisplayId(1, kRegion, kParams);
    m_engine->startScreenCaptureByScreenRect(kRegion, kRegion, kParams);
    m_engine->updateScreenCaptureRegion(kRegion);
    m_engine->stopScreenCapture();
    // The adjacent literals join without a space, so the expected line runs on as
    // "height=200captureParams", just as "displayId=1regionRect" does. The comparison is exact, so
    // any change of spacing in the log fails here.
    EXPECT_EQ(messagesOf("startScreenCaptureByDisplayId"),
              (std::vector<std::string>{
                  "INFO ",
                  "INFO displayId=1regionRect x=1 regionRect y=2 regionRect width=300 regionRect height=200"
                  "captureParams frameRate=15 captureParams bitrate=800 captureParams width=640 "
                  "captureParams height=360"}));
    // This operation writes the empty line and no parameters, unlike the capture by display id.
    EXPECT_EQ(messagesOf("startScreenCaptureByScreenRect"), std::vector<std::string>{"INFO "});
    EXPECT_EQ(messagesOf("updateScreenCaptureRegion"),
              (std::vector<std::string>{"INFO ", "INFO x=1 y=2 width=300 height=200"}));
    EXPECT_EQ(messagesOf("stopScreenCapture"), (std::vector<std::string>{"INFO ", "INFO stopScreenCapture"}));
}

}  // namespace
}  // namespace corvane::test
