#include "diagnostics/telemetry/log_reporter.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <vector>

#include "diagnostics/telemetry/reporter_fixture.h"

namespace {

using corvane::test::keysOf;
using corvane::test::Reply;
using rtc::logReport::ErrorInfo;
using rtc::logReport::JoinRoomInfo;

class LogReporterTest : public corvane::test::ReporterTest {};

ErrorInfo anError(std::string room = "room-1") {
    return {.error = "-5",
            .errorMsg = "joinRoomWithoutToken",
            .module = "engineError",
            .roomStr = std::move(room),
            .uid = 5};
}

TEST_F(LogReporterTest, ARecordCarriesTheBaseKeysSortedWithTheirTypes) {
    start();
    m_reporter->setBizRole(3);
    m_reporter->reportError(anError());
    const auto records = collect();
    ASSERT_EQ(records.size(), 1U);
    const Json& r = records[0];
    EXPECT_EQ(keysOf(r),
              (std::vector<std::string>{"agent",    "appId", "arch", "bizRole", "cip", "cpu", "dev",
                                        "engineid", "lip",   "mem",  "net",     "os",  "pri", "pridata",
                                        "psId",     "ram",   "role", "serv",    "sip", "tid", "ts"}));
    EXPECT_EQ(r["agent"], "Kestova_Win32_V3.26.0.515");
    EXPECT_EQ(r["appId"], "app-1");
    EXPECT_EQ(r["psId"], "ps-1");
    EXPECT_EQ(r["bizRole"], 3);
    EXPECT_EQ(r["engineid"], 8);
    EXPECT_EQ(r["pri"], 371);
    EXPECT_EQ(r["serv"], 320);
    EXPECT_EQ(r["role"], 0);
    EXPECT_TRUE(r["net"] == 5 || r["net"] == 8);
    EXPECT_TRUE(r["ts"].is_number_unsigned());
    EXPECT_TRUE(r["ram"].is_number_integer());
    EXPECT_TRUE(r["cpu"].is_number() && r["mem"].is_number());
    EXPECT_EQ(r["tid"].get<std::string>().size(), 36U);
    EXPECT_EQ(r["cip"], "");
    EXPECT_EQ(r["sip"], "");
    const Json& p = r["pridata"];
    EXPECT_EQ(keysOf(p), (std::vector<std::string>{"engine", "error", "errorMsg", "module", "plan", "roomStr",
                                                   "uid", "ver"}));
    EXPECT_EQ(p["plan"], "7") << "the plan goes as text";
    EXPECT_EQ(p["uid"], 5U) << "the record's own user";
    EXPECT_EQ(p["engine"], "engine-x");
    EXPECT_EQ(p["ver"], "3.26.0.515");
}

TEST_F(LogReporterTest, TheBatchFlushesOnEvery15thUnforcedCallAndAForcedFlushKeepsTheCount) {
    start();
    m_reporter->reportError(anError());
    for (int tick = 1; tick <= 14; ++tick) {
        m_reporter->heartbeatTickForTesting();
        if (tick == 5) {
            m_reporter->flush();  // posts the pending record now
            m_reporter->reportError(anError());
        }
    }
    sync();
    EXPECT_EQ(m_collector.requests().size(), 1U);
    m_reporter->heartbeatTickForTesting();
    EXPECT_EQ(m_collector.requests().size(), 2U) << "the 15th unforced call flushes";
    EXPECT_EQ(messagesOf("sendToServer_zip").back(), "INFO Log size == 1");
}

TEST_F(LogReporterTest, AForcedFlushIsAwaitedUntilItsPostIsAnsweredAndNoLonger) {
    m_reporter->flush();
    EXPECT_TRUE(m_reporter->awaitForcedFlushes(std::chrono::milliseconds(0))) << "no worker yet";

    start();
    m_collector.respondWith(Reply::held(200));
    m_reporter->reportError(anError());
    m_reporter->flush();
    ASSERT_TRUE(m_collector.waitForRequests(1));
    EXPECT_FALSE(m_reporter->awaitForcedFlushes(std::chrono::milliseconds(20))) << "its reply is held";
    m_collector.releaseHeld();
    EXPECT_TRUE(m_reporter->awaitForcedFlushes(std::chrono::seconds(10)));

    // On the worker, a flush queued behind the running task cannot run while that task waits.
    bool answeredOnWorker = false;
    m_reporter->runOnWorkerForTesting([&] {
        std::thread([&] { m_reporter->flush(); }).join();
        answeredOnWorker = m_reporter->awaitForcedFlushes(std::chrono::seconds(10));
    });
    EXPECT_TRUE(answeredOnWorker);
}

TEST_F(LogReporterTest, AnEmptyBatchPostsNothingAndAFailedPostStillDropsTheBatch) {
    start();
    EXPECT_TRUE(collect().empty());
    EXPECT_EQ(messagesOf("sendToServer_zip"), std::vector<std::string>{"INFO Log size == 0"});
    EXPECT_EQ(m_collector.requests().size(), 0U);

    m_collector.respond(500);
    m_reporter->reportError(anError());
    collect();
    EXPECT_EQ(m_collector.requests().size(), 3U);
    EXPECT_EQ(messagesOf("sendToServer_zip").back(), "WARN LogReport post_zip failed!-------");
    m_collector.respond(200);
    m_log->clear();
    collect();
    EXPECT_EQ(messagesOf("sendToServer_zip"), std::vector<std::string>{"INFO Log size == 0"});
}

TEST_F(LogReporterTest, ABacklogAbove500BringsTheNextFlushForward) {
    start();
    for (int i = 0; i < 500; ++i) {
        m_reporter->reportError(anError());
    }
    for (int i = 0; i < 15; ++i) {
        m_reporter->backlogTickForTesting();
    }
    EXPECT_EQ(m_collector.requests().size(), 0U) << "500 records are no backlog";
    m_reporter->reportError(anError());
    for (int i = 0; i < 14; ++i) {
        m_reporter->backlogTickForTesting();
    }
    EXPECT_EQ(m_collector.requests().size(), 0U);
    m_reporter->backlogTickForTesting();
    EXPECT_EQ(m_collector.requests().size(), 1U);
}

TEST_F(LogReporterTest, NothingIsPostedBeforeInitWhileDirectSettersAlreadyCount) {
    bool called = false;
    m_reporter->setBaseInfo(1, "early", 1, 1, "e", "v", "", m_collector.url("/stream.gif"), "a", 1, false);
    m_reporter->reportError(anError());
    m_reporter->joinRoom(JoinRoomInfo{.roomStr = "room-1"});
    m_reporter->fullHttpPost("", m_collector.url("/auth"), 1, 3000, {},
                             [&](int, const std::string&) { called = true; });
    m_reporter->setRoomRole("room-1", 2);
    start();
    m_reporter->reportError(anError());
    const auto records = collect();
    ASSERT_EQ(records.size(), 1U) << "only the record made after init";
    EXPECT_EQ(records[0]["role"], 2);
    EXPECT_EQ(records[0]["psId"], "ps-1");
    EXPECT_FALSE(called);
    EXPECT_EQ(m_collector.requests().size(), 1U);
}

TEST_F(LogReporterTest, WithTelemetryDisabledRecordsAreDroppedAndRequestsNeverCallBack) {
    start(false);
    bool called = false;
    m_reporter->reportError(anError());
    m_reporter->joinRoom(JoinRoomInfo{.roomStr = "room-1"});  // tests the switch: no record at all
    m_reporter->fullHttpPost("", m_collector.url("/auth"), 1, 3000, {},
                             [&](int, const std::string&) { called = true; });
    m_reporter->flush();
    sync();
    EXPECT_EQ(messagesOf("sendToServer"), std::vector<std::string>{"INFO Log sender point invalid."});
    EXPECT_EQ(messagesOf("sendToServer_zip"), std::vector<std::string>{"INFO Log sender point invalid."});
    EXPECT_EQ(messagesOf("fullHttpPost"), std::vector<std::string>{"WARN error"});
    EXPECT_FALSE(called);
    EXPECT_EQ(m_collector.requests().size(), 0U);
}

TEST_F(LogReporterTest, ReleasePausesTheHeartbeatsAndDropsRoomStateUntilTheNextInit) {
    start();
    m_reporter->setHeartbeatEnabled(true);
    m_reporter->setRoomID("room-1");
    m_reporter->setRoomRole("room-1", 2);
    m_reporter->release();
    ticks(15);
    m_reporter->reportError(anError());
    auto records = collect();
    ASSERT_EQ(records.size(), 1U) << "records still collect; heartbeats do not";
    EXPECT_EQ(records[0]["role"], 0) << "room state dropped";
    EXPECT_EQ(messagesOf("release"), std::vector<std::string>{"INFO logReporter released!!!"});

    m_reporter->init({});
    m_reporter->setRoomID("room-1");
    ticks(15);
    records = collect();
    ASSERT_EQ(ofPri(records, 350).size(), 1U) << "ticking again after init";
}

TEST_F(LogReporterTest, CallsReturnPromptlyWhileTheCollectorHangs) {
    start();
    m_collector.respondWith(Reply::hang());
    m_reporter->reportError(anError());
    m_reporter->flush();
    ASSERT_TRUE(m_collector.waitForRequests(1));  // the worker now waits for a reply

    const auto begin = std::chrono::steady_clock::now();
    for (int i = 0; i < 100; ++i) {
        m_reporter->reportError(anError());
        m_reporter->joinRoom(JoinRoomInfo{.roomStr = "room-1"});
        m_reporter->setRoomID("room-1");
        m_reporter->setRoomRole("room-1", 1);
        m_reporter->setSessionId("s");
        m_reporter->setAudioOutputCount(i);
        m_reporter->setHeartbeatEnabled(true);
        m_reporter->addRemoteUser("room-1", 7, "s");
        m_reporter->flush();
        m_reporter->release();
        m_reporter->init({});
    }
    EXPECT_LT(std::chrono::steady_clock::now() - begin, std::chrono::seconds(2));
}

TEST_F(LogReporterTest, SettersFromManyThreadsMeetTheWorkerSafely) {
    start();
    m_reporter->setHeartbeatEnabled(true);
    std::vector<std::thread> callers;
    for (int t = 0; t < 4; ++t) {
        callers.emplace_back([this, t] {
            const std::string room = "room-" + std::to_string(t);
            for (int i = 0; i < 200; ++i) {
                m_reporter->setRoomID(room);
                m_reporter->setClientRole(i % 2 == 0, room);
                m_reporter->setPublishSubscribeAudioStates(room, i % 2);
                m_reporter->resetTraceId();
                m_reporter->countAudioClip();
                m_reporter->setExternalVideoFps(i);
                m_reporter->addChannel(room, "s");
            }
        });
    }
    for (int i = 0; i < 30; ++i) {
        m_reporter->heartbeatTickForTesting();
    }
    for (std::thread& caller : callers) {
        caller.join();
    }
    ticks(15);
    EXPECT_FALSE(ofPri(collect(), 350).empty());
}

}  // namespace
