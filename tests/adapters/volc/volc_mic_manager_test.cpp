// The microphone manager of engine type 8 over a scripted vendor device manager.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "adapters/volc/volc_audio_input_manager.h"
#include "support/log_capture.h"
#include "volc_fake_devices.h"

namespace corvane::test {
namespace {

// "prefix" followed by the number.
std::string numbered(const char* prefix, int number) {
    std::string text(prefix);
    text += std::to_string(number);
    return text;
}

using Text = std::array<char, bytertc::kMaxDeviceIdLength>;

// The defaulted equality compares name and id, which lets a whole listing be checked with a single
// EXPECT_EQ.
struct Entry {
    std::string name;
    std::string id;
    bool operator==(const Entry&) const = default;
};

class VolcMicManagerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        vendor.capture = {audioDevice("mic-default", "Built-in Microphone", true),
                          audioDevice("mic-usb", "USB Headset")};
        vendor.currentCapture = "mic-default";
    }
    // Calling it again replaces the manager, which is how a test makes it enumerate a newly
    // scripted vendor list. The new manager is constructed before the old one is destroyed, so
    // both exist for a moment over the same vendor.
    VolcAudioInputManager& make() {
        manager = std::make_unique<VolcAudioInputManager>(&vendor);
        return *manager;
    }
    // Reads the count once and then every index below it. Each buffer is zeroed anew, so an entry
    // the manager leaves empty reads as two empty texts and not as the previous device.
    std::vector<Entry> listed() {
        std::vector<Entry> entries;
        const int count = manager->getDeviceCount();
        for (int index = 0; index < count; ++index) {
            Text name{};
            Text id{};
            EXPECT_TRUE(manager->getDevice(static_cast<unsigned>(index), name.data(), id.data()));
            entries.push_back({name.data(), id.data()});
        }
        return entries;
    }
    // Matches a part of the message, and any captured line of the method will do, so it shows that
    // a line was logged but not when or how often.
    static bool logged(const std::string& method, const std::string& message) {
        for (const auto& line : LogCapture::linesOf("VolcAudioInputManager::" + method)) {
            if (line.message.find(message) != std::string::npos) return true;
        }
        return false;
    }

    // The order of these members matters: they are destroyed in reverse, so the manager goes
    // first, while the vendor it points to and the log capture still exist.
    LogCapture log;
    FakeDevices vendor;
    std::unique_ptr<VolcAudioInputManager> manager;
};

TEST_F(VolcMicManagerTest, ListsTheDefaultFirstAndLeavesOutMixingAndVirtualInputs) {
    struct Case {
        const char* what;
        std::vector<bytertc::AudioDeviceInfo> devices;
        std::vector<Entry> expected;
    };
    const std::vector<Case> cases = {
        {"default, stereo mix, second microphone",
         {audioDevice("a", "Desk Mic", true), audioDevice("b", "Stereo Mix (Realtek)"),
          audioDevice("c", "Webcam Mic")},
         {{"Desk Mic", "a"}, {"Webcam Mic", "c"}}},
        {"no default: entry 0 stays empty and counts",
         {audioDevice("b", "Line In (USB)"), audioDevice("c", "Webcam Mic")},
         {{"", ""}, {"Webcam Mic", "c"}}},
        {"an excluded name is still the default",
         {audioDevice("b", "Stereo Mix", true), audioDevice("c", "Webcam Mic")},
         {{"Stereo Mix", "b"}, {"Webcam Mic", "c"}}},
        {"the further name is tested too",
         {audioDevice("a", "Desk Mic", true),
          audioDevice("v", "Cable Output", false, false, "Virtual Audio Cable")},
         {{"Desk Mic", "a"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The list has to be in place before make(), since the manager already enumerates during
        // construction.
        vendor.capture = c.devices;
        make();
        EXPECT_EQ(listed(), c.expected);
    }
    EXPECT_TRUE(logged("getDevice", "deviceId: c nIndex:1 deviceName:Webcam Mic"));
}

TEST_F(VolcMicManagerTest, ExaminesSixteenVendorDevicesAndListsFifteenBesidesTheDefault) {
    vendor.capture.clear();
    // None of the twenty is a default, so entry 0 stays empty and entry n holds mic-(n-1): entry
    // 15 is mic-14. The sixteenth device examined, mic-15, no longer fits, and mic-16 to mic-19
    // are not looked at.
    for (int index = 0; index < 20; ++index) {
        vendor.capture.push_back(audioDevice(numbered("mic-", index), numbered("Mic ", index)));
    }
    make();
    const auto entries = listed();
    ASSERT_EQ(entries.size(), 16u);
    EXPECT_EQ(entries[0], (Entry{"", ""}));
    EXPECT_EQ(entries[15], (Entry{"Mic 14", "mic-14"}));
    Text name{};
    Text id{};
    // The cast turns -1 into the largest unsigned value, so this is an index far past the end and
    // not a negative one.
    EXPECT_FALSE(manager->getDevice(static_cast<unsigned>(-1), name.data(), id.data()));
    EXPECT_TRUE(logged("getDevice", "index is invailed."));
}

TEST_F(VolcMicManagerTest, AnIndexPastTheCacheIsReadFromTheRebuiltCacheNotTheVendorsOrder) {
    make();
    ASSERT_EQ(manager->getDeviceCount(), 2);
    // Two devices arrive, the first a mixing input that the cache leaves out.
    vendor.capture = {vendor.capture[0], audioDevice("mix", "Stereo Mix"), vendor.capture[1],
                      audioDevice("mic-new", "New Mic")};
    ASSERT_TRUE(manager->deviceAdded("mic-new"));  // re-enumerates; the cache is still the old one
    Text name{};
    Text id{};
    // The old cache holds indexes 0 and 1, so 2 is the first index past it and forces the rebuild.
    // With the mixing input left out, the new cache reads mic-default, mic-usb, mic-new.
    ASSERT_TRUE(manager->getDevice(2, name.data(), id.data()));
    EXPECT_STREQ(id.data(), "mic-new");  // the vendor's index 2 would be "mic-usb"
}

TEST_F(VolcMicManagerTest, VolumeZeroMutesAndTheNextVolumeUnmutesOnce) {
    make();
    // 300 is cut to 255. Volume 0 sends the mute before the volume, 50 sends the unmute before the
    // volume, and 60 sends the volume alone because the mute is already lifted.
    EXPECT_TRUE(manager->setVolume(300));
    EXPECT_TRUE(manager->setVolume(0));
    EXPECT_TRUE(manager->setVolume(50));
    EXPECT_TRUE(manager->setVolume(60));
    EXPECT_EQ(vendor.calls,
              (std::vector<std::string>{"setAudioCaptureDeviceVolume 255", "setAudioCaptureDeviceMute 1",
                                        "setAudioCaptureDeviceVolume 0", "setAudioCaptureDeviceMute 0",
                                        "setAudioCaptureDeviceVolume 50", "setAudioCaptureDeviceVolume 60"}));
    vendor.volume = 42;
    EXPECT_EQ(manager->getVolume(), 42);
    // Whatever negative code the vendor reports, the caller sees -1: here -3 becomes -1.
    vendor.volumeReadResult = -3;
    EXPECT_EQ(manager->getVolume(), -1);
}

TEST_F(VolcMicManagerTest, SelectingTheCurrentDeviceAsksNothingAndAnswersFalse) {
    make();
    // Index, id and part of a name all lead to mic-default, which is current already. False
    // therefore does not have to mean that the device is unusable; the playout manager answers
    // true in the same case.
    EXPECT_FALSE(manager->setCurDevice(0));
    EXPECT_TRUE(logged("setCurDevice", "The device you want to set up is already working well"));
    EXPECT_FALSE(manager->setCurDeviceID("mic-default"));
    EXPECT_FALSE(manager->setCurDeviceName("Built-in"));
    EXPECT_TRUE(vendor.calls.empty());

    // Following the system has to be switched off before the device is set, and the expected calls
    // fix that order.
    EXPECT_TRUE(manager->setCurDeviceName("USB"));
    EXPECT_EQ(vendor.calls,
              (std::vector<std::string>{"followSystemCaptureDevice 0", "setAudioCaptureDevice mic-usb"}));
    // The current device is mic-usb by now, so index 0 is a real change and succeeds, unlike at
    // the start of the test.
    EXPECT_TRUE(manager->setCurDevice(0));
    EXPECT_EQ(vendor.callsOf("followSystem").size(), 1u);  // the manager stops following once
    EXPECT_FALSE(manager->setCurDeviceID("no-such-mic"));
    EXPECT_TRUE(logged("setCurDeviceID", "invalid audio capture device id: no-such-mic"));
    EXPECT_FALSE(manager->setCurDeviceName("no such name"));
    EXPECT_TRUE(logged("setCurDeviceName", "CurInputNameno such nameresult-1"));
}

TEST_F(VolcMicManagerTest, DeviceEventsChangeNothingWhileTheSystemDefaultIsFollowed) {
    make();
    vendor.capture.push_back(audioDevice("mic-new", "New Mic"));
    // Both events answer true although no device is selected: until the application has chosen a
    // device, an event only renews the device list.
    EXPECT_TRUE(manager->deviceAdded("mic-new"));
    EXPECT_TRUE(manager->deviceRemoved("mic-default"));
    EXPECT_TRUE(logged("deviceAdded", "followSystem no deal."));
    EXPECT_TRUE(vendor.callsOf("setAudioCaptureDevice").empty());
    EXPECT_EQ(vendor.liveCollections, 1);  // each event gave its old collection back
}

TEST_F(VolcMicManagerTest, OnceTheApplicationChoseArrivalsAreSelectedAndARemovedCurrentDeviceFallsBack) {
    make();
    // This choice ends the following of the system, without which the events below would select
    // nothing. The calls are then cleared so that the comparisons see only what the events cause.
    ASSERT_TRUE(manager->setCurDevice(1));
    vendor.calls.clear();

    // The plug-in's own device is refused and leaves no vendor call. mic-new is selected by the id
    // in the event, although the scripted list does not contain it.
    EXPECT_FALSE(manager->deviceAdded("TRTCAudioPluginDevice_UID"));
    EXPECT_TRUE(manager->deviceAdded("mic-new"));
    EXPECT_EQ(vendor.calls, (std::vector<std::string>{"setAudioCaptureDevice mic-new"}));
    EXPECT_FALSE(manager->deviceRemoved("mic-usb"));  // not the current one
    EXPECT_EQ(vendor.calls.size(), 1u);

    EXPECT_TRUE(manager->deviceRemoved("mic-new"));
    EXPECT_EQ(vendor.calls.back(), "setAudioCaptureDevice mic-default");

    // Without a default the first listed device of the rebuilt cache is taken, never an empty entry.
    vendor.capture = {audioDevice("mix", "Stereo Mix"), audioDevice("mic-usb", "USB Headset")};
    // Set by hand so that the removal concerns the current device; for another id the event would
    // be ignored, as for mic-usb above.
    vendor.currentCapture = "mic-gone";
    EXPECT_TRUE(manager->deviceRemoved("mic-gone"));
    EXPECT_EQ(vendor.calls.back(), "setAudioCaptureDevice mic-usb");

    // With nothing left to fall back to, the removal of the current device answers false.
    vendor.capture.clear();
    vendor.currentCapture = "mic-usb";
    EXPECT_FALSE(manager->deviceRemoved("mic-usb"));
    EXPECT_TRUE(logged("deviceRemoved", "no input device!"));
}

TEST_F(VolcMicManagerTest, AFailedEnumerationIsTriedAgainByTheNextCall) {
    vendor.failedEnumerations = 2;  // construction and the first listing
    make();
    // A failed enumeration shows up as a count of 0, the same answer as for an empty list, and is
    // not remembered: the next call finds both devices.
    EXPECT_EQ(manager->getDeviceCount(), 0);
    EXPECT_EQ(manager->getDeviceCount(), 2);
    EXPECT_EQ(manager->getDeviceNameById("mic-usb"), "USB Headset");
    EXPECT_EQ(manager->getDeviceNameById("unknown"), "");
}

TEST_F(VolcMicManagerTest, WithoutAVendorManagerEveryOperationFails) {
    VolcAudioInputManager none(nullptr);
    Text name{};
    Text id{};
    EXPECT_EQ(none.getVolume(), -1);
    EXPECT_FALSE(none.setVolume(10));
    EXPECT_EQ(none.getDeviceCount(), 0);
    EXPECT_FALSE(none.getCurDeviceID(id.data()));
    EXPECT_FALSE(none.setCurDevice(0));
    EXPECT_FALSE(none.setCurDeviceID("x"));
    EXPECT_FALSE(none.setCurDeviceName("x"));
    EXPECT_FALSE(none.getDevice(0, name.data(), id.data()));
    EXPECT_EQ(none.startRecordingDeviceTest(100), -1);
    EXPECT_EQ(none.stopRecordingDeviceTest(), -1);
    EXPECT_EQ(none.setRecordingDeviceMute(true), -1);
    EXPECT_FALSE(none.deviceAdded("x"));
    EXPECT_FALSE(none.deviceRemoved("x"));
    // These two run over a working vendor, so the null buffer alone is the reason for the refusal.
    // make() has to come first, because the next line uses the manager it creates.
    EXPECT_FALSE(make().getCurDeviceID(nullptr));
    EXPECT_FALSE(manager->getDevice(0, nullptr, id.data()));
}

}  // namespace
}  // namespace corvane::test
