// The engine base's common handlers as the telemetry collector sees them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "diagnostics/telemetry/reporter_fixture.h"
#include "support/test_adapter.h"
#include "support/tokens.h"

namespace corvane::test {
namespace {

constexpr int kJoinRecord = 320;
constexpr int kStopPlayRecord = 325;
constexpr int kStateEvent = 372;
constexpr int kDurationEvent = 373;

class EngineRecords : public ReporterTest {
  protected:
    void SetUp() override {
        ReporterTest::SetUp();
        engine.useReporterForTesting(m_reporter.get());
        ASSERT_TRUE(
            engine.handleToken(makeToken({{"type", 8}, {"roomStr", "room-1"}, {"user", 42}}).c_str()));
        start();
    }
    void TearDown() override {
        engine.useReporterForTesting(nullptr);
        ReporterTest::TearDown();
    }

    std::vector<Json> pridataOf(int pri) {
        std::vector<Json> out;
        for (const Json& record : ofPri(collect(), pri)) {
            out.push_back(record.at("pridata"));
        }
        return out;
    }

    TestAdapter engine{8};
};

TEST_F(EngineRecords, FirstJoinReportsTheInitialisationTimeOnce) {
    engine.setInitCost(350);
    engine.onJoinChannelSuccess("room-1", 42, 120);
    engine.onJoinChannelSuccess("room-1", 42, 80);
    engine.onRejoinChannelSuccess("room-1", 42, 60);
    const std::vector<Json> records = collect();

    const std::vector<Json> joins = ofPri(records, kJoinRecord);
    ASSERT_EQ(joins.size(), 3U);
    EXPECT_EQ(joins[0].at("pridata").at("delay"), 120);
    EXPECT_EQ(joins[0].at("pridata").at("joinType"), 0);
    EXPECT_EQ(joins[2].at("pridata").at("joinType"), 1);
    const std::vector<Json> durations = ofPri(records, kDurationEvent);
    ASSERT_EQ(durations.size(), 1U);
    EXPECT_EQ(durations[0].at("pridata").at("type"), "5");
    EXPECT_EQ(durations[0].at("pridata").at("privdata").at("duration"), 350);
}

struct EventCase {
    const char* name;
    std::function<void(TestAdapter&)> raise;
    int pri;
    std::string type;
    std::string subtype;
};

TEST_F(EngineRecords, EventsMapToTheirFamilyAndSubtype) {
    const std::vector<EventCase> cases = {
        {"connection interrupted", [](TestAdapter& e) { e.reportConnectionState(4, 2); }, kDurationEvent, "1",
         "1"},
        {"connection failed", [](TestAdapter& e) { e.reportConnectionState(1, 17); }, kDurationEvent, "1",
         "4"},
        {"remote audio mute", [](TestAdapter& e) { e.reportMuteOperation("room-1", 10, 12345); },
         kDurationEvent, "3", "10"},
        {"camera unplugged", [](TestAdapter& e) { e.onVideoDeviceStateChanged("cam", 3, 8); }, kStateEvent,
         "4", "1"},
        {"first remote audio", [](TestAdapter& e) { e.onFirstRemoteAudioFrame("room-1", 7, 0); },
         kDurationEvent, "2", "2"},
    };
    for (const EventCase& c : cases) {
        SCOPED_TRACE(c.name);
        c.raise(engine);
        const std::vector<Json> found = pridataOf(c.pri);
        ASSERT_EQ(found.size(), 1U);
        EXPECT_EQ(found[0].at("type"), c.type);
        EXPECT_EQ(found[0].at("subtype"), c.subtype);
    }
    // A device type without a family calls the application but records nothing.
    engine.onVideoDeviceStateChanged("cam", 2, 1);
    EXPECT_TRUE(pridataOf(kStateEvent).empty());
}

TEST_F(EngineRecords, StopPlayReportsEveryKnownRemoteUserInOrder) {
    engine.setRemoteStream(7, rtc::RemoteStream::Audio, true);
    engine.setRemoteStream(7, rtc::RemoteStream::Video, true);
    engine.setRemoteStream(3, rtc::RemoteStream::Video, true);
    engine.reportStopPlay();
    const std::vector<Json> stops = pridataOf(kStopPlayRecord);
    ASSERT_EQ(stops.size(), 2U);
    EXPECT_EQ(stops[0].at("senderId"), 3);
    EXPECT_EQ(stops[0].at("type"), 2);
    EXPECT_EQ(stops[1].at("senderId"), 7);
    EXPECT_EQ(stops[1].at("type"), 3);
    EXPECT_EQ(stops[1].at("msg"), "StopPlay_Success");
    EXPECT_EQ(engine.remoteStreams().size(), 2U);
}

}  // namespace
}  // namespace corvane::test
