// The device managers list the simulated machine's microphones, speakers and cameras, follow
// hot-plugging and select by id; the further managers list the same devices.
#include <gtest/gtest.h>

#include <cstring>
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

// A device whose name and id fill the engine's buffers, listed first and so the default, before a
// twin whose id is the first kDeviceTextSize - 1 bytes of the long one's (what a cut copy of the long
// id reads) and one more device.
constexpr std::size_t kLongText = rtc::kDeviceTextSize + 88;
const std::string kLongId(kLongText, 'd');
const std::string kLongName(kLongText, 'n');
const std::string kTwinId(rtc::kDeviceTextSize - 1, 'd');
constexpr const char* kOtherId = "other";

void listLongTwinAndOther(sim::DeviceKind kind, const ListedKind& listed) {
    sim::control::removeDevice(kind, listed.firstId);
    sim::control::removeDevice(kind, listed.secondId);
    sim::control::addDevice(kind, {.id = kLongId, .name = kLongName});
    sim::control::addDevice(kind, {.id = kTwinId, .name = "Twin"});
    sim::control::addDevice(kind, {.id = kOtherId, .name = "Other"});
}

// A buffer as the application passes it, with no zero byte before the library writes one.
struct Filled {
    Filled() { std::memset(text, 'x', sizeof text); }
    // The text, when it ends inside the buffer.
    std::string ended() const {
        const std::size_t length = strnlen(text, sizeof text);
        return length < sizeof text ? std::string(text, length) : "(no end)";
    }
    char text[rtc::kDeviceTextSize];
};

std::string currentId(auto& manager) {
    Filled id;
    return manager.getCurDeviceID(id.text) ? id.ended() : "(none)";
}

// The listed index of the device named `name`, as the manager hands the name out; the count when
// none is. Some engines list the current device first, so indices follow the selection.
template <typename Manager>
unsigned indexNamed(Manager& manager, const std::string& name) {
    const auto count = static_cast<unsigned>(manager.getDeviceCount());
    for (unsigned index = 0; index < count; ++index) {
        Filled listedName;
        Filled listedId;
        if (manager.getDevice(index, listedName.text, listedId.text) && listedName.ended() == name) {
            return index;
        }
    }
    return count;
}

// The vendor calls that `operation` makes with the long id, or a part of it long enough to read as
// the twin's, in their arguments: an engine given such an id could select another device, or read
// past the library's buffer.
template <typename Operation>
std::vector<std::string> callsNamingTheLongId(Operation operation) {
    const std::size_t before = sim::control::calls().size();
    operation();
    const std::vector<sim::control::Call> calls = sim::control::calls();
    std::vector<std::string> naming;
    for (std::size_t i = before; i < calls.size(); ++i) {
        if (calls[i].args.find(kTwinId) != std::string::npos) {
            naming.push_back(calls[i].name);
        }
    }
    return naming;
}

// The long device is handed out cut and ended, is described as no device, and is never selected:
// the twin that its cut id names stays unselected, and the engine is never handed its id.
template <typename Manager>
void expectTheLongDeviceCutAndNeverSelected(Manager* manager) {
    ASSERT_NE(manager, nullptr);
    ASSERT_EQ(manager->getDeviceCount(), 3);
    const std::string cutName = kLongName.substr(0, rtc::kDeviceTextSize - 1);
    Filled name;
    Filled id;
    ASSERT_TRUE(manager->getDevice(0, name.text, id.text));
    EXPECT_EQ(name.ended(), cutName) << "the long device is the default, listed first";
    EXPECT_EQ(id.ended(), kTwinId);
    EXPECT_EQ(currentId(*manager), kTwinId);
    Filled currentName;
    Filled currentIdText;
    EXPECT_FALSE(manager->getCurDeviceInfo(currentName.text, currentIdText.text));

    ASSERT_TRUE(manager->setCurDevice(indexNamed(*manager, "Other")));
    ASSERT_EQ(currentId(*manager), kOtherId);
    const unsigned longIndex = indexNamed(*manager, cutName);
    ASSERT_LT(longIndex, 3u);
    EXPECT_EQ(callsNamingTheLongId([&] { EXPECT_FALSE(manager->setCurDevice(longIndex)); }),
              std::vector<std::string>{});
    EXPECT_EQ(currentId(*manager), kOtherId);
}

template <typename Manager>
void expectNoSelectionByTheLongName(Manager* manager) {
    EXPECT_EQ(callsNamingTheLongId([&] { EXPECT_FALSE(manager->setCurDeviceName("nnnn")); }),
              std::vector<std::string>{});
    EXPECT_EQ(currentId(*manager), kOtherId);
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

TEST_P(DevicesTest, ADeviceWhoseTextsFillTheEnginesBuffersIsHandedOutCutAndNeverSelected) {
    listLongTwinAndOther(sim::DeviceKind::Microphone, kMicrophones);
    listLongTwinAndOther(sim::DeviceKind::Speaker, kSpeakers);
    listLongTwinAndOther(sim::DeviceKind::Camera, kCameras);
    joinMainRoom();
    {
        SCOPED_TRACE("microphones");
        rtc::IMicManager* microphones = engine->getMicManager();
        expectTheLongDeviceCutAndNeverSelected(microphones);
        expectNoSelectionByTheLongName(microphones);
    }
    {
        SCOPED_TRACE("speakers");
        rtc::IPlayoutManager* speakers = engine->getPlayoutManager();
        expectTheLongDeviceCutAndNeverSelected(speakers);
        expectNoSelectionByTheLongName(speakers);
        std::vector<char> names(rtc::kMaxDeviceInfoCount * rtc::kDeviceTextSize, 'x');
        std::vector<char> ids(rtc::kMaxDeviceInfoCount * rtc::kDeviceTextSize, 'x');
        ASSERT_EQ(speakers->getAllDeviceInfo(names.data(), ids.data()), 3);
        for (std::size_t slot = 0; slot < 3; ++slot) {
            EXPECT_LT(strnlen(&names[slot * rtc::kDeviceTextSize], rtc::kDeviceTextSize),
                      rtc::kDeviceTextSize);
            EXPECT_LT(strnlen(&ids[slot * rtc::kDeviceTextSize], rtc::kDeviceTextSize), rtc::kDeviceTextSize);
        }
    }
    {
        SCOPED_TRACE("cameras");
        rtc::IVideoDeviceManager* cameras = engine->getVideoDeviceManager();
        expectTheLongDeviceCutAndNeverSelected(cameras != nullptr ? cameras
                                                                  : engine->getNewVideoDeviceManager());
    }
}

CORVANE_CONTRACT_SUITE(DevicesTest);

}  // namespace
}  // namespace corvane::contract
