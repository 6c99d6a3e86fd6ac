/*
 * Checks the machine's side of the engine, that is device lists, device choice, hot plugging and
 * screen sources, and then pushes to a CDN and forwards to other rooms. Lists come from the
 * engine's device managers as objects that the caller must release, and the simulation's live
 * counts show how many are still out. Results of later events arrive through the log, so the tests
 * wait there before reading the newest entry. The forwarding part needs a joined room, while the
 * device tests work on the engine alone.
 */
#include <gtest/gtest.h>

#include <string>

#include "volc_recorder.h"

namespace volctest {
namespace {

// Logs each event of a push under one name, with the event in first, the error in second and the
// task's id as text.
class PushObserver : public bytertc::ITranscoderObserver {
  public:
    explicit PushObserver(Log& log) : log_(log) {}
    void onStreamMixingEvent(int event, const char* task, int error, int) override {
        log_.add({.name = "push", .first = event, .second = error, .text = task});
    }

  private:
    Log& log_;
};

using Devices = EngineTest;

// Copies the ids out, so they stay usable after the list is gone. It also checks that the first
// device alone is marked as default, and leaves releasing the list to the caller.
std::vector<std::string> audioIds(bytertc::IAudioDeviceCollection* list) {
    std::vector<std::string> ids;
    for (int i = 0; i < list->getCount(); ++i) {
        bytertc::AudioDeviceInfo info;
        EXPECT_EQ(list->getDevice(i, &info), 0);
        EXPECT_EQ(info.is_system_default, i == 0);
        ids.emplace_back(info.device_id);
    }
    return ids;
}

TEST_F(Devices, TwoOfEachKindWithTheFirstAsDefaultAndListsCountUntilReleased) {
    auto* audio = video->getAudioDeviceManager();
    auto* cameras = video->getVideoDeviceManager();
    ASSERT_NE(audio, nullptr);
    ASSERT_NE(cameras, nullptr);
    auto* mics = audio->enumerateAudioCaptureDevices();
    auto* speakers = audio->enumerateAudioPlaybackDevices();
    auto* cams = cameras->enumerateVideoCaptureDevices();
    // Microphones, speakers and cameras: one live list each, counted until its release.
    EXPECT_EQ(sim::liveCounts().collections, 3);
    auto micIds = audioIds(mics);
    ASSERT_EQ(micIds.size(), 2u);
    EXPECT_EQ(audioIds(speakers).size(), 2u);
    ASSERT_EQ(cams->getCount(), 2);
    // Both buffers must have the library's full id length, as getDevice is given no size.
    char name[bytertc::kMaxDeviceIdLength];
    char id[bytertc::kMaxDeviceIdLength];
    // With two cameras the valid indexes are 0 and 1, so 2 is the first one refused.
    EXPECT_EQ(cams->getDevice(2, name, id), -1);
    // Fills id with the second camera, which is selected further down.
    EXPECT_EQ(cams->getDevice(1, name, id), 0);

    char current[bytertc::kMaxDeviceIdLength];
    ASSERT_EQ(audio->getAudioCaptureDevice(current), 0);
    // One side is a std::string, so this compares the text and not addresses.
    EXPECT_EQ(current, micIds[0]);
    EXPECT_EQ(audio->setAudioCaptureDevice(micIds[1].c_str()), 0);
    ASSERT_EQ(audio->getAudioCaptureDevice(current), 0);
    EXPECT_EQ(current, micIds[1]);
    EXPECT_LT(audio->setAudioCaptureDevice("no-such-device"), 0);
    EXPECT_EQ(cameras->setVideoCaptureDevice(id), 0);
    ASSERT_EQ(cameras->getVideoCaptureDevice(current), 0);
    // Both sides are char arrays here, and a plain EXPECT_EQ would compare their addresses.
    EXPECT_STREQ(current, id);

    int volume = 0;
    EXPECT_EQ(audio->setAudioPlaybackDeviceVolume(40), 0);
    EXPECT_EQ(audio->getAudioPlaybackDeviceVolume(&volume), 0);
    EXPECT_EQ(volume, 40);
    // Just past the top of a 0 to 100 scale.
    EXPECT_LT(audio->setAudioPlaybackDeviceVolume(101), 0);
    mics->release();
    speakers->release();
    cams->release();
}

TEST_F(Devices, HotPluggedDevicesAreToldAndListed) {
    // Both are added after the engine exists, so they have to be announced by event as well as
    // show up in new lists.
    sim::control::addDevice(sim::DeviceKind::Camera, {.id = "cam-3", .name = "Third camera"});
    sim::control::addDevice(sim::DeviceKind::Speaker,
                            {.id = "spk-3", .name = "Third speaker", .silent = true});
    // The announcements are waited for before back() is used, which is undefined on an empty
    // result.
    ASSERT_TRUE(log.waitFor("videoDevice"));
    ASSERT_TRUE(log.waitFor("audioDevice"));
    auto camera = log.named("videoDevice").back();
    // The device's id is logged in the user field.
    EXPECT_EQ(camera.user, "cam-3");
    EXPECT_EQ(camera.first, bytertc::kVideoDeviceTypeCaptureDevice);
    EXPECT_EQ(camera.second, bytertc::kMediaDeviceStateAdded);
    EXPECT_EQ(log.named("audioDevice").back().first, bytertc::kAudioDeviceTypeRenderDevice);
    auto* speakers = video->getAudioDeviceManager()->enumerateAudioPlaybackDevices();
    ASSERT_EQ(speakers->getCount(), 3);
    // Gathered first and compared after the release, so a failing check can't leave the list
    // unreleased.
    std::vector<bool> silent;
    for (int i = 0; i < speakers->getCount(); ++i) {
        bytertc::AudioDeviceInfo info;
        speakers->getDevice(i, &info);
        silent.push_back(info.is_silent_device);
    }
    speakers->release();
    EXPECT_EQ(silent, (std::vector<bool>{false, false, true})) << "the new speaker is marked silent";
    auto* cams = video->getVideoDeviceManager()->enumerateVideoCaptureDevices();
    EXPECT_EQ(cams->getCount(), 3);
    cams->release();
    ASSERT_TRUE(sim::control::removeDevice(sim::DeviceKind::Camera, "cam-3"));
    // The addition was the first event of this name, so the second has to be the removal.
    ASSERT_TRUE(log.waitFor("videoDevice", 2));
    EXPECT_EQ(log.named("videoDevice").back().second, bytertc::kMediaDeviceStateRemoved);
}

TEST_F(Devices, ScreenSourcesAreALiveListUntilReleased) {
    auto* sources = video->getScreenCaptureSourceList();
    ASSERT_NE(sources, nullptr);
    // The screen list counts among the live collections just as device lists do.
    EXPECT_EQ(sim::liveCounts().collections, 1);
    ASSERT_EQ(sources->getCount(), 2);
    EXPECT_EQ(sources->getSourceInfo(0).type, bytertc::kScreenCaptureSourceTypeScreen);
    EXPECT_EQ(sources->getSourceInfo(1).type, bytertc::kScreenCaptureSourceTypeWindow);
    // An index past the end gives an entry of unknown type rather than an error code.
    EXPECT_EQ(sources->getSourceInfo(2).type, bytertc::kScreenCaptureSourceTypeUnknown);
    // The source's data comes from the list, so the capture is started before the list is
    // released.
    EXPECT_EQ(video->startScreenVideoCapture(sources->getSourceInfo(0), {}), 0);
    sources->release();
}

TEST_F(Devices, PushesAndForwardsSucceedAndSaySo) {
    auto* room = joinedRoom("room-a");
    // Has to live until the stop event has arrived, because that comes through the same observer
    // as the start.
    PushObserver observer(log);
    auto* param = bytertc::createTranscoderParam();
    param->setUri("rtmp://push.example/live");
    // Refused without a parameter object, which leaves task "1" free for the real start below.
    EXPECT_LT(video->startPushMixedStreamToCDN("1", nullptr, &observer), 0);
    ASSERT_EQ(video->startPushMixedStreamToCDN("1", param, &observer), 0);
    ASSERT_TRUE(log.waitFor("push"));
    auto push = log.named("push").back();
    EXPECT_EQ(push.text, "1");
    EXPECT_EQ(push.first, bytertc::kStreamMixingEventStartSuccess);
    EXPECT_EQ(video->updatePushMixedStreamToCDN("1", param), 0);
    // No task "2" was started, and the attempt must not disturb task "1".
    EXPECT_LT(video->stopPushStreamToCDN("2"), 0);
    EXPECT_EQ(video->stopPushStreamToCDN("1"), 0);
    // Start and stop are the two events expected; the update between them answers only by its
    // return value.
    ASSERT_TRUE(log.waitFor("push", 2));
    EXPECT_EQ(log.named("push").back().first, bytertc::kStreamMixingEventStop);
    // Created by the library and owned by the test, so it is released after its last use in the
    // update.
    param->release();

    bytertc::ForwardStreamInfo target{.room_id = "room-b", .token = "t"};
    ASSERT_EQ(room->startForwardStreamToRooms({.forward_stream_dests = &target, .dest_count = 1}), 0);
    ASSERT_TRUE(log.waitFor("forward"));
    // The event names the room forwarded to, not the one the stream comes from.
    EXPECT_EQ(log.named("forward").back().room, "room-b");
    EXPECT_EQ(log.named("forward").back().first, bytertc::kForwardStreamStateSuccess);
    // Looks from the other side: the relay must have reached room-b itself, not merely been
    // reported.
    EXPECT_EQ(sim::control::arrivals("room-b").back().what, sim::control::Reached::RelayStarted);
    EXPECT_EQ(room->stopForwardStreamToRooms(), 0);
    // An empty configuration has no destination and is refused.
    EXPECT_LT(room->startForwardStreamToRooms({}), 0);
    // A destination needs its token as well as its room.
    bytertc::ForwardStreamInfo untokened{.room_id = "room-b"};
    EXPECT_LT(room->startForwardStreamToRooms({.forward_stream_dests = &untokened, .dest_count = 1}), 0);
}

}  // namespace
}  // namespace volctest
