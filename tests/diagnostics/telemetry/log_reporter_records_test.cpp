#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "diagnostics/telemetry/reporter_fixture.h"

namespace {

using corvane::test::keysOf;
using namespace rtc::logReport;

class RecordsTest : public corvane::test::ReporterTest {
  protected:
    void SetUp() override {
        ReporterTest::SetUp();
        start();
    }

    // The one record that the calls made.
    Json only(const std::function<void()>& calls) {
        calls();
        const auto records = collect();
        EXPECT_EQ(records.size(), 1U);
        return records.empty() ? Json() : records[0];
    }
};

TEST_F(RecordsTest, RoomAndStreamRecordsCarryTheirOwnKeys) {
    const struct {
        const char* name;
        std::function<void(LogReporter&)> call;
        int pri;
        std::vector<std::string> extraKeys;  // besides engine, plan, roomStr, uid, ver, code, msg
        const char* logLine;
    } cases[] = {
        {"joinRoom",
         [](LogReporter& r) {
             r.joinRoom({.code = 0,
                         .msg = "JoinChannel_Success",
                         .roomStr = "room",
                         .delay = 5'000'000'000ULL,
                         .sessionId = "s",
                         .streamId = "t",
                         .joinType = 1});
         },
         320,
         {"delay", "joinType", "sessionId", "streamId"},
         "INFO code: 0, info: JoinChannel_Success"},
        {"leaveRoom",
         [](LogReporter& r) {
             r.leaveRoom({.code = 0,
                          .msg = "Leaveroom_Success",
                          .roomStr = "room",
                          .senderRoomId = "",
                          .delay = -1,
                          .sessionId = "s",
                          .streamId = "t"});
         },
         321,
         {"delay", "sessionId", "streamId"},
         "INFO 0Leaveroom_Success"},
        {"startPublish",
         [](LogReporter& r) {
             r.startPublish({.code = 0,
                             .msg = "m",
                             .type = 2,
                             .roomStr = "room",
                             .audioDelay = 0,
                             .videoDelay = 9,
                             .sessionId = "s",
                             .streamId = "t"});
         },
         322,
         {"audioDelay", "sessionId", "streamId", "type", "videoDelay"},
         "INFO 0m"},
        {"stopPublish",
         [](LogReporter& r) {
             r.stopPublish({.code = 0,
                            .msg = "m",
                            .type = 2,
                            .roomStr = "room",
                            .audioDelay = 1,
                            .videoDelay = 9,
                            .sessionId = "s",
                            .streamId = "t"});
         },
         323,
         {"sessionId", "streamId", "type"},
         "INFO 0m"},
        {"startPlay",
         [](LogReporter& r) {
             r.startPlay({.code = 0,
                          .msg = "m",
                          .type = 1,
                          .senderId = 4294967296ULL,
                          .roomStr = "room",
                          .audioDelay = 3,
                          .videoDelay = 0});
         },
         324,
         {"audioDelay", "senderId", "type", "videoDelay"},
         "INFO 0m"},
        {"stopPlay",
         [](LogReporter& r) {
             r.stopPlay({.code = 0, .msg = "StopPlay_Success", .type = 3, .senderId = 8, .roomStr = "room"});
         },
         325,
         {"senderId", "type"},
         "INFO 0StopPlay_Success"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        m_log->clear();
        const Json record = only([&] { c.call(*m_reporter); });
        EXPECT_EQ(record["pri"], c.pri);
        std::vector<std::string> keys = {"code", "engine", "msg", "plan", "roomStr", "uid", "ver"};
        keys.insert(keys.end(), c.extraKeys.begin(), c.extraKeys.end());
        std::sort(keys.begin(), keys.end());
        EXPECT_EQ(keysOf(record["pridata"]), keys);
        EXPECT_EQ(record["pridata"]["uid"], 99U) << "the reporter's own user";
        EXPECT_EQ(messagesOf(c.name), std::vector<std::string>{c.logLine});
    }
}

TEST_F(RecordsTest, RoomRecordValuesKeepTheirWidthAndSign) {
    const Json join = only([&] { m_reporter->joinRoom({.roomStr = "room", .delay = 5'000'000'000ULL}); });
    EXPECT_EQ(join["pridata"]["delay"], 5'000'000'000ULL);
    const Json leave = only([&] { m_reporter->leaveRoom({.roomStr = "room", .delay = -1}); });
    EXPECT_EQ(leave["pridata"]["delay"], -1);
    const Json play =
        only([&] { m_reporter->startPlay({.type = 1, .senderId = 4294967296ULL, .roomStr = "r"}); });
    EXPECT_EQ(play["pridata"]["senderId"], 4294967296ULL);
    EXPECT_EQ(play["pridata"]["videoDelay"], 0U);
}

TEST_F(RecordsTest, LeavingARoomDropsOnlyThatRoomsSenders) {
    m_reporter->addRemoteUser("gone", 1, "s");
    m_reporter->addRemoteUser("kept", 2, "s");
    only([&] { m_reporter->leaveRoom({.roomStr = "gone", .senderRoomId = "gone"}); });
    ticks(15);
    const auto remote = ofPri(collect(), 351);
    ASSERT_EQ(remote.size(), 1U);
    EXPECT_EQ(remote[0]["pridata"]["roomStr"], "kept");
}

TEST_F(RecordsTest, ARecoveryReportsTheLastLossAndTheReconnectsSinceTheLastRecovery) {
    m_reporter->countReconnecting("");
    m_reporter->reportConnectionRecovered("room", "srv");  // no loss pending: nothing, the count stays
    m_reporter->reportConnectionLost("room", "srv", "first");
    m_reporter->reportConnectionLost("room", "srv", "second");
    m_reporter->countReconnecting("");
    m_reporter->countReconnecting("");
    m_reporter->reportConnectionRecovered("room", "srv");
    m_reporter->reportConnectionRecovered("room", "srv");
    const auto records = collect();
    const auto lost = ofPri(records, 361);
    const auto recovered = ofPri(records, 362);
    ASSERT_EQ(lost.size(), 2U);
    ASSERT_EQ(recovered.size(), 1U);
    EXPECT_EQ(keysOf(lost[1]["pridata"]),
              (std::vector<std::string>{"engine", "plan", "reason", "roomStr", "uid", "url", "ver"}));
    EXPECT_EQ(lost[1]["pridata"]["reason"], "second");
    const Json& p = recovered[0]["pridata"];
    EXPECT_EQ(p["count"], 3);
    EXPECT_TRUE(p["startTime"].is_number_unsigned() && p["endTime"].is_number_unsigned());
    EXPECT_GE(p["startTime"].get<std::uint64_t>(), lost[0]["ts"].get<std::uint64_t>());
    EXPECT_LE(p["startTime"].get<std::uint64_t>(), p["endTime"].get<std::uint64_t>());
    EXPECT_EQ(p["url"], "srv");
}

TEST_F(RecordsTest, StallRecordsFollowTheirKind) {
    const struct {
        int kind;
        int pri;
        bool carriesDuration;
    } cases[] = {{0, 345, false}, {1, 346, true}, {2, 347, false}, {3, 348, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        const Json record = only([&] {
            m_reporter->onRemoteJam({.roomStr = "room",
                                     .senderId = 6,
                                     .uid = 5,
                                     .jamKind = c.kind,
                                     .sessionId = "s",
                                     .streamId = "t",
                                     .timestampMs = 1234,
                                     .catonDur = 800});
        });
        EXPECT_EQ(record["pri"], c.pri);
        const Json& p = record["pridata"];
        EXPECT_EQ(p["timestamp"], "1234") << "a string of digits";
        EXPECT_EQ(p["uid"], 5U) << "the record's own user";
        EXPECT_EQ(p["senderId"], 6U);
        EXPECT_EQ(p.contains("catonDur"), c.carriesDuration);
    }
    EXPECT_EQ(messagesOf("onRemoteJam").back(), "INFO senderId:6 priType:348timestampInMs:1234");
    m_reporter->onRemoteJam({.roomStr = "room", .jamKind = 4});
    EXPECT_TRUE(collect().empty()) << "no such kind";
}

TEST_F(RecordsTest, EventRecordsReadTheirDetailByFamily) {
    const struct {
        int pri;
        int type;
        int subtype;
        const char* reason;
        const char* privdata;
    } cases[] = {
        {372, 4, 5, "active", R"({"reason":"active","state":"active"})"},
        {372, 1, 3, "r", R"({"reason":"r"})"},
        {372, 3, 3, "r", "{}"},
        {372, 12, 7, "x", "{}"},
        {373, 5, 1, "350", R"({"duration":350})"},
        {373, 5, 1, " -20ms", R"({"duration":-20})"},
        {373, 5, 1, "soon", "{}"},
        {373, 2, 1, "4294967296", R"({"senderId":4294967296})"},
        {373, 3, 9, "17", R"({"senderId":17})"},
        {373, 1, 2, "lost", R"({"reason":"lost"})"},
        {373, 1, 2, "", "{}"},
        {373, 12, 7, "x", "{}"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.pri) + " type " + std::to_string(c.type) + " reason " + c.reason);
        const EventReportInfo info{.sessionId = "s",
                                   .streamId = "t",
                                   .roomStr = "room",
                                   .type = c.type,
                                   .subtype = c.subtype,
                                   .reason = c.reason,
                                   .deviceName = "mic",
                                   .uid = 5};
        const Json record = only([&] {
            if (c.pri == 372) {
                m_reporter->reportStateEvent(info);
            } else {
                m_reporter->reportDurationEvent(info);
            }
        });
        const Json& p = record["pridata"];
        EXPECT_EQ(p["privdata"].dump(), c.privdata);
        EXPECT_EQ(p["type"], std::to_string(c.type));
        EXPECT_EQ(p["subtype"], std::to_string(c.subtype));
        EXPECT_EQ(p.contains("deviceName"), c.pri == 372);
        EXPECT_EQ(p["uid"], 5U);
    }
}

TEST_F(RecordsTest, TheStreamingRecordCarriesNoUser) {
    const Json record = only([&] {
        m_reporter->reportStreamingState({.url = "rtmp://x", .roomStr = "new", .state = 2, .errorCode = "0"});
    });
    EXPECT_EQ(record["pri"], 370);
    EXPECT_EQ(record["role"], 0);
    EXPECT_EQ(keysOf(record["pridata"]),
              (std::vector<std::string>{"engine", "errorCode", "plan", "roomStr", "state", "url", "ver"}));
}

TEST_F(RecordsTest, AFailedRequestCallsBackOnceThenLogsItsFailure) {
    m_collector.respond(500, "no");
    std::vector<int> statuses;
    const std::string url = m_collector.url("/auth");
    m_reporter->fullHttpPost("", url, 3, 3000, {{"userid", 1}}, [&](int status, const std::string& body) {
        statuses.push_back(status);
        EXPECT_EQ(body, "");
        EXPECT_TRUE(messagesOf("fullHttpPost").empty()) << "the callback comes first";
    });
    sync();
    EXPECT_EQ(statuses, std::vector<int>{-1});
    EXPECT_EQ(messagesOf("fullHttpPost"),
              std::vector<std::string>{"WARN fullpost failed, url=" + url + ", jsonbody={\"userid\":1}"});
}

TEST_F(RecordsTest, ARequestMadeOnTheWorkerIsOverWhenItReturns) {
    m_collector.respond(200, "fine");
    std::vector<std::string> steps;
    m_reporter->runOnWorkerForTesting([&] {
        m_reporter->fullHttpGet(m_collector.url("/x"), 1, 0,
                                [&](int, const std::string& body) { steps.push_back(body); });
        steps.push_back("returned");
    });
    EXPECT_EQ(steps, (std::vector<std::string>{"fine", "returned"}));
}

}  // namespace
