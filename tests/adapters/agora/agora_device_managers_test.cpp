#include "adapters/agora/agora_device_managers.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "agora/rtc_engine.h"
#include "sim/control.h"
#include "support/log_capture.h"

namespace {

namespace control = sim::control;
using Text = std::array<char, rtc::kDeviceTextSize>;

// The vendor engine alone, with the stand-in's two devices of each kind.
class AgoraDeviceManagers : public ::testing::Test {
  protected:
    void SetUp() override {
        control::reset();
        engine = createRtcEngine();
        ASSERT_NE(engine, nullptr);
    }
    void TearDown() override { agora::rtc::IRtcEngine::release(); }

    // The vendor calls of this name, as "name(args)".
    static std::vector<std::string> callsNamed(const std::string& name) {
        std::vector<std::string> found;
        for (const auto& call : control::calls()) {
            if (call.name == name) {
                found.push_back(call.args);
            }
        }
        return found;
    }

    agora::rtc::IRtcEngine* engine = nullptr;
};

struct Expected {
    std::string first[2];   // name, id
    std::string second[2];  // name, id
};

// Listing and selection, alike for the three kinds.
template <typename Manager>
void expectListAndSelection(Manager& manager, const Expected& expected) {
    ASSERT_EQ(manager.getDeviceCount(), 2);
    Text name{};
    Text id{};
    ASSERT_TRUE(manager.getDevice(0, name.data(), id.data()));
    EXPECT_EQ(std::string(name.data()), expected.first[0]);
    EXPECT_EQ(std::string(id.data()), expected.first[1]);
    ASSERT_TRUE(manager.getDevice(1, name.data(), id.data()));
    EXPECT_EQ(std::string(name.data()), expected.second[0]);
    EXPECT_EQ(std::string(id.data()), expected.second[1]);
    EXPECT_FALSE(manager.getDevice(2, name.data(), id.data()));
    EXPECT_FALSE(manager.getDevice(0, nullptr, id.data()));

    ASSERT_TRUE(manager.getCurDeviceID(id.data()));
    EXPECT_EQ(std::string(id.data()), expected.first[1]);
    EXPECT_FALSE(manager.getCurDeviceID(nullptr));

    EXPECT_TRUE(manager.setCurDevice(1));
    ASSERT_TRUE(manager.getCurDeviceID(id.data()));
    EXPECT_EQ(std::string(id.data()), expected.second[1]);
    EXPECT_FALSE(manager.setCurDevice(2));
    EXPECT_FALSE(manager.setCurDeviceID("no-such-device"));
    EXPECT_FALSE(manager.setCurDeviceID(nullptr));
    EXPECT_TRUE(manager.setCurDeviceID(expected.first[1].c_str()));
    ASSERT_TRUE(manager.getCurDeviceID(id.data()));
    EXPECT_EQ(std::string(id.data()), expected.first[1]);
}

TEST_F(AgoraDeviceManagers, ListAndSelectTheTwoDevicesOfEachKind) {
    {
        SCOPED_TRACE("microphones");
        CAgoraAudInputManager microphones(engine);
        expectListAndSelection(microphones,
                               {{"Built-in Microphone", "mic-1"}, {"USB Headset Microphone", "mic-2"}});
    }
    {
        SCOPED_TRACE("speakers");
        CAgoraPlayoutManager speakers(engine);
        expectListAndSelection(speakers, {{"Built-in Speakers", "speaker-1"}, {"USB Headset", "speaker-2"}});
    }
    {
        SCOPED_TRACE("cameras");
        CAgoraCameraManager cameras(engine);
        expectListAndSelection(cameras, {{"Integrated Camera", "camera-1"}, {"USB Camera", "camera-2"}});
    }
    // Each manager gave its collection back.
    EXPECT_EQ(sim::liveCounts().collections, 0);
}

TEST_F(AgoraDeviceManagers, AnIndexAtTheCountIsRefusedWithoutReadingTheDevice) {
    CAgoraCameraManager cameras(engine);
    Text name{};
    Text id{};
    EXPECT_FALSE(cameras.getDevice(2, name.data(), id.data()));
    EXPECT_FALSE(cameras.getDevice(0, name.data(), nullptr));
    EXPECT_TRUE(callsNamed("IVideoDeviceCollection::getDevice").empty());
}

TEST_F(AgoraDeviceManagers, ChoosesByATextInTheNameAndLogsTheResult) {
    corvane::test::LogCapture capture;
    CAgoraAudInputManager microphones(engine);
    CAgoraPlayoutManager speakers(engine);
    EXPECT_TRUE(microphones.setCurDeviceName("Headset"));
    EXPECT_TRUE(speakers.setCurDeviceName("USB"));
    EXPECT_FALSE(speakers.setCurDeviceName("usb"));
    EXPECT_EQ(callsNamed("IAudioDeviceManager::setRecordingDevice"),
              (std::vector<std::string>{"deviceId=mic-2"}));
    EXPECT_EQ(callsNamed("IAudioDeviceManager::setPlaybackDevice"),
              (std::vector<std::string>{"deviceId=speaker-2"}));

    const auto microphoneLines =
        corvane::test::LogCapture::linesOf("CAgoraAudInputManager::setCurDeviceName");
    ASSERT_EQ(microphoneLines.size(), 1u);
    EXPECT_EQ(microphoneLines[0].message, "CurInputNameHeadsetresult0");
    const auto speakerLines = corvane::test::LogCapture::linesOf("CAgoraPlayoutManager::setCurDeviceName");
    ASSERT_EQ(speakerLines.size(), 2u);
    EXPECT_EQ(speakerLines[1].message, "CurPlayoutNameusbresult-1");
}

TEST_F(AgoraDeviceManagers, MicrophoneVolumeIsCappedAndZeroMutesUntilTheNextNonZeroVolume) {
    CAgoraAudInputManager microphones(engine);
    EXPECT_TRUE(microphones.setVolume(300));
    EXPECT_TRUE(microphones.setVolume(0));
    EXPECT_TRUE(microphones.setVolume(10));
    EXPECT_TRUE(microphones.setVolume(10));
    EXPECT_EQ(microphones.getVolume(), 10);
    EXPECT_EQ(callsNamed("IAudioDeviceManager::setRecordingDeviceVolume"),
              (std::vector<std::string>{"volume=255", "volume=0", "volume=10", "volume=10"}));
    EXPECT_EQ(callsNamed("IAudioDeviceManager::setRecordingDeviceMute"),
              (std::vector<std::string>{"mute=true", "mute=false"}));

    // A mute of the application's own is not undone by a volume.
    EXPECT_EQ(microphones.setRecordingDeviceMute(true), 0);
    EXPECT_TRUE(microphones.setVolume(20));
    EXPECT_EQ(callsNamed("IAudioDeviceManager::setRecordingDeviceMute").size(), 3u);
}

TEST_F(AgoraDeviceManagers, PlayoutPassesVolumesOnUnchangedAndListsAllDevices) {
    CAgoraPlayoutManager speakers(engine);
    EXPECT_FALSE(speakers.setVolume(300));  // out of the vendor's range, passed on as it is
    EXPECT_EQ(callsNamed("IAudioDeviceManager::setPlaybackDeviceVolume"),
              (std::vector<std::string>{"volume=300"}));
    EXPECT_TRUE(callsNamed("IAudioDeviceManager::setPlaybackDeviceMute").empty());

    std::vector<char> names(rtc::kDeviceTextSize * rtc::kMaxDeviceInfoCount, 'x');
    std::vector<char> ids(rtc::kDeviceTextSize * rtc::kMaxDeviceInfoCount, 'x');
    ASSERT_EQ(speakers.getAllDeviceInfo(names.data(), ids.data()), 2);
    EXPECT_EQ(std::string(&names[rtc::kDeviceTextSize]), "USB Headset");
    EXPECT_EQ(std::string(&ids[0]), "speaker-1");
    EXPECT_EQ(names[2 * rtc::kDeviceTextSize], 'x');  // entries past the list stay as they were

    ASSERT_TRUE(speakers.setCurDevice(1));
    Text name{};
    Text id{};
    ASSERT_TRUE(speakers.getCurDeviceInfo(name.data(), id.data()));
    EXPECT_EQ(std::string(name.data()), "USB Headset");
    EXPECT_EQ(std::string(id.data()), "speaker-2");

    EXPECT_EQ(speakers.setApplicationVolume(40), 0);
    int volume = 0;
    EXPECT_EQ(speakers.getApplicationVolume(volume), 0);
    EXPECT_EQ(volume, 40);
    EXPECT_EQ(speakers.getAppVolume(), 0);
    EXPECT_FALSE(speakers.setAppVolume(40));
}

TEST_F(AgoraDeviceManagers, ListingEndsANameAndIdThatFillTheVendorsBuffers) {
    const std::size_t kept = rtc::kDeviceTextSize - 1;
    control::addDevice(sim::DeviceKind::Speaker, {.id = std::string(rtc::kDeviceTextSize, 'i'),
                                                  .name = std::string(rtc::kDeviceTextSize, 'n')});
    corvane::test::LogCapture capture;
    CAgoraPlayoutManager speakers(engine);
    std::vector<char> names(rtc::kDeviceTextSize * rtc::kMaxDeviceInfoCount, 'x');
    std::vector<char> ids(rtc::kDeviceTextSize * rtc::kMaxDeviceInfoCount, 'x');
    ASSERT_EQ(speakers.getAllDeviceInfo(names.data(), ids.data()), 3);

    const std::size_t third = 2 * rtc::kDeviceTextSize;
    ASSERT_EQ(names[third + kept], '\0');
    ASSERT_EQ(ids[third + kept], '\0');
    EXPECT_EQ(std::string(&names[third]), std::string(kept, 'n'));
    EXPECT_EQ(std::string(&ids[third]), std::string(kept, 'i'));
    const auto lines = corvane::test::LogCapture::linesOf("CAgoraPlayoutManager::getAllDeviceInfo");
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[2].message,
              "deviceName:" + std::string(kept, 'n') + " deviceID:" + std::string(kept, 'i'));
}

TEST_F(AgoraDeviceManagers, WithoutAVendorManagerOperationsFailAndSuccessCodesBecomeMinusOne) {
    control::force("queryInterface", -agora::rtc::ERR_NOT_FOUND, control::Times::Always);
    CAgoraAudInputManager microphones(engine);
    CAgoraPlayoutManager speakers(engine);
    CAgoraCameraManager cameras(engine);
    control::reset();
    Text name{};
    Text id{};
    bool muted = false;
    int volume = 7;

    EXPECT_EQ(microphones.getDeviceCount(), 0);
    EXPECT_EQ(microphones.getVolume(), 0);
    EXPECT_FALSE(microphones.setVolume(10));
    EXPECT_FALSE(microphones.getDevice(0, name.data(), id.data()));
    EXPECT_FALSE(microphones.setCurDeviceName("Built-in"));
    EXPECT_EQ(microphones.startRecordingDeviceTest(100), -1);
    EXPECT_EQ(microphones.stopRecordingDeviceTest(), -1);
    EXPECT_EQ(microphones.setRecordingDeviceMute(true), -1);

    EXPECT_EQ(speakers.getDeviceCount(), 0);
    EXPECT_FALSE(speakers.setCurDeviceID("speaker-1"));
    EXPECT_EQ(speakers.getAllDeviceInfo(name.data(), id.data()), 0);
    EXPECT_FALSE(speakers.getCurDeviceInfo(name.data(), id.data()));
    EXPECT_EQ(speakers.setApplicationVolume(10), -1);
    EXPECT_EQ(speakers.getApplicationVolume(volume), -1);
    EXPECT_EQ(volume, 7);
    EXPECT_EQ(speakers.setApplicationMute(true), -1);
    EXPECT_EQ(speakers.isApplicationMute(muted), -1);
    EXPECT_EQ(speakers.setPlaybackDeviceMute(true), -1);

    EXPECT_EQ(cameras.getDeviceCount(), 0);
    EXPECT_FALSE(cameras.setCurDevice(0));
    EXPECT_FALSE(cameras.getCurDeviceID(id.data()));

    EXPECT_TRUE(control::calls().empty());
    CAgoraCameraManager noEngine(nullptr);
    EXPECT_EQ(noEngine.getDeviceCount(), 0);
}

}  // namespace
