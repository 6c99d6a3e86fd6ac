/*
 * Checks the adapter's device managers, its vendor log settings and the operations it answers
 * without the vendor. One test builds a bare adapter to see what works before initialisation; the
 * others use the fixture's initialised one. Vendor involvement is judged from the simulation's
 * call list: either the arguments of the latest call, or a call count that must not move.
 */
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>

#include "adapters/agora/agora_rtc_engine.h"
#include "agora_fixture.h"
#include "sim/control.h"

namespace {

// The fixture's initialised adapter.
class AgoraSettingsTest : public corvane::test::AgoraTest {};

TEST(AgoraEngineSettingsBeforeInit, OnlyTheCameraManagerCanBeMadeBeforeInitialisation) {
    // No fixture runs for this test, so it clears the simulation itself before it builds its
    // adapter.
    sim::control::reset();
    rtc::AgoraRtcEngine engine;
    EXPECT_EQ(engine.getNewMicManager(), nullptr);
    EXPECT_EQ(engine.getNewPlayoutManager(), nullptr);
    // Cameras can be listed without initialisation, while the microphone and speaker managers
    // above come back null.
    rtc::IVideoDeviceManager* cameras = engine.getNewVideoDeviceManager();
    ASSERT_NE(cameras, nullptr);
    EXPECT_EQ(cameras->getDeviceCount(), 2);
}

TEST_F(AgoraSettingsTest, ANewManagerReplacesTheEarlierOneOfItsKind) {
    // These pointers are only compared with null while they are fresh. Once a newer manager of the
    // same kind is asked for, the earlier one is destroyed and its pointer must not be used.
    rtc::IMicManager* firstMicrophones = m_engine->getMicManager();
    rtc::IPlayoutManager* firstSpeakers = m_engine->getPlayoutManager();
    ASSERT_NE(firstMicrophones, nullptr);
    ASSERT_NE(firstSpeakers, nullptr);

    rtc::IMicManager* microphones = m_engine->getNewMicManager();
    rtc::IPlayoutManager* speakers = m_engine->getNewPlayoutManager();
    rtc::IVideoDeviceManager* firstCameras = m_engine->getNewVideoDeviceManager();
    rtc::IVideoDeviceManager* cameras = m_engine->getNewVideoDeviceManager();
    // The plain getters hand out the newest manager, so both ways lead to the same object.
    EXPECT_EQ(m_engine->getMicManager(), microphones);
    EXPECT_EQ(m_engine->getPlayoutManager(), speakers);
    EXPECT_EQ(m_engine->getVideoDeviceManager(), cameras);
    // Replaced managers are gone; they held one device collection each.
    EXPECT_EQ(sim::liveCounts().collections, 3);
    (void)firstCameras;

    EXPECT_EQ(microphones->getDeviceCount(), 2);
    EXPECT_EQ(speakers->getDeviceCount(), 2);
    EXPECT_EQ(cameras->getDeviceCount(), 2);
    std::array<char, rtc::kDeviceTextSize> name{};
    std::array<char, rtc::kDeviceTextSize> id{};
    // The index counts from 0, so 1 is the second of the two cameras, "camera-2". Both buffers
    // have the size kDeviceTextSize.
    ASSERT_TRUE(cameras->getDevice(1, name.data(), id.data()));
    EXPECT_EQ(std::string(id.data()), "camera-2");
}

TEST_F(AgoraSettingsTest, LogSettingsReachOnlyTheVendorsLogAndAlwaysSucceed) {
    // The vendor refuses the size with -2, yet setLogFileSize below still answers 0: the vendor's
    // result is not passed on.
    sim::control::force("setLogFileSize", -2);
    EXPECT_EQ(m_engine->setLogFile("/tmp/vendor.log"), 0);
    EXPECT_EQ(m_engine->setLogFileSize(2048), 0);
    EXPECT_EQ(m_engine->setLogFilter(3), 0);
    EXPECT_EQ(vendorCalls("setLogFile").back().args, "filePath=/tmp/vendor.log");
    EXPECT_EQ(vendorCalls("setLogFileSize").back().args, "fileSizeInKBytes=2048");
    EXPECT_EQ(vendorCalls("setLogFilter").back().args, "filter=3");

    const std::size_t callsBefore = sim::control::calls().size();
    // A null path is accepted with true and causes no vendor call, whatever size comes with it.
    EXPECT_TRUE(m_engine->setLogFileConfig(nullptr, 512));
    EXPECT_EQ(sim::control::calls().size(), callsBefore);
}

TEST_F(AgoraSettingsTest, OperationsThatAreNotServedAnswerAtOnceWithoutTheVendor) {
    // The count is compared again at the end, so one vendor call from one of these operations
    // would fail the test.
    const std::size_t callsBefore = sim::control::calls().size();
    const rtc::Rectangle region{};
    const rtc::ScreenCaptureParameters parameters{};
    EXPECT_EQ(m_engine->getScreenCaptureSources({}, {}, true), nullptr);
    EXPECT_EQ(m_engine->startScreenCaptureByDisplayId(0, region, parameters), -1);
    EXPECT_EQ(m_engine->startScreenCaptureByScreenRect(region, region, parameters), -1);
    EXPECT_EQ(m_engine->startScreenCaptureByWindowId(nullptr, region, parameters), -1);
    EXPECT_EQ(m_engine->updateScreenCaptureParameters(parameters), -1);
    EXPECT_EQ(m_engine->updateScreenCaptureRegion(region), -1);
    EXPECT_EQ(m_engine->stopScreenCapture(), -1);
    EXPECT_EQ(m_engine->enablePlayoutBlackNameDevice(true), -1);
    EXPECT_EQ(m_engine->enableRecordingBlackNameDevice(true), -1);
    EXPECT_EQ(m_engine->setServerAddr("host", 80), -1);
    // Not every answer is -1: this one reports success, and checkFeatureSupport gives 1 for
    // feature 0 but -3 for feature 5.
    EXPECT_EQ(m_engine->setBusinessUserRole(3), 0);
    EXPECT_EQ(m_engine->checkFeatureSupport(0), 1);
    EXPECT_EQ(m_engine->checkFeatureSupport(5), -3);
    EXPECT_EQ(sim::control::calls().size(), callsBefore);
    const auto lines = m_log.linesOf("rtc::AgoraRtcEngine::checkFeatureSupport");
    // Each of the two checks logs one line, so the second line belongs to feature 5.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1].message, "feature=5");
}

}  // namespace
