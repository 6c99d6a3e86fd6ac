/*
 * Runs the Agora device managers against the simulated machine, checking which microphones,
 * speakers and cameras are listed, which is current at the start, and that a choice is kept. The
 * fixture supplies an initialised engine and a log of callbacks, and each manager is obtained from
 * that engine through an interface holder. Device collections are counted by the simulator, so a
 * test releases what it enumerates before it compares the counts.
 */
#include <string>

#include "agora_recorder.h"

namespace {

using agora::rtc::kMaxDeviceIdLength;
using agoratest::EngineTest;
namespace control = sim::control;

// Keeps copies of both camera ids, because each getDevice call overwrites the same character
// buffer.
struct Ids {
    std::string first;
    std::string second;
};

TEST_F(EngineTest, TwoMicrophonesAndTwoSpeakersWithTheFirstAsDefaultAndAChoiceThatHolds) {
    agora::rtc::InterfaceHolder<agora::rtc::IAudioDeviceManager> audio;
    ASSERT_TRUE(audio.queryInterface(engine, agora::rtc::AGORA_IID_AUDIO_DEVICE_MANAGER));
    // Pointers to member functions let one loop body check recording and playback, which differ
    // only in the methods called.
    struct Kind {
        const char* name;
        agora::rtc::IAudioDeviceCollection* (agora::rtc::IAudioDeviceManager::*enumerate)();
        int (agora::rtc::IAudioDeviceManager::*choose)(const char*);
        int (agora::rtc::IAudioDeviceManager::*current)(char*);
    };
    const Kind kinds[] = {
        {"recording", &agora::rtc::IAudioDeviceManager::enumerateRecordingDevices,
         &agora::rtc::IAudioDeviceManager::setRecordingDevice,
         &agora::rtc::IAudioDeviceManager::getRecordingDevice},
        {"playback", &agora::rtc::IAudioDeviceManager::enumeratePlaybackDevices,
         &agora::rtc::IAudioDeviceManager::setPlaybackDevice,
         &agora::rtc::IAudioDeviceManager::getPlaybackDevice},
    };
    for (const auto& kind : kinds) {
        SCOPED_TRACE(kind.name);
        auto* devices = (audio.get()->*kind.enumerate)();
        ASSERT_NE(devices, nullptr);
        ASSERT_EQ(devices->getCount(), 2);
        char name[kMaxDeviceIdLength] = {};
        char second[kMaxDeviceIdLength] = {};
        ASSERT_EQ(devices->getDevice(1, name, second), 0);
        EXPECT_NE(std::string(name), "");
        // With two devices the valid indexes are 0 and 1, so 2 is refused. The buffer must still
        // hold the id from index 1, since it is chosen below.
        EXPECT_EQ(devices->getDevice(2, name, second), -agora::rtc::ERR_INVALID_ARGUMENT);
        // The count is 1 on both passes, because the first pass releases its collection before the
        // second enumerates.
        EXPECT_EQ(sim::liveCounts().collections, 1);
        devices->release();

        char id[kMaxDeviceIdLength] = {};
        ASSERT_EQ((audio.get()->*kind.current)(id), 0);
        EXPECT_NE(std::string(id), second);
        EXPECT_EQ((audio.get()->*kind.choose)("no-such-device"), -agora::rtc::ERR_NOT_FOUND);
        ASSERT_EQ((audio.get()->*kind.choose)(second), 0);
        ASSERT_EQ((audio.get()->*kind.current)(id), 0);
        EXPECT_EQ(std::string(id), second);
    }
    EXPECT_EQ(sim::liveCounts().collections, 0);

    ASSERT_EQ(audio->setRecordingDeviceVolume(80), 0);
    int volume = 0;
    ASSERT_EQ(audio->getRecordingDeviceVolume(&volume), 0);
    EXPECT_EQ(volume, 80);
    EXPECT_EQ(audio->setPlaybackDeviceVolume(256), -agora::rtc::ERR_INVALID_ARGUMENT);
}

TEST_F(EngineTest, TwoCamerasWithTheFirstAsDefault) {
    agora::rtc::InterfaceHolder<agora::rtc::IVideoDeviceManager> video;
    ASSERT_TRUE(video.queryInterface(engine, agora::rtc::AGORA_IID_VIDEO_DEVICE_MANAGER));
    auto* cameras = video->enumerateVideoDevices();
    ASSERT_NE(cameras, nullptr);
    ASSERT_EQ(cameras->getCount(), 2);
    char name[kMaxDeviceIdLength] = {};
    Ids ids;
    char id[kMaxDeviceIdLength] = {};
    ASSERT_EQ(cameras->getDevice(0, name, id), 0);
    ids.first = id;
    ASSERT_EQ(cameras->getDevice(1, name, id), 0);
    ids.second = id;
    cameras->release();

    // The buffer still holds the second camera's id here, so a getDevice that wrote nothing would
    // fail the next comparison.
    ASSERT_EQ(video->getDevice(id), 0);
    EXPECT_EQ(std::string(id), ids.first);
    ASSERT_EQ(video->setDevice(ids.second.c_str()), 0);
    ASSERT_EQ(video->getDevice(id), 0);
    EXPECT_EQ(std::string(id), ids.second);
}

TEST_F(EngineTest, APluggedMicrophoneIsReported) {
    control::addDevice(sim::DeviceKind::Microphone, {.id = "usb-mic", .name = "Headset"});
    // The report arrives asynchronously, so the log may be indexed only after this wait succeeds.
    ASSERT_TRUE(log.waitFor("audioDevice"));
    auto plugged = log.named("audioDevice")[0];
    EXPECT_EQ(plugged.text, "usb-mic");
    EXPECT_EQ(plugged.first, agora::rtc::AUDIO_RECORDING_DEVICE);
    EXPECT_EQ(plugged.second, agora::rtc::MEDIA_DEVICE_STATE_ADDED);
}

}  // namespace
