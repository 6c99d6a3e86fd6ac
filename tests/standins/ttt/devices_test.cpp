/*
 * Checks device listing, selection, volume, mute and hot plug through the manager interfaces
 * obtained from the engine. Collections are snapshots handed to the caller, who must release each
 * one; the live counts confirm it. Plug events arrive asynchronously and are awaited in the
 * fixture's log.
 */
#include <string>

#include "ttt_recorder.h"

namespace {

using ttttest::EngineTest;
namespace control = sim::control;

struct Listed {
    std::string name;
    std::string id;
};

// Works for audio and video alike, as it needs only getCount and getDevice. It uses EXPECT because
// gtest's ASSERT macros cannot be used in a function that returns a value.
template <typename Collection>
std::vector<Listed> listOf(Collection* collection) {
    std::vector<Listed> devices;
    for (int index = 0; index < collection->getCount(); ++index) {
        // Zeroed on each pass, so a failed call gives empty strings and not the previous device's
        // text.
        char name[TTTRtc::MAX_DEVICE_ID_LENGTH] = {};
        char id[TTTRtc::MAX_DEVICE_ID_LENGTH] = {};
        EXPECT_EQ(collection->getDevice(index, name, id), 0);
        devices.push_back({name, id});
    }
    return devices;
}

TEST_F(EngineTest, TwoOfEachDeviceWithTheFirstAsDefaultAndAChoiceThatSticks) {
    TTTRtc::AutoPtr<TTTRtc::IAudioDeviceManager> audio;
    ASSERT_TRUE(audio.queryInterface(engine, TTTRtc::IID_AUDIO_DEVICE_MANAGER));
    TTTRtc::AutoPtr<TTTRtc::IVideoDeviceManager> video;
    ASSERT_TRUE(video.queryInterface(engine, TTTRtc::IID_VIDEO_DEVICE_MANAGER));

    auto* microphones = audio->enumerateRecordingDevices();
    auto* speakers = audio->enumeratePlaybackDevices();
    auto* cameras = video->enumerateVideoDevices();
    ASSERT_TRUE(microphones && speakers && cameras);
    const auto mics = listOf(microphones);
    ASSERT_EQ(mics.size(), 2u);
    EXPECT_EQ(listOf(speakers).size(), 2u);
    const auto cams = listOf(cameras);
    ASSERT_EQ(cams.size(), 2u);

    char name[TTTRtc::MAX_DEVICE_ID_LENGTH] = {};
    char id[TTTRtc::MAX_DEVICE_ID_LENGTH] = {};
    // The default index is separate from the positions 0 and 1 and resolves to the first device; 2
    // is one past the end.
    ASSERT_EQ(microphones->getDevice(TTTRtc::DEFAULT_DEVICE_INDEX, name, id), 0);
    EXPECT_EQ(id, mics[0].id);
    EXPECT_EQ(microphones->getDevice(2, name, id), -TTTRtc::ERR_INVALID_ARGUMENT);

    // Picks the second device because the first is already the default and would prove nothing.
    ASSERT_EQ(audio->setRecordingDevice(mics[1].id.c_str()), 0);
    ASSERT_EQ(audio->getRecordingDevice(id), 0);
    EXPECT_EQ(id, mics[1].id);
    EXPECT_EQ(audio->setRecordingDevice("no such device"), -TTTRtc::ERR_INVALID_ARGUMENT);
    ASSERT_EQ(video->setDevice(cams[1].id.c_str()), 0);
    ASSERT_EQ(video->getDevice(id), 0);
    EXPECT_EQ(id, cams[1].id);

    // Starts at a value no getter should yield, so an untouched output cannot pass for 40.
    int volume = -1;
    ASSERT_EQ(audio->setRecordingDeviceVolume(40), 0);
    ASSERT_EQ(audio->getRecordingDeviceVolume(&volume), 0);
    EXPECT_EQ(volume, 40);
    EXPECT_EQ(audio->setPlaybackDeviceVolume(256), -TTTRtc::ERR_INVALID_ARGUMENT);
    bool muted = false;
    ASSERT_EQ(audio->setPlaybackDeviceMute(true), 0);
    // The mute was set through the manager and is read through the speaker collection, so both
    // must see the same state.
    ASSERT_EQ(speakers->getApplicationMute(&muted), 0);
    EXPECT_TRUE(muted);

    // One each for microphones, speakers and cameras; listOf creates none.
    EXPECT_EQ(sim::liveCounts().collections, 3);
    microphones->release();
    speakers->release();
    cameras->release();
    EXPECT_EQ(sim::liveCounts().collections, 0);
    EXPECT_EQ(engine->queryInterface(TTTRtc::IID_AUDIO_DEVICE_MANAGER, nullptr),
              -TTTRtc::ERR_INVALID_ARGUMENT);
}

TEST_F(EngineTest, HotPlugIsReportedAsADeviceState) {
    control::addDevice(sim::DeviceKind::Microphone, {.id = "usb-mic", .name = "USB Microphone"});
    ASSERT_TRUE(log.waitFor("audioDevice"));
    auto plugged = log.named("audioDevice")[0];
    EXPECT_EQ(plugged.channel, "usb-mic");
    EXPECT_EQ(plugged.first, TTTRtc::AUDIO_RECORDING_DEVICE);
    EXPECT_EQ(plugged.second, TTTRtc::MEDIA_DEVICE_STATE_ACTIVE);
    ASSERT_TRUE(control::removeDevice(sim::DeviceKind::Microphone, "usb-mic"));
    // The plug entry stays in the log, so the removal is the second one.
    ASSERT_TRUE(log.waitFor("audioDevice", 2));
    EXPECT_EQ(log.named("audioDevice")[1].second, TTTRtc::MEDIA_DEVICE_STATE_UNPLUGGED);
}

}  // namespace
