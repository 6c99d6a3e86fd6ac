// The facade's forwarding of the device, screen-capture, configuration and version operations.
#include "facade/forwarding_case.h"

namespace corvane::test {
namespace {

using rtc::IRTCEngine;
using testing::Ref;
using testing::Return;
using testing::StrEq;

constexpr int kAnswer = 7;

const rtc::Size kThumb{.width = 160, .height = 90};
const rtc::Size kIcon{.width = 32, .height = 32};
const rtc::Rectangle kRegion{.x = 1, .y = 2, .width = 300, .height = 200};
const rtc::Rectangle kScreen{.x = 0, .y = 0, .width = 1920, .height = 1080};
const rtc::ScreenCaptureParameters kCapture{.width = 1280, .height = 720, .frameRate = 15, .bitrate = 0};

const ForwardingCase kDeviceCases[] = {
    {"getVideoDeviceManager", "", true, "null", [](IRTCEngine& e) { return show(e.getVideoDeviceManager()); },
     [](Adapter& a) {
         EXPECT_CALL(a, getVideoDeviceManager())
             .WillOnce(Return(fakePointer<rtc::IVideoDeviceManager>(0x10)));
     },
     "0x10"},
    {"getPlayoutManager", "", true, "null", [](IRTCEngine& e) { return show(e.getPlayoutManager()); },
     [](Adapter& a) {
         EXPECT_CALL(a, getPlayoutManager()).WillOnce(Return(fakePointer<rtc::IPlayoutManager>(0x20)));
     },
     "0x20"},
    {"getMicManager", "", true, "null", [](IRTCEngine& e) { return show(e.getMicManager()); },
     [](Adapter& a) {
         EXPECT_CALL(a, getMicManager()).WillOnce(Return(fakePointer<rtc::IMicManager>(0x30)));
     },
     "0x30"},
    {"getNewPlayoutManager", "getNewPlayoutManager", true, "null",
     [](IRTCEngine& e) { return show(e.getNewPlayoutManager()); },
     [](Adapter& a) {
         EXPECT_CALL(a, getNewPlayoutManager()).WillOnce(Return(fakePointer<rtc::IPlayoutManager>(0x20)));
     },
     "0x20"},
    {"getNewMicManager", "getNewMicManager", true, "null",
     [](IRTCEngine& e) { return show(e.getNewMicManager()); },
     [](Adapter& a) {
         EXPECT_CALL(a, getNewMicManager()).WillOnce(Return(fakePointer<rtc::IMicManager>(0x30)));
     },
     "0x30"},
    {"getNewVideoDeviceManager", "getNewVideoDeviceManager", true, "null",
     [](IRTCEngine& e) { return show(e.getNewVideoDeviceManager()); },
     [](Adapter& a) {
         EXPECT_CALL(a, getNewVideoDeviceManager())
             .WillOnce(Return(fakePointer<rtc::IVideoDeviceManager>(0x10)));
     },
     "0x10"},
    {"enablePlayoutBlackNameDevice", std::nullopt, true, "-1",
     [](IRTCEngine& e) { return show(e.enablePlayoutBlackNameDevice(true)); },
     [](Adapter& a) { EXPECT_CALL(a, enablePlayoutBlackNameDevice(true)).WillOnce(Return(kAnswer)); }, "7"},
    {"enableRecordingBlackNameDevice", std::nullopt, true, "-1",
     [](IRTCEngine& e) { return show(e.enableRecordingBlackNameDevice(false)); },
     [](Adapter& a) { EXPECT_CALL(a, enableRecordingBlackNameDevice(false)).WillOnce(Return(kAnswer)); },
     "7"},
    {"enableLastmileTest", "", true, "-1", [](IRTCEngine& e) { return show(e.enableLastmileTest()); },
     [](Adapter& a) { EXPECT_CALL(a, enableLastmileTest()).WillOnce(Return(kAnswer)); }, "7"},
    {"disableLastmileTest", "", true, "-1", [](IRTCEngine& e) { return show(e.disableLastmileTest()); },
     [](Adapter& a) { EXPECT_CALL(a, disableLastmileTest()).WillOnce(Return(kAnswer)); }, "7"},
    {"getScreenCaptureSources", "", true, "null",
     [](IRTCEngine& e) { return show(e.getScreenCaptureSources(kThumb, kIcon, true)); },
     [](Adapter& a) {
         EXPECT_CALL(a, getScreenCaptureSources(Ref(kThumb), Ref(kIcon), true))
             .WillOnce(Return(fakePointer<rtc::IScreenCaptureSourceList>(0x50)));
     },
     "0x50"},
    {"startScreenCaptureByDisplayId", "", false, "-1",
     [](IRTCEngine& e) { return show(e.startScreenCaptureByDisplayId(2, kRegion, kCapture)); },
     [](Adapter& a) {
         EXPECT_CALL(a, startScreenCaptureByDisplayId(2U, Ref(kRegion), Ref(kCapture)))
             .WillOnce(Return(kAnswer));
     },
     "7"},
    {"startScreenCaptureByScreenRect", "", false, "-1",
     [](IRTCEngine& e) { return show(e.startScreenCaptureByScreenRect(kScreen, kRegion, kCapture)); },
     [](Adapter& a) {
         EXPECT_CALL(a, startScreenCaptureByScreenRect(Ref(kScreen), Ref(kRegion), Ref(kCapture)))
             .WillOnce(Return(kAnswer));
     },
     "7"},
    {"startScreenCaptureByWindowId", "", false, "-1",
     [](IRTCEngine& e) {
         return show(e.startScreenCaptureByWindowId(fakePointer<void>(0x60), kRegion, kCapture));
     },
     [](Adapter& a) {
         EXPECT_CALL(a, startScreenCaptureByWindowId(fakePointer<void>(0x60), Ref(kRegion), Ref(kCapture)))
             .WillOnce(Return(kAnswer));
     },
     "7"},
    {"updateScreenCaptureParameters", "", false, "-1",
     [](IRTCEngine& e) { return show(e.updateScreenCaptureParameters(kCapture)); },
     [](Adapter& a) {
         EXPECT_CALL(a, updateScreenCaptureParameters(Ref(kCapture))).WillOnce(Return(kAnswer));
     },
     "7"},
    {"updateScreenCaptureRegion", "", false, "-1",
     [](IRTCEngine& e) { return show(e.updateScreenCaptureRegion(kRegion)); },
     [](Adapter& a) { EXPECT_CALL(a, updateScreenCaptureRegion(Ref(kRegion))).WillOnce(Return(kAnswer)); },
     "7"},
    {"stopScreenCapture", "", false, "-1", [](IRTCEngine& e) { return show(e.stopScreenCapture()); },
     [](Adapter& a) { EXPECT_CALL(a, stopScreenCapture()).WillOnce(Return(kAnswer)); }, "7"},
    {"getVersion", "", true, "null",
     [](IRTCEngine& e) {
         int build = 0;
         return showText(e.getVersion(&build));
     },
     [](Adapter& a) { EXPECT_CALL(a, getVersion(testing::NotNull())).WillOnce(Return("3.26.0.515")); },
     "\"3.26.0.515\""},
    {"getSdkVersion", "", true, "\"\"", [](IRTCEngine& e) { return showText(e.getSdkVersion()); },
     [](Adapter& a) { EXPECT_CALL(a, getSdkVersion()).WillOnce(Return("4.1.0")); }, "\"4.1.0\""},
    {"setConfig", "", true, "-1", [](IRTCEngine& e) { return show(e.setConfig("{\"a\":1}")); },
     [](Adapter& a) { EXPECT_CALL(a, setConfig(StrEq("{\"a\":1}"))).WillOnce(Return(kAnswer)); }, "7"},
    {"setLogFileConfig", std::nullopt, true, "false",
     [](IRTCEngine& e) { return show(e.setLogFileConfig("/tmp/vendor.log", 1024)); },
     [](Adapter& a) {
         EXPECT_CALL(a, setLogFileConfig(StrEq("/tmp/vendor.log"), 1024)).WillOnce(Return(true));
     },
     "true"},
    {"setLogFile", std::nullopt, true, "0", [](IRTCEngine& e) { return show(e.setLogFile("/tmp/logs/app")); },
     [](Adapter& a) { EXPECT_CALL(a, setLogFile(StrEq("/tmp/logs/app"))).WillOnce(Return(kAnswer)); }, "7"},
    {"setLogFileSize", std::nullopt, true, "0", [](IRTCEngine& e) { return show(e.setLogFileSize(2048)); },
     [](Adapter& a) { EXPECT_CALL(a, setLogFileSize(2048U)).WillOnce(Return(kAnswer)); }, "7"},
    {"setLogFilter", std::nullopt, true, "0", [](IRTCEngine& e) { return show(e.setLogFilter(15)); },
     [](Adapter& a) { EXPECT_CALL(a, setLogFilter(15U)).WillOnce(Return(kAnswer)); }, "7"},
    {"setServerAddr", "setServerAddr, addr = 10.0.0.1 port:8443", true, "-1",
     [](IRTCEngine& e) { return show(e.setServerAddr("10.0.0.1", 8443)); },
     [](Adapter& a) {
         EXPECT_CALL(a, setServerAddr(StrEq("10.0.0.1"), static_cast<unsigned short>(8443)))
             .WillOnce(Return(kAnswer));
     },
     "7"},
};

INSTANTIATE_TEST_SUITE_P(DevicesAndSettings, Forwarding, testing::ValuesIn(kDeviceCases), caseName);

}  // namespace
}  // namespace corvane::test
