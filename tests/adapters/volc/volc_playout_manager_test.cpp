// The playout manager of engine type 8: a scripted vendor device manager, and the stand-in's video
// engine for the application volume.
#include "adapters/volc/volc_playout_manager.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "sim/control.h"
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

class VolcPlayoutManagerTest : public ::testing::Test {
  protected:
    // The simulation's call record is shared between tests, so it is reset here; otherwise
    // playbackVolumes() could return entries of an earlier test. The default device is scripted
    // last, so that finding it at index 0 proves the reordering.
    void SetUp() override {
        sim::control::reset();
        vendor.playback = {audioDevice("silent", "Ghost Output", false, true),
                           audioDevice("TRTCAudioPluginDevice_UID", "Plug-in"),
                           audioDevice("spk", "Speakers"), audioDevice("headset", "Headset Earphone", true)};
        vendor.currentPlayback = "headset";
    }
    void TearDown() override {
        // The manager was given the video engine's pointer, so it is destroyed before the engine.
        // Only a test that created an engine has one to destroy.
        manager.reset();
        if (video != nullptr) bytertc::destroyRTCVideo();
    }
    // The engine matters only for the application volume, so the device tests leave it null.
    VolcPlayoutManager& make(bytertc::IRTCVideo* engine = nullptr) {
        manager = std::make_unique<VolcPlayoutManager>(&vendor, engine);
        return *manager;
    }
    static bool logged(const std::string& method, const std::string& message) {
        for (const auto& line : LogCapture::linesOf("VolcPlayoutManager::" + method)) {
            if (line.message.find(message) != std::string::npos) return true;
        }
        return false;
    }
    // Returns the arguments in call order, so a test can compare the complete sequence of volumes
    // the engine received.
    static std::vector<std::string> playbackVolumes() {
        std::vector<std::string> volumes;
        for (const auto& call : sim::control::calls()) {
            if (call.name == "setPlaybackVolume") volumes.push_back(call.args);
        }
        return volumes;
    }

    LogCapture log;
    FakeDevices vendor;
    bytertc::IRTCVideo* video = nullptr;
    std::unique_ptr<VolcPlayoutManager> manager;
};

TEST_F(VolcPlayoutManagerTest, ListsTheDefaultFirstWithoutSilentOrPlugInDevices) {
    make();
    // Four devices are scripted; the silent one and the plug-in drop out, which leaves headset at
    // 0 and spk at 1. Index 2 is therefore the first one out of range.
    ASSERT_EQ(manager->getDeviceCount(), 2);
    Text name{};
    Text id{};
    ASSERT_TRUE(manager->getDevice(0, name.data(), id.data()));
    EXPECT_STREQ(id.data(), "headset");
    ASSERT_TRUE(manager->getDevice(1, name.data(), id.data()));
    EXPECT_STREQ(id.data(), "spk");
    EXPECT_FALSE(manager->getDevice(2, name.data(), id.data()));
    EXPECT_TRUE(logged("getDevice", "[playout]nIndex:2 out of range: 2"));
    EXPECT_TRUE(manager->isInBlacklist("silent"));
    EXPECT_TRUE(manager->isInBlacklist("TRTCAudioPluginDevice_UID"));
    EXPECT_FALSE(manager->isInBlacklist("spk"));
    // An excluded device cannot be selected by its id either, even though the vendor does list it.
    EXPECT_FALSE(manager->setCurDeviceID("silent"));
    EXPECT_TRUE(logged("setCurDeviceID", "[playout]device is not found OR in black list ignore: silent"));
    EXPECT_EQ(manager->getDeviceNameById("spk"), "Speakers");
}

TEST_F(VolcPlayoutManagerTest, GetAllDeviceInfoFillsAtMostSixteenSlots) {
    vendor.playback.clear();
    for (int index = 0; index < 20; ++index) {
        vendor.playback.push_back(audioDevice(numbered("spk-", index), numbered("Speaker ", index)));
    }
    make();
    // The caller provides both buffers as sixteen slots of kMaxDeviceIdLength characters each, so
    // slot n starts at n times that length. Slot 15 holds spk-15: no slot is kept free for a
    // missing default, unlike in the microphone listing.
    std::vector<char> names(16 * bytertc::kMaxDeviceIdLength);
    std::vector<char> ids(16 * bytertc::kMaxDeviceIdLength);
    EXPECT_EQ(manager->getAllDeviceInfo(names.data(), ids.data()), 16);
    EXPECT_STREQ(ids.data() + 15 * bytertc::kMaxDeviceIdLength, "spk-15");
}

TEST_F(VolcPlayoutManagerTest, SelectingTheCurrentDeviceAnswersTrueWithoutAVendorCall) {
    make();
    // headset is both the default at index 0 and the current device. The answer is true here,
    // where the microphone manager answers false.
    EXPECT_TRUE(manager->setCurDevice(0));
    EXPECT_TRUE(
        logged("setCurDeviceIdInternal", "[playout]The device you want to set up is already working well"));
    EXPECT_TRUE(vendor.calls.empty());
    // Part of a name is enough: "Speak" finds "Speakers". As this is the first real choice,
    // following the system is switched off before the device is set.
    EXPECT_TRUE(manager->setCurDeviceName("Speak"));
    EXPECT_EQ(vendor.calls,
              (std::vector<std::string>{"followSystemPlaybackDevice 0", "setAudioPlaybackDevice spk"}));
    Text name{};
    Text id{};
    ASSERT_TRUE(manager->getCurDeviceInfo(name.data(), id.data()));
    EXPECT_STREQ(name.data(), "Speakers");
}

TEST_F(VolcPlayoutManagerTest, DeviceEventsFollowTheApplicationsChoiceOnceItMadeOne) {
    make();
    vendor.playback.push_back(audioDevice("usb", "USB Speaker"));
    EXPECT_TRUE(manager->deviceAdded("usb"));
    EXPECT_TRUE(logged("deviceAdded", "[playout]followSystem no deal."));
    EXPECT_TRUE(vendor.callsOf("setAudioPlaybackDevice").empty());

    // From this choice on, an arriving device is selected at once, as hdmi shows below.
    ASSERT_TRUE(manager->setCurDeviceID("spk"));
    vendor.playback.push_back(audioDevice("hdmi", "Monitor"));
    EXPECT_TRUE(manager->deviceAdded("hdmi"));
    EXPECT_EQ(vendor.currentPlayback, "hdmi");

    EXPECT_FALSE(manager->deviceRemoved("usb"));  // not the current one
    // The device leaves the vendor's list before the event is reported, so the fallback searches a
    // list without hdmi and finds the default, headset.
    vendor.playback.pop_back();
    EXPECT_TRUE(manager->deviceRemoved("hdmi"));
    EXPECT_EQ(vendor.currentPlayback, "headset");

    // Without a default the first listed device is taken.
    vendor.playback = {audioDevice("spk", "Speakers"), audioDevice("usb", "USB Speaker")};
    // headset is still the current device although the new list lacks it, so the event counts. No
    // entry is marked as default, and spk is taken because it comes first.
    EXPECT_TRUE(manager->deviceRemoved("headset"));
    EXPECT_TRUE(logged("deviceRemoved", "[playout]system_default not found use the first found"));
    EXPECT_EQ(vendor.currentPlayback, "spk");
}

// A default whose id fills the vendor's buffer, and a twin whose id is what a copy of it cut to an
// ended text reads: no selection, search or device event takes the one for the other.
TEST_F(VolcPlayoutManagerTest, AnIdThatFillsTheVendorsBufferIsNeverTakenForTheTwinThatItsCutCopyNames) {
    // With N for kMaxDeviceIdLength, the long id has N+8 characters and the twin N-1. Cutting the
    // long one to N-1 characters plus the terminator gives exactly the twin's text, so comparing
    // cut copies would confuse the two.
    const std::string longId(bytertc::kMaxDeviceIdLength + 8, 'd');
    const std::string twinId(bytertc::kMaxDeviceIdLength - 1, 'd');
    vendor.playback = {audioDevice(longId, "Long", true), audioDevice(twinId, "Twin"),
                       audioDevice("spk", "Speakers")};
    vendor.currentPlayback = "spk";
    make();
    // Index and name both lead to the long entry, whose full id the manager does not have. It
    // refuses rather than pass on a cut id that would name the twin.
    EXPECT_FALSE(manager->setCurDevice(0));
    EXPECT_FALSE(manager->setCurDeviceName("Long"));
    EXPECT_FALSE(manager->setCurDeviceID(longId.c_str()));  // its listed id is known only in part
    EXPECT_TRUE(vendor.callsOf("setAudioPlaybackDevice").empty());

    ASSERT_TRUE(manager->setCurDeviceName("Twin"));  // the application's own choice, followed from now on
    vendor.currentPlayback = longId;                 // and then the system's
    Text id{};
    // Filled with non-zero characters, so that the terminator found below must have been written
    // by the manager.
    id.fill('x');
    ASSERT_TRUE(manager->getCurDeviceID(id.data()));
    EXPECT_EQ(std::string(id.data()), twinId);  // cut and ended
    Text name{};
    // The current id reads like the twin's once cut, yet the call fails instead of reporting the
    // name "Twin".
    EXPECT_FALSE(manager->getCurDeviceInfo(name.data(), id.data()));
    EXPECT_FALSE(manager->deviceRemoved(twinId.c_str()));  // not the current device
    EXPECT_EQ(vendor.currentPlayback, longId);
    // The selection of Twin remains the only one: the removal event above caused no fallback.
    EXPECT_EQ(vendor.callsOf("setAudioPlaybackDevice"),
              (std::vector<std::string>{"setAudioPlaybackDevice " + twinId}));
}

TEST_F(VolcPlayoutManagerTest, TheApplicationVolumeIsTheEnginesPlaybackVolumeWhileNotMuted) {
    video = bytertc::createRTCVideo("playout-test", nullptr, "");
    ASSERT_NE(video, nullptr);
    make(video);
    // Success is 1 for setting the volume but 0 for setting the mute, so the two results cannot be
    // tested in the same way.
    EXPECT_EQ(manager->setApplicationVolume(50), 1);
    EXPECT_EQ(manager->setApplicationMute(true), 0);
    EXPECT_EQ(manager->setApplicationMute(false), 0);
    // Muting sent 0 to the engine, but the manager keeps the application's own 50 and sends it
    // again on unmuting.
    EXPECT_EQ(manager->getAppVolume(), 50);
    EXPECT_EQ(manager->setApplicationMute(true), 0);
    // A volume set while muted goes to the engine at once, and the mute state still reads as true
    // afterwards.
    EXPECT_EQ(manager->setApplicationVolume(80), 1);
    bool muted = false;
    EXPECT_EQ(manager->isApplicationMute(muted), 0);
    EXPECT_TRUE(muted);
    EXPECT_EQ(playbackVolumes(),
              (std::vector<std::string>{"volume=50", "volume=0", "volume=50", "volume=0", "volume=80"}));
}

TEST_F(VolcPlayoutManagerTest, AFailedEnumerationIsTriedAgainAndNoManagerMeansFailure) {
    vendor.failedEnumerations = 1;
    make();
    // The scripted failure does not reach the caller: the first count already answers 2.
    EXPECT_EQ(manager->getDeviceCount(), 2);
    EXPECT_EQ(manager->getVolume(), 0);
    vendor.volumeReadResult = -1;
    EXPECT_EQ(manager->getVolume(), -1);

    VolcPlayoutManager none(nullptr, nullptr);
    // An arbitrary start value, which shows that a failed read leaves the caller's variable
    // untouched. Without an engine the application volume calls answer 0, while the device mute
    // answers -1.
    int volume = 7;
    Text id{};
    EXPECT_EQ(none.getDeviceCount(), 0);
    EXPECT_FALSE(none.getCurDeviceID(id.data()));
    EXPECT_FALSE(none.setCurDeviceID("spk"));
    EXPECT_EQ(none.setApplicationVolume(10), 0);
    EXPECT_EQ(none.getApplicationVolume(volume), 0);
    EXPECT_EQ(volume, 7);
    EXPECT_EQ(none.setPlaybackDeviceMute(true), -1);
    EXPECT_FALSE(none.deviceAdded("spk"));
    EXPECT_FALSE(none.deviceRemoved("spk"));
}

}  // namespace
}  // namespace corvane::test
