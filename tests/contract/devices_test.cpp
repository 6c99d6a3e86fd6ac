// The device managers list the simulated machine's microphones, speakers and cameras, follow
// hot-plugging and select by id; the further managers list the same devices.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "contract/contract_fixture.h"
#include "sim/control.h"

namespace corvane::contract {
namespace {

struct DeviceText {
    char name[rtc::kDeviceTextSize] = {};
    char id[rtc::kDeviceTextSize] = {};
};

struct ListedKind {
    sim::DeviceKind kind;
    const char* firstId;
    const char* firstName;
    const char* secondId;
};

constexpr ListedKind kMicrophones = {sim::DeviceKind::Microphone, "mic-1", "Built-in Microphone", "mic-2"};
constexpr ListedKind kSpeakers = {sim::DeviceKind::Speaker, "speaker-1", "Built-in Speakers", "speaker-2"};
constexpr ListedKind kCameras = {sim::DeviceKind::Camera, "camera-1", "Integrated Camera", "camera-2"};

// What every manager offers alike: the list, the current device and selection by id.
template <typename Manager>
void expectListsAndSelects(Manager* manager, const ListedKind& listed) {
    ASSERT_NE(manager, nullptr);
    ASSERT_EQ(manager->getDeviceCount(), 2);
    DeviceText first;
    ASSERT_TRUE(manager->getDevice(0, first.name, first.id));
    EXPECT_STREQ(first.id, listed.firstId);
    EXPECT_STREQ(first.name, listed.firstName);
    char current[rtc::kDeviceTextSize] = {};
    ASSERT_TRUE(manager->getCurDeviceID(current));
    EXPECT_STREQ(current, listed.firstId) << "the first device is the default";
    DeviceText beyond;
    EXPECT_FALSE(manager->getDevice(2, beyond.name, beyond.id));

    EXPECT_TRUE(manager->setCurDeviceID(listed.secondId));
    char selected[rtc::kDeviceTextSize] = {};
    ASSERT_TRUE(manager->getCurDeviceID(selected));
    EXPECT_STREQ(selected, listed.secondId);
}

// A device plugged in shows in a manager made after it, as the last one.
template <typename Manager>
void expectListsThePluggedDevice(Manager* manager, const std::string& plugged) {
    ASSERT_NE(manager, nullptr);
    ASSERT_EQ(manager->getDeviceCount(), 3);
    DeviceText third;
    ASSERT_TRUE(manager->getDevice(2, third.name, third.id));
    EXPECT_EQ(third.id, plugged);
    EXPECT_EQ(third.name, "Plugged " + plugged);
}

// Plugs a device in and waits until the engines have told of it: an engine may update the list of
// its one manager on that event instead of enumerating anew for a further manager.
std::string plugIn(sim::DeviceKind kind) {
    const std::string id = std::string(sim::deviceKindName(kind)) + "-plugged";
    sim::control::addDevice(kind, {.id = id, .name = "Plugged " + id});
    for (const sim::control::EngineInfo& info : sim::control::engines()) {
        sim::control::settle(info.id);
    }
    return id;
}

using DevicesTest = ContractTest;

TEST_P(DevicesTest, ThereAreNoManagersBeforeInitialisation) {
    EXPECT_EQ(engine->getMicManager(), nullptr);
    EXPECT_EQ(engine->getPlayoutManager(), nullptr);
    EXPECT_EQ(engine->getVideoDeviceManager(), nullptr);
}

TEST_P(DevicesTest, TheMicrophoneManagerListsAndSelectsTheMicrophones) {
    joinMainRoom();
    expectListsAndSelects(engine->getMicManager(), kMicrophones);
}

TEST_P(DevicesTest, ThePlayoutManagerListsAndSelectsTheSpeakers) {
    joinMainRoom();
    expectListsAndSelects(engine->getPlayoutManager(), kSpeakers);
}

// An engine may make its camera manager only when asked for a further one.
TEST_P(DevicesTest, TheCameraManagerListsAndSelectsTheCameras) {
    joinMainRoom();
    rtc::IVideoDeviceManager* cameras = engine->getVideoDeviceManager();
    expectListsAndSelects(cameras != nullptr ? cameras : engine->getNewVideoDeviceManager(), kCameras);
}

TEST_P(DevicesTest, FurtherManagersListTheDevicesPluggedInSince) {
    joinMainRoom();
    // Each device is plugged in before the manager is asked for.
    const std::string microphone = plugIn(sim::DeviceKind::Microphone);
    expectListsThePluggedDevice(engine->getNewMicManager(), microphone);
    const std::string speaker = plugIn(sim::DeviceKind::Speaker);
    expectListsThePluggedDevice(engine->getNewPlayoutManager(), speaker);
    const std::string camera = plugIn(sim::DeviceKind::Camera);
    expectListsThePluggedDevice(engine->getNewVideoDeviceManager(), camera);
}

TEST_P(DevicesTest, APlayoutManagerReportsAllDevicesAtOnce) {
    joinMainRoom();
    rtc::IPlayoutManager* playout = engine->getPlayoutManager();
    ASSERT_NE(playout, nullptr);
    std::vector<char> names(rtc::kMaxDeviceInfoCount * rtc::kDeviceTextSize);
    std::vector<char> ids(rtc::kMaxDeviceInfoCount * rtc::kDeviceTextSize);
    ASSERT_EQ(playout->getAllDeviceInfo(names.data(), ids.data()), 2);
    EXPECT_STREQ(ids.data(), kSpeakers.firstId);
    EXPECT_STREQ(ids.data() + rtc::kDeviceTextSize, kSpeakers.secondId);
}

CORVANE_CONTRACT_SUITE(DevicesTest);

}  // namespace
}  // namespace corvane::contract
