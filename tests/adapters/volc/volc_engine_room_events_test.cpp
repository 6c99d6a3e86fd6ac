// The main room's events of the type-8 adapter: what the application hears of joins, room errors,
// users, publishing and subscriptions, and the records the collector gets of them. The tests raise
// the vendor's events on their own thread, as the vendor raises them on its.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "adapters/volc/volc_event_recorder.h"
#include "adapters/volc/volc_rtc_engine.h"
#include "diagnostics/telemetry/reporter_fixture.h"

namespace corvane::test {
namespace {

constexpr int kJoinRecord = 320;
constexpr int kStartPublishRecord = 322;
constexpr int kStopPublishRecord = 323;
constexpr int kStartPlayRecord = 324;
constexpr int kStopPlayRecord = 325;
constexpr const char* kRoom = "room-e";
constexpr unsigned kSelf = 1234;

using Events = std::vector<std::string>;

class VolcRoomEvents : public ReporterTest {
  protected:
    void SetUp() override {
        ReporterTest::SetUp();
        m_engine = std::make_unique<rtc::VolcRtcEngine>();
        m_engine->useReporterForTesting(m_reporter.get());
        m_engine->setIdentity("app-e", kRoom, kSelf);
        m_engine->registerEventHandler(&m_events);
        start();
    }

    void TearDown() override {
        m_engine.reset();
        ReporterTest::TearDown();
    }

    // The "pridata" of the records of one kind that reached the collector since the last call.
    std::vector<Json> records(int pri) {
        std::vector<Json> data;
        for (const Json& record : ofPri(collect(), pri)) {
            data.push_back(record["pridata"]);
        }
        return data;
    }

    static std::vector<std::string> linesOf(const std::string& method) {
        std::vector<std::string> lines;
        for (const LogLine& line : LogCapture::linesOf(method)) {
            lines.push_back(line.level + " " + line.message);
        }
        return lines;
    }

    VolcEventRecorder m_events;
    std::unique_ptr<rtc::VolcRtcEngine> m_engine;  // goes before its handler
};

TEST_F(VolcRoomEvents, AJoinIsToldByItsJoinTypeAndNothingIsToldWithoutOne) {
    struct Row {
        const char* extra;
        Events events;
        const char* line;  // the warning or error, when one is written
    };
    const Row rows[] = {
        {R"({"elapsed":120,"join_type":0})", {"onJoinedRoom(1234, room-e)"}, nullptr},
        {R"({"elapsed":120,"join_type":1})", {}, nullptr},
        {R"({"elapsed":120,"join_type":2})", {}, "ERROR join_type is invalid 2"},
        {R"({"join_type":0})", {}, "WARN elapsed is null"},
        {R"({"elapsed":120})", {}, "WARN join_type is null"},
        {"not json", {}, "WARN elapsed is null"},
        {R"({"elapsed":1e300,"join_type":0})", {}, "WARN elapsed is null"},  // beyond an int
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.extra);
        m_events.clear();
        LogCapture::clear();
        m_engine->onRoomStateChanged(kRoom, "1234", 0, row.extra);
        EXPECT_EQ(m_events.events(), row.events);
        if (row.line != nullptr) {
            const std::vector<std::string> lines = linesOf("rtc::VolcRtcEngine::onRoomStateChanged");
            EXPECT_NE(std::find(lines.begin(), lines.end(), row.line), lines.end());
        }
    }
    const std::vector<Json> joins = records(kJoinRecord);
    ASSERT_EQ(joins.size(), 2u);  // the first join and the rejoin
    EXPECT_EQ(joins[0]["msg"], "JoinChannel_Success");
    EXPECT_EQ(joins[0]["delay"], 120);
    EXPECT_EQ(joins[1]["joinType"], 1);
}

TEST_F(VolcRoomEvents, RoomErrorsReachTheApplicationAndRefusedJoinsAreRecorded) {
    struct Row {
        int state;
        Events events;
    };
    const Row rows[] = {
        {-1011, {"onEngineChangeNotify()", "onError(1060, user kick out)"}},
        {-1000, {"onError(7, invalid token)"}},
        {-1010, {"onError(7, invalid token)"}},
        {-1009, {"onError(8, token expired)"}},
        {-1001, {}},
        {-1017, {}},
        {-2001, {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.state);
        m_events.clear();
        m_engine->onRoomStateChanged(kRoom, "1234", row.state, "{}");
        EXPECT_EQ(m_events.events(), row.events);
    }
    std::vector<std::string> refused;
    for (const Json& join : records(kJoinRecord)) {
        EXPECT_EQ(join["code"], 1);
        EXPECT_EQ(join["roomStr"], kRoom);
        refused.push_back(join["msg"]);
    }
    EXPECT_EQ(refused, (std::vector<std::string>{"ErrorChannel_-1001", "ErrorChannel_-1017"}));
}

TEST_F(VolcRoomEvents, PublishStatesBecomeNoticesWhateverTheReason) {
    m_engine->onVideoPublishStateChanged(kRoom, "1234", 0, 7);
    m_engine->onVideoPublishStateChanged(kRoom, "1234", 4, 0);
    m_engine->onAudioPublishStateChanged(kRoom, "1234", 0, 0);
    EXPECT_EQ(m_events.events(), (Events{"onVideoPublishStateChange(room-e, 1, 3, 0)",
                                         "onVideoPublishStateChange(room-e, 3, 1, 0)",
                                         "onAudioPublishStateChange(room-e, 1, 3, 0)"}));
    const std::vector<Json> all = collect();
    const std::vector<Json> started = ofPri(all, kStartPublishRecord);
    ASSERT_EQ(started.size(), 2u);
    EXPECT_EQ(started[0]["pridata"]["msg"], "StartPublish_Success");
    EXPECT_EQ(started[0]["pridata"]["type"], 2);
    EXPECT_EQ(started[1]["pridata"]["type"], 1);
    const std::vector<Json> stopped = ofPri(all, kStopPublishRecord);
    ASSERT_EQ(stopped.size(), 1u);
    EXPECT_EQ(stopped[0]["pridata"]["msg"], "StopPublish_Success");
}

TEST_F(VolcRoomEvents, SubscribeStatesBecomeNoticesOnlyForTheirReasons) {
    struct Row {
        int state;
        int reason;
        Events events;
    };
    const Row rows[] = {
        {0, 0, {"onVideoSubscribeStateChange(room-e, 7, 2, 3, 0)"}},
        {0, 2, {"onVideoSubscribeStateChange(room-e, 7, 2, 3, 0)"}},
        {0, 1, {}},
        {1, 1, {"onVideoSubscribeStateChange(room-e, 7, 3, 1, 0)"}},
        {2, 3, {"onVideoSubscribeStateChange(room-e, 7, 3, 1, 0)"}},
        {1, 0, {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::to_string(row.state) + "/" + std::to_string(row.reason));
        m_events.clear();
        m_engine->onVideoSubscribeStateChanged(kRoom, "7", row.state, row.reason);
        EXPECT_EQ(m_events.events(), row.events);
    }
    m_events.clear();
    m_engine->onAudioSubscribeStateChanged(kRoom, "7", 0, 0);
    EXPECT_EQ(m_events.events(), (Events{"onAudioSubscribeStateChange(room-e, 7, 2, 3, 0)"}));

    const std::vector<Json> all = collect();
    const std::vector<Json> plays = ofPri(all, kStartPlayRecord);
    ASSERT_EQ(plays.size(), 3u);
    EXPECT_EQ(plays[0]["pridata"]["msg"], "StartPlay_Success");
    EXPECT_EQ(plays[0]["pridata"]["type"], 2);
    EXPECT_EQ(plays[2]["pridata"]["type"], 1);
    EXPECT_EQ(ofPri(all, kStopPlayRecord).size(), 2u);
}

TEST_F(VolcRoomEvents, ASubscribeNoticeWithoutARoomRecordsTheMainRoomAndTellsNone) {
    m_engine->NotifyVideoSubscribeStateChange(nullptr, 7, 2, 3, 40);
    EXPECT_EQ(m_events.events(), (Events{"onVideoSubscribeStateChange(null, 7, 2, 3, 40)"}));
    const std::vector<Json> plays = records(kStartPlayRecord);
    ASSERT_EQ(plays.size(), 1u);
    EXPECT_EQ(plays[0]["roomStr"], kRoom);
}

TEST_F(VolcRoomEvents, UsersComeGoAndPublish) {
    m_engine->onUserJoined({.uid = "7", .extra_info = ""}, 30);
    m_engine->onUserPublishStreamVideo(kRoom, "7", true);
    m_engine->onUserPublishStreamVideo(kRoom, "7", false);
    m_engine->onUserPublishStreamAudio(kRoom, "7", true);
    m_engine->onUserLeave("7", 3);
    m_engine->onUserLeave(nullptr, 0);
    m_engine->onLeaveRoom({});
    EXPECT_EQ(m_events.events(),
              (Events{"onUserJoined(7)", "onUserMuteVideo(7, false)", "onUserMuteVideo(7, true)",
                      "onUserMuteAudio(7, false)", "onUserOffline(7)", "onUserOffline(0)", "onLeaveRoom()"}));
}

TEST_F(VolcRoomEvents, AStreamWithoutAUserChangesNothing) {
    m_engine->onStreamAdd({.user_id = nullptr, .has_video = true});
    EXPECT_EQ(linesOf("rtc::VolcRtcEngine::onStreamAdd"),
              (std::vector<std::string>{"ERROR onStreamAdd uid null"}));
}

}  // namespace
}  // namespace corvane::test
