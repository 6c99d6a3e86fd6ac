// The device managers of engine type 7 over the vendor library and the simulated machine's devices
// (microphones mic-1 and mic-2, speakers speaker-1 and speaker-2, cameras camera-1 and camera-2,
// the first of each the default).
#include "adapters/ttt/ttt_device_managers.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "sim/control.h"
#include "support/log_capture.h"

namespace corvane::test {
namespace {

// "prefix" followed by the number.
std::string numbered(const char* prefix, int number) {
    std::string text(prefix);
    text += std::to_string(number);
    return text;
}

using Text = std::array<char, rtc::kDeviceTextSize>;

// The defaulted comparison lets whole lists be compared in one expectation, covering order, names
// and ids together.
struct Entry {
    std::string name;
    std::string id;
    bool operator==(const Entry&) const = default;
};

// Gives each test an initialised vendor engine over freshly reset simulated devices. The managers
// take the bare engine pointer and are made as locals of a test, so they are gone before TearDown
// releases the engine.
class TTTDeviceManagersTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The simulator's state outlasts a single test, so devices that were plugged in and
        // results that were forced earlier are dropped before the engine is made.
        sim::control::reset();
        m_engine = TTTRtc::IRtcEngine::createInstance();
        ASSERT_NE(m_engine, nullptr);
        TTTRtc::RtcEngineContext context;
        // The engine is given a pointer to this member, which lives until after TearDown has
        // released the engine.
        context.eventHandler = &m_events;
        ASSERT_EQ(m_engine->initialize(&context), 0);
    }
    void TearDown() override {
        m_engine->release(false);
        sim::control::reset();
    }
    template <typename Manager>
    static std::vector<Entry> listed(Manager& manager) {
        std::vector<Entry> entries;
        // The count is taken first and bounds the loop; each entry is then read by its index in
        // the manager's own list.
        const int count = manager.getDeviceCount();
        for (int index = 0; index < count; ++index) {
            // Zeroed buffers make a failed read show up as an empty text instead of stale
            // characters.
            Text name{};
            Text id{};
            EXPECT_TRUE(manager.getDevice(static_cast<unsigned>(index), name.data(), id.data()));
            entries.push_back({name.data(), id.data()});
        }
        return entries;
    }
    // Returns only the argument texts, in call order, so one comparison checks how often a
    // function was called and with what.
    static std::vector<std::string> vendorCalls(const std::string& name) {
        std::vector<std::string> found;
        for (const auto& call : sim::control::calls()) {
            if (call.name == name) found.push_back(call.args);
        }
        return found;
    }
    static void plug(sim::DeviceKind kind, const std::string& id, const std::string& name) {
        sim::control::addDevice(kind, {.id = id, .name = name});
    }

    LogCapture m_log;
    TTTRtc::IRtcEngineEventHandler m_events;  // the managers make no events
    TTTRtc::IRtcEngine* m_engine = nullptr;
};

TEST_F(TTTDeviceManagersTest, ListsTheDefaultOnceAndLeavesOutTheExcludedNamesOfEachDirection) {
    plug(sim::DeviceKind::Microphone, "mix", "Stereo Mix");
    plug(sim::DeviceKind::Microphone, "spdif-in", "Digital Output Loop");
    plug(sim::DeviceKind::Speaker, "spdif-out", "Digital Output");
    CTTTAudInputManager mics(m_engine);
    CTTTPlayoutManager speakers(m_engine);
    // The exclusions depend on the direction: "Stereo Mix" is dropped as a microphone, and
    // "Digital Output" as a speaker, while the microphone "Digital Output Loop" stays. The default
    // device is also part of the vendor's collection but must appear once.
    EXPECT_EQ(listed(mics), (std::vector<Entry>{{"Built-in Microphone", "mic-1"},
                                                {"USB Headset Microphone", "mic-2"},
                                                {"Digital Output Loop", "spdif-in"}}));
    EXPECT_EQ(listed(speakers),
              (std::vector<Entry>{{"Built-in Speakers", "speaker-1"}, {"USB Headset", "speaker-2"}}));
}

TEST_F(TTTDeviceManagersTest, WithoutAReadableDefaultTheListStartsWithTheReadableDevices) {
    // With the two built-in microphones this makes 22 devices, more than the listing looks at.
    for (int index = 0; index < 20; ++index) {
        plug(sim::DeviceKind::Microphone, numbered("extra-", index), numbered("Extra ", index));
    }
    CTTTAudInputManager mics(m_engine);
    sim::control::force("IAudioDeviceCollection::getDevice", -1);  // the default's read, which comes first
    // With the default unread, the list holds just what vendor indices 0 to 15 give: mic-1, mic-2
    // and then extra-0 to extra-13, since 15 - 2 = 13.
    EXPECT_EQ(mics.getDeviceCount(), 16);
    Text name{};
    Text id{};
    ASSERT_TRUE(mics.getDevice(0, name.data(), id.data()));
    EXPECT_STREQ(id.data(), "mic-1");  // read as an ordinary device now
    ASSERT_TRUE(mics.getDevice(15, name.data(), id.data()));
    EXPECT_STREQ(id.data(), "extra-13");  // vendor indices 0 to 15 only
}

TEST_F(TTTDeviceManagersTest, IndicesPastTheListUseTheVendorsOwnNumbering) {
    for (int index = 0; index < 4; ++index) {
        plug(sim::DeviceKind::Microphone, numbered("mix-", index), numbered("Stereo Mix ", index));
    }
    CTTTAudInputManager mics(m_engine);
    // The four "Stereo Mix" devices are left out of the list, though the vendor still numbers
    // them.
    ASSERT_EQ(mics.getDeviceCount(), 2);
    Text name{};
    Text id{};
    // Index 5 lies past the two listed devices, so it is taken as a vendor index: 0 and 1 are the
    // built-in microphones, 2 to 5 are mix-0 to mix-3. Excluded devices can thus still be reached
    // this way.
    ASSERT_TRUE(mics.getDevice(5, name.data(), id.data()));
    EXPECT_STREQ(id.data(), "mix-3");
    ASSERT_TRUE(mics.getDevice(TTTRtc::DEFAULT_DEVICE_INDEX, name.data(), id.data()));
    EXPECT_STREQ(id.data(), "mic-1");
    // The vendor has six devices, so index 9 is past its numbering as well and the read fails.
    EXPECT_FALSE(mics.getDevice(9, name.data(), id.data()));
}

TEST_F(TTTDeviceManagersTest, ANamePicksTheFirstListedDeviceThatContainsIt) {
    CTTTPlayoutManager speakers(m_engine);
    // Part of a name is enough: "Speak" is found in "Built-in Speakers" but not in "USB Headset".
    EXPECT_TRUE(speakers.setCurDeviceName("Speak"));
    EXPECT_EQ(vendorCalls("IAudioDeviceManager::setPlaybackDevice"),
              (std::vector<std::string>{"deviceId=speaker-1"}));
    EXPECT_FALSE(speakers.setCurDeviceName("Nothing"));
    // The count is still 1, so a name without a match must not touch the device chosen before.
    EXPECT_EQ(vendorCalls("IAudioDeviceManager::setPlaybackDevice").size(), 1u);
    const auto lines = LogCapture::linesOf("CTTTPlayoutManager::setCurDeviceName");
    ASSERT_FALSE(lines.empty());
    // The log text joins label, name and result without separators; anyone who searches the logs
    // depends on this exact form.
    EXPECT_EQ(lines.back().message, "CurPlayoutNameNothingresult-1");

    CTTTAudInputManager mics(m_engine);
    EXPECT_TRUE(mics.setCurDevice(1));
    Text name{};
    Text id{};
    ASSERT_TRUE(mics.getCurDeviceInfo(name.data(), id.data()));
    EXPECT_STREQ(id.data(), "mic-2");
    EXPECT_STREQ(name.data(), "USB Headset Microphone");
}

TEST_F(TTTDeviceManagersTest, EveryListingRefreshesOnceAndLogsAsTheRefresh) {
    CTTTPlayoutManager speakers(m_engine);
    // The listing writes into one flat buffer with a fixed slot of kDeviceTextSize per device, so
    // the second id starts at that offset. The caller has to provide room for the whole list.
    std::array<char, 16 * rtc::kDeviceTextSize> names{};
    std::array<char, 16 * rtc::kDeviceTextSize> ids{};
    ASSERT_EQ(speakers.getAllDeviceInfo(names.data(), ids.data()), 2);
    EXPECT_STREQ(ids.data() + rtc::kDeviceTextSize, "speaker-2");
    // One count request means that the collection was walked once for the whole listing, not once
    // per device.
    EXPECT_EQ(vendorCalls("IAudioDeviceCollection::getCount").size(), 1u);

    CTTTAudInputManager mics(m_engine);
    LogCapture::clear();
    Text name{};
    Text id{};
    // Reading and choosing a device each refresh the list first, which accounts for the two
    // refresh lines expected below.
    ASSERT_TRUE(mics.getDevice(1, name.data(), id.data()));
    ASSERT_TRUE(mics.setCurDevice(1));
    // The listing's lines name the refresh, whichever operation asked for it.
    EXPECT_EQ(LogCapture::linesOf("CTTTAudInputManager::updateDeviceInfo").size(), 2u);
    EXPECT_TRUE(LogCapture::linesOf("rtc::ttt_devices::AudioDevices::device").empty());
}

TEST_F(TTTDeviceManagersTest, TheCurrentDeviceIsReadBeforeTheListAndAnUnreadableOneListsNothing) {
    CTTTAudInputManager mics(m_engine);
    CTTTCameraManager cameras(m_engine);
    // Remembers where the record stands once the managers exist, so the entry at this position is
    // the first call made by getCurDeviceInfo itself.
    const std::size_t before = sim::control::calls().size();
    Text name{};
    Text id{};
    ASSERT_TRUE(mics.getCurDeviceInfo(name.data(), id.data()));
    EXPECT_EQ(sim::control::calls().at(before).name, "IAudioDeviceManager::getRecordingDevice");

    sim::control::force("IVideoDeviceManager::getDevice", -1);
    EXPECT_FALSE(cameras.getCurDeviceInfo(name.data(), id.data()));
    // When the current camera cannot be read the operation gives up at once: the collection is
    // never asked for its count.
    EXPECT_TRUE(vendorCalls("IVideoDeviceCollection::getCount").empty());
}

TEST_F(TTTDeviceManagersTest, VolumeZeroMutesTheMicrophoneAndTheNextVolumeUnmutesItOnce) {
    CTTTAudInputManager mics(m_engine);
    // The steps cover each case: 300 is cut to 255; 0 mutes and then sets 0; 40 unmutes first and
    // then sets 40; 60 only sets the volume, because the microphone is no longer muted.
    for (unsigned volume : {300u, 0u, 40u, 60u}) {
        EXPECT_TRUE(mics.setVolume(volume));
    }
    std::vector<std::string> sequence;
    for (const auto& call : sim::control::calls()) {
        // The fragment matches both the volume and the mute calls, so their order relative to each
        // other is kept in one list.
        if (call.name.find("setRecordingDevice") != std::string::npos)
            sequence.push_back(call.name + " " + call.args);
    }
    EXPECT_EQ(sequence, (std::vector<std::string>{"IAudioDeviceManager::setRecordingDeviceVolume value=255",
                                                  "IAudioDeviceManager::setRecordingDeviceMute value=1",
                                                  "IAudioDeviceManager::setRecordingDeviceVolume value=0",
                                                  "IAudioDeviceManager::setRecordingDeviceMute value=0",
                                                  "IAudioDeviceManager::setRecordingDeviceVolume value=40",
                                                  "IAudioDeviceManager::setRecordingDeviceVolume value=60"}));
    EXPECT_EQ(mics.getVolume(), 60);
    sim::control::force("IAudioDeviceManager::getRecordingDeviceVolume", -1);
    // A failed read by the vendor gives -1, whereas a manager that has no vendor manager behind it
    // answers 0.
    EXPECT_EQ(mics.getVolume(), -1);
}

TEST_F(TTTDeviceManagersTest, TheApplicationMuteIsThePlaybackDeviceMute) {
    CTTTPlayoutManager speakers(m_engine);
    EXPECT_EQ(speakers.setApplicationMute(true), 0);
    EXPECT_EQ(speakers.setPlaybackDeviceMute(true), 0);
    // Both operations end in the same vendor call, so muting the application mutes the playback
    // device itself, and a change through one is seen through the other.
    EXPECT_EQ(vendorCalls("IAudioDeviceManager::setPlaybackDeviceMute"),
              (std::vector<std::string>{"value=1", "value=1"}));
    bool muted = false;
    EXPECT_EQ(speakers.isApplicationMute(muted), 0);
    EXPECT_TRUE(muted);
    EXPECT_EQ(speakers.setApplicationVolume(120), 0);
    int volume = 0;
    EXPECT_EQ(speakers.getApplicationVolume(volume), 0);
    EXPECT_EQ(volume, 120);
}

TEST_F(TTTDeviceManagersTest, ACameraIsChosenByIndexOrIdAndDescribed) {
    CTTTCameraManager cameras(m_engine);
    EXPECT_EQ(cameras.getDeviceCount(), 2);
    EXPECT_TRUE(cameras.setCurDevice(1));
    Text name{};
    Text id{};
    ASSERT_TRUE(cameras.getCurDeviceInfo(name.data(), id.data()));
    EXPECT_STREQ(name.data(), "USB Camera");
    // With two cameras the valid indices are 0 and 1, so 2 is refused, as is an id that no camera
    // has.
    EXPECT_FALSE(cameras.setCurDevice(2));
    EXPECT_FALSE(cameras.setCurDeviceID("no-camera"));
    // A missing name buffer makes the call fail, even though the id buffer is valid.
    EXPECT_FALSE(cameras.getCurDeviceInfo(nullptr, id.data()));
}

TEST_F(TTTDeviceManagersTest, WithoutAVendorManagerTheManagersAnswerTheirFailureValues) {
    // Has to hold for every query, since each of the three managers needs its own; a result forced
    // once would be used up by the first.
    sim::control::force("queryInterface", -1, sim::control::Times::Always);
    const std::size_t before = sim::control::calls().size();
    CTTTAudInputManager mics(m_engine);
    CTTTPlayoutManager speakers(m_engine);
    CTTTCameraManager cameras(m_engine);
    Text name{};
    Text id{};
    bool muted = false;
    // Starts at 5 to show that a failed read leaves the caller's variable unchanged.
    int volume = 5;
    EXPECT_EQ(mics.getVolume(), 0);
    EXPECT_FALSE(mics.setVolume(10));
    EXPECT_EQ(mics.getDeviceCount(), 0);
    EXPECT_FALSE(mics.getDevice(0, name.data(), id.data()));
    EXPECT_FALSE(mics.setCurDeviceName("Mic"));
    EXPECT_EQ(mics.setRecordingDeviceMute(true), -1);
    EXPECT_EQ(mics.startRecordingDeviceTest(100), -1);
    EXPECT_EQ(speakers.getDeviceCount(), 0);
    // Buffers for a single device are enough here, because nothing is listed and the result is 0.
    EXPECT_EQ(speakers.getAllDeviceInfo(name.data(), id.data()), 0);
    EXPECT_EQ(speakers.setApplicationVolume(10), -1);
    EXPECT_EQ(speakers.getApplicationVolume(volume), -1);
    EXPECT_EQ(volume, 5);
    EXPECT_EQ(speakers.isApplicationMute(muted), -1);
    EXPECT_EQ(speakers.setPlaybackDeviceMute(true), -1);
    EXPECT_EQ(cameras.getDeviceCount(), 0);
    EXPECT_FALSE(cameras.setCurDeviceID("camera-1"));
    EXPECT_FALSE(cameras.getCurDeviceInfo(name.data(), id.data()));
    const auto calls = sim::control::calls();
    // Starts at the first call made by the constructors, so the check covers the making of the
    // managers as well as every operation above.
    for (std::size_t index = before; index < calls.size(); ++index) {
        EXPECT_EQ(calls[index].name, "queryInterface");  // the vendor was never reached beyond the query
    }
}

}  // namespace
}  // namespace corvane::test
