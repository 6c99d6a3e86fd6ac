/*
 * Tests the engine's life from creation to release, with its call log, raised events, log callback
 * and shutdown. Most tests use the fixture's ready engine and wait on its log, since callbacks
 * arrive on the engine's thread; the first builds bare engines to see calls refused before
 * initialisation. The log callback carries no context pointer, so its output goes to globals
 * shared across the process.
 */
#include <atomic>
#include <cstring>

#include "ttt_recorder.h"

namespace {

using ttttest::EngineTest;
namespace control = sim::control;

// The log callback is a plain function: what it receives goes here.
std::mutex logMutex;
std::vector<std::string> logLines;  // guarded by logMutex
// Atomic so that a test can compare counts without taking logMutex.
std::atomic<int> logCalls{0};

void collectLog(int, const char* text) {
    std::lock_guard lock(logMutex);
    // Makes a copy of the text, so the stored line does not rely on the pointer after the callback
    // returns.
    logLines.emplace_back(text);
    ++logCalls;
}

TEST(KestovaEngineLife, CallsNeedAnInitialisedEngineAndReleaseEndsIt) {
    control::reset();
    auto* engine = TTTRtc::IRtcEngine::createInstance();
    auto* second = TTTRtc::IRtcEngine::createInstance();
    ASSERT_NE(engine, nullptr);
    EXPECT_NE(second, engine);
    // Both engines are known to the simulation from creation, before either is initialised.
    EXPECT_EQ(control::engines().size(), 2u);
    EXPECT_EQ(engine->joinChannel("token", "room", "", 1), -TTTRtc::ERR_NOT_INITIALIZED);
    EXPECT_EQ(engine->createChannel("side"), nullptr);
    EXPECT_EQ(engine->initialize(nullptr), -TTTRtc::ERR_INVALID_ARGUMENT);
    // A default context has no event handler, and initialize refuses it just like a null one.
    TTTRtc::RtcEngineContext noHandler;
    EXPECT_EQ(engine->initialize(&noHandler), -TTTRtc::ERR_INVALID_ARGUMENT);
    int build = 0;
    EXPECT_NE(std::strlen(TTTRtc::IRtcEngine::getVersion(&build)), 0u);
    EXPECT_GT(build, 0);
    engine->release(false);
    second->release(true);
    EXPECT_TRUE(control::engines().empty());
    control::reset();
}

TEST_F(EngineTest, AJoinYieldsACallIdAndTheEchoUserWithSixtyFourBitIdsOnTheEngineThread) {
    // Above the 32-bit limit of 4,294,967,295: cut to 32 bits it would arrive as 705,032,827.
    constexpr TTTRtc::UserId kWide = 5'000'000'123LL;
    join("room", kWide);
    ASSERT_TRUE(log.waitFor("userJoined"));
    auto joined = log.named("joined");
    ASSERT_EQ(joined.size(), 1u);
    EXPECT_EQ(joined[0].channel, "room");
    EXPECT_EQ(joined[0].uid, kWide);
    EXPECT_FALSE(joined[0].bytes.empty());
    EXPECT_NE(joined[0].thread, std::this_thread::get_id());
    EXPECT_EQ(log.named("userJoined")[0].uid, static_cast<TTTRtc::UserId>(sim::kEchoUser));
    // The engine holds one room of its own at a time, so another join is refused until it leaves.
    EXPECT_EQ(engine->joinChannel("token", "other", "", 1), -TTTRtc::ERR_REFUSED);

    EXPECT_EQ(engine->leaveChannel(), 0);
    EXPECT_TRUE(log.waitFor("left"));
    EXPECT_EQ(engine->leaveChannel(), -TTTRtc::ERR_NOT_IN_CHANNEL);
}

TEST_F(EngineTest, CallsAreLoggedWithoutSecretsAndAForcedResultReplacesTheCall) {
    TTTRtc::RtcEngineContext context;
    context.eventHandler = &events;
    context.signalServer = "signal.example";
    context.configuration = "private-configuration";
    ASSERT_EQ(engine->initialize(&context), 0);
    control::force("joinChannel", -5);
    EXPECT_EQ(engine->joinChannel("private-token", "room", "{}", 7), -5);
    // A call whose result is forced is still logged with its arguments.
    EXPECT_TRUE(called("joinChannel", "channelName=room"));
    EXPECT_TRUE(called("initialize", "signalServer=signal.example"));
    // The forced call did nothing: the room is still free to join.
    join("room", 7);
    // The token and the configuration both contain the word private, so one search over every
    // logged argument catches either.
    for (const auto& call : control::calls()) {
        EXPECT_EQ(call.args.find("private"), std::string::npos) << call.name;
    }
}

TEST_F(EngineTest, RaisedEventsReachTheHandlerWithTheirArguments) {
    // Pairs a raised event with the log entry it must produce. In the first row, reason "402"
    // becomes first and kickTime "7200" becomes second; a kind with a single number leaves second
    // at 0.
    struct Case {
        sim::Event event;
        std::string entry;
        TTTRtc::UserId uid;
        long long first;
        long long second;
    };
    const Case cases[] = {
        {{.kind = "onUserKicked", .user = 42, .args = {{"reason", "402"}, {"kickTime", "7200"}}},
         "kicked",
         42,
         402,
         7200},
        {{.kind = "onError", .args = {{"err", "203"}, {"msg", "gone"}}}, "error", 0, 203, 0},
        {{.kind = "onConnectionStateChanged", .args = {{"state", "4"}, {"reason", "2"}}},
         "connection",
         0,
         4,
         2},
    };
    for (const auto& row : cases) {
        ASSERT_TRUE(control::raise(simId(), row.event)) << row.event.kind;
        ASSERT_TRUE(log.waitFor(row.entry)) << row.event.kind;
        // The newest entry, in case the log already held one of that name.
        auto got = log.named(row.entry).back();
        EXPECT_EQ(got.uid, row.uid) << row.event.kind;
        EXPECT_EQ(got.first, row.first) << row.event.kind;
        EXPECT_EQ(got.second, row.second) << row.event.kind;
        EXPECT_NE(got.thread, std::this_thread::get_id());
    }
    EXPECT_EQ(log.named("error")[0].channel, "gone");
    EXPECT_FALSE(control::raise(simId(), {.kind = "noSuchEvent"}));
}

TEST_F(EngineTest, TheLogCallbackHearsTheEngineOnItsThreadAndNothingAfterRelease) {
    {
        std::lock_guard lock(logMutex);
        // The lines are global, so any left by an earlier use would upset the exact count below.
        logLines.clear();
    }
    ASSERT_EQ(engine->setLogCallback(collectLog), 0);
    join("room", 3);
    ASSERT_TRUE(control::raise(simId(), {.kind = "log", .args = {{"level", "1"}, {"text", "raised line"}}}));
    // Both lines come from the engine's thread; settling makes sure they are in before they are
    // counted. The first is from the join and names the room but not the token.
    control::settle(simId());
    {
        std::lock_guard lock(logMutex);
        ASSERT_EQ(logLines.size(), 2u);
        EXPECT_NE(logLines[0].find("room"), std::string::npos);
        EXPECT_EQ(logLines[0].find("token"), std::string::npos);
        EXPECT_EQ(logLines[1], "raised line");
    }
    // Taken before the release so that the raises afterwards can still address this engine, and be
    // refused.
    const auto id = simId();
    const auto before = logCalls.load();
    const auto heard = log.size();
    release();
    EXPECT_FALSE(control::raise(id, {.kind = "log", .args = {{"text", "late"}}}));
    EXPECT_FALSE(control::raise(id, {.kind = "onError"}));
    EXPECT_EQ(logCalls.load(), before);
    EXPECT_EQ(log.size(), heard);
}

TEST_F(EngineTest, ReleaseWhileFramesFlowStopsEveryCallbackAndLeaksNothing) {
    join("room", 3);
    ttttest::Frames frames(log);
    ASSERT_EQ(engine->registerVideoFrameObserver(&frames), 0);
    // With the manual clock off, frames flow without advance, so the release below meets a running
    // stream.
    sim::control::setManualClock(false);
    ASSERT_TRUE(log.waitFor("render"));
    release();
    // Read after release has returned, so any callback still to come would raise the count.
    const auto heard = log.size();
    control::deliverMessage("room", 77, {1, 2, 3});
    sim::control::setManualClock(true);
    EXPECT_EQ(log.size(), heard);
    EXPECT_EQ(sim::liveCounts(), sim::LiveCounts{});
}

}  // namespace
