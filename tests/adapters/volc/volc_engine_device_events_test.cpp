// Device and local media events of the type-8 adapter: which of them the application hears, with
// which codes and texts, and the state records that go with them.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "adapters/volc/volc_event_recorder.h"
#include "adapters/volc/volc_fixture.h"
#include "adapters/volc/volc_rtc_engine.h"
#include "diagnostics/telemetry/reporter_fixture.h"

namespace corvane::test {
namespace {

using Texts = std::vector<std::string>;

constexpr int kStateRecord = 372;
constexpr int kPlayout = 0;
constexpr int kCapture = 1;
constexpr const char* kBaseDeviceStateType = "4";

// An adapter without initialisation, so without device managers: no device count and no name.
class VolcDeviceEvents : public ReporterTest {
  protected:
    void SetUp() override {
        ReporterTest::SetUp();
        m_engine = std::make_unique<rtc::VolcRtcEngine>();
        m_engine->useReporterForTesting(m_reporter.get());
        m_engine->setIdentity("app-d", "room-d", 1234);
        m_engine->registerEventHandler(&m_events);
        start();
    }
    void TearDown() override {
        m_engine.reset();
        ReporterTest::TearDown();
    }
    Texts told() {
        Texts events = m_events.events();
        m_events.clear();
        return events;
    }
    // The state records of the adapter's own since the last call, as "type/subtype {details}"; the
    // device states that the base records are left out.
    Texts stateRecords() {
        const auto bare = [](const Json& value) {
            std::string text = value.dump();
            std::erase(text, '"');
            return text;
        };
        Texts found;
        for (const Json& record : ofPri(collect(), kStateRecord)) {
            const Json& data = record["pridata"];
            if (bare(data["type"]) != kBaseDeviceStateType) {
                found.push_back(bare(data["type"]) + "/" + bare(data["subtype"]) + " " +
                                bare(data["privdata"]));
            }
        }
        return found;
    }

    VolcEventRecorder m_events;
    std::unique_ptr<rtc::VolcRtcEngine> m_engine;
};

TEST_F(VolcDeviceEvents, AudioDeviceErrorsAreToldByKindOnceUntilTheyChange) {
    m_engine->onAudioDeviceStateChanged("mic-1", kCapture, 1, 0);  // the first start after construction
    EXPECT_EQ(told(), (Texts{"onDeviceError(2, , 0, mic-1)", "onAudioDeviceStateChanged(mic-1, 1, 1)"}));
    m_engine->onAudioDeviceStateChanged("mic-1", kCapture, 1, 0);
    EXPECT_EQ(told(), (Texts{"onAudioDeviceStateChanged(mic-1, 1, 1)"}));
    m_engine->onAudioDeviceStateChanged("mic-1", kCapture, 2, 2);
    m_engine->onAudioDeviceStateChanged("mic-1", kCapture, 3, 2);
    EXPECT_EQ(told(), (Texts{"onError(4, Capture Device Busy)", "onDeviceError(2, , 3, mic-1)"}));
    m_engine->onAudioDeviceStateChanged("mic-1", kCapture, 2, 3);
    m_engine->onAudioDeviceStateChanged("mic-1", kCapture, 2, 1);
    EXPECT_EQ(told(), (Texts{"onError(10, Capture Device NoPermission)", "onDeviceError(2, , 2, mic-1)"}));
    m_engine->onAudioDeviceStateChanged("spk-1", kPlayout, 3, 4);
    EXPECT_EQ(told(), (Texts{"onError(27, Playout Device Not Found)", "onDeviceError(3, , 7, spk-1)"}));
    EXPECT_EQ(stateRecords(), (Texts{"3/5 {reason:errorCode: 4}"}));
}

TEST_F(VolcDeviceEvents, ARemovalThatLeavesNoDeviceIsAnErrorWithoutADeviceError) {
    m_engine->onAudioDeviceStateChanged("mic-2", kCapture, 11, 0);
    EXPECT_EQ(told(),
              (Texts{"onError(26, Capture Device Not Found)", "onAudioDeviceStateChanged(mic-2, 1, 8)"}));
    // Adding and removing neither test nor change the last error.
    m_engine->onAudioDeviceStateChanged("mic-2", kCapture, 10, 0);
    m_engine->onAudioDeviceStateChanged("mic-2", kCapture, 1, 0);
    EXPECT_EQ(told(), (Texts{"onAudioDeviceStateChanged(mic-2, 1, 0)", "onDeviceError(2, , 0, mic-2)",
                             "onAudioDeviceStateChanged(mic-2, 1, 1)"}));
    m_engine->onAudioDeviceStateChanged("odd", 5, 10, 0);
    EXPECT_EQ(told(), (Texts{"onAudioDeviceStateChanged(odd, -1, 0)"}));
}

TEST_F(VolcDeviceEvents, VideoDevicesReportTheirStatesButNotTheirStarts) {
    m_engine->onVideoDeviceStateChanged("cam-1", 1, 1, 0);
    m_engine->onVideoDeviceStateChanged("cam-1", 1, 2, 5);
    m_engine->onVideoDeviceStateChanged("cam-1", 0, 10, 0);
    m_engine->onVideoDeviceStateChanged("cam-1", 4, 11, 0);
    EXPECT_EQ(told(),
              (Texts{"onVideoDeviceStateChanged(cam-1, 2, 4)", "onVideoDeviceStateChanged(cam-1, 2, 0)",
                     "onVideoDeviceStateChanged(cam-1, -1, 8)"}));
    m_engine->onMediaDeviceWarning("spk-9", kPlayout, 28);
    m_engine->onMediaDeviceWarning("spk-9", kPlayout, 3);
    EXPECT_EQ(told(), (Texts{"onError(28, The device:spk-9is a silent device)"}));
}

TEST_F(VolcDeviceEvents, DeviceVolumeChangesAreRecordedByKindAndTold) {
    m_engine->onAudioDeviceVolumeChanged(kCapture, 80, true);
    m_engine->onAudioDeviceVolumeChanged(kPlayout, 60, false);
    m_engine->onAudioDeviceVolumeChanged(2, 50, false);
    EXPECT_EQ(told(),
              (Texts{"onAudioDeviceVolumeChanged(1, 80, true)", "onAudioDeviceVolumeChanged(0, 60, false)"}));
    EXPECT_EQ(stateRecords(), (Texts{"2/4 {}", "3/2 {}"}));
}

TEST_F(VolcDeviceEvents, LocalAudioFailuresAreToldWithTheirTextsAndRecorded) {
    struct Row {
        int state;
        int error;
        Texts events;
    };
    const Row rows[] = {
        {1, 0, {"onLocalAudioStateChanged(1, 0)"}},
        {3, 5, {"onLocalAudioStateChanged(3, 5)"}},
        {3, 2, {"onLocalAudioStateChanged(3, 2)", "onError(24, No Audio Device Permission)"}},
        {3, 7, {"onLocalAudioStateChanged(3, 0)", "onError(24, )"}},
        {4, 1, {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::to_string(row.state) + "/" + std::to_string(row.error));
        m_engine->onLocalAudioStateChanged(row.state, row.error);
        EXPECT_EQ(told(), row.events);
    }
    EXPECT_EQ(stateRecords(), (Texts{"2/1 {}", "2/3 {reason:no_permission}", "2/3 {reason:unknown}"}));
}

TEST_F(VolcDeviceEvents, LocalVideoStatesOfTheMainStreamAreToldWithMappedErrors) {
    m_engine->onLocalVideoStateChanged(bytertc::kStreamIndexScreen, 3, 1);
    m_engine->onLocalVideoStateChanged(bytertc::kStreamIndexMain, 3, 4);
    m_engine->onLocalVideoStateChanged(bytertc::kStreamIndexMain, 3, 3);
    m_engine->onLocalVideoStateChanged(bytertc::kStreamIndexMain, 0, 9);
    EXPECT_EQ(told(), (Texts{"onLocalVideoStateChanged(3, 6)", "onLocalVideoStateChanged(3, 3)",
                             "onLocalVideoStateChanged(0, 0)"}));
    EXPECT_EQ(stateRecords(), (Texts{"1/3 {reason:unknown}", "1/3 {reason:busy}", "1/2 {}"}));
}

TEST_F(VolcDeviceEvents, FirstLocalFramesOfTheMainStreamAreTold) {
    m_engine->onFirstLocalAudioFrame(bytertc::kStreamIndexMain);
    m_engine->onFirstLocalVideoFrameCaptured(bytertc::kStreamIndexMain, {.width = 640, .height = 360});
    m_engine->onFirstLocalVideoFrameCaptured(bytertc::kStreamIndexScreen, {.width = 1280, .height = 720});
    EXPECT_EQ(told(), (Texts{"onFirstLocalAudioFrame()", "onFirstLocalVideoFrame(640, 360)"}));
}

// With the vendor's devices behind the adapter's managers: their count and names.
class VolcManagedDeviceEvents : public VolcTest {};

TEST_F(VolcManagedDeviceEvents, DeviceErrorsNameTheDeviceAndARemovalThatLeavesOneIsNoError) {
    char name[512] = {};
    char id[512] = {};
    rtc::IMicManager* mics = m_engine->getMicManager();
    ASSERT_NE(mics, nullptr);
    ASSERT_TRUE(mics->getDevice(0, name, id));
    VolcEventRecorder events;
    m_engine->registerEventHandler(&events);
    m_engine->onAudioDeviceStateChanged(id, kCapture, 1, 0);
    m_engine->onAudioDeviceStateChanged("gone-mic", kCapture, 11, 0);
    m_engine->registerEventHandler(&m_events);
    EXPECT_EQ(events.only({"onError", "onDeviceError", "onAudioDeviceStateChanged"}),
              (Texts{"onDeviceError(2, " + std::string(name) + ", 0, " + id + ")",
                     "onAudioDeviceStateChanged(" + std::string(id) + ", 1, 1)",
                     "onAudioDeviceStateChanged(gone-mic, 1, 8)"}));
}

}  // namespace
}  // namespace corvane::test
