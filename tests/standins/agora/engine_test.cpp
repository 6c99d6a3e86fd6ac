/*
 * Follows an engine from creation to release, and checks how calls are logged, forced to fail, and
 * answered by callbacks. The fixture tests drive a ready engine through its handler and log, while
 * the two life tests create and release their own and reset the simulator around that. Events can
 * arrive on the engine's thread, so tests wait for the last one they expect before they read the
 * earlier ones.
 */
#include <atomic>
#include <cstring>

#include "agora_recorder.h"

namespace {

using agoratest::EngineTest;
using agoratest::Log;
namespace control = sim::control;

// Searches the calls of all engines for a name and a piece of the argument text. The match is by
// substring, so "channelId=room" would also accept a channel named "room2".
bool logged(const std::string& name, const std::string& fragment) {
    for (const auto& call : control::calls()) {
        if (call.name == name && call.args.find(fragment) != std::string::npos) return true;
    }
    return false;
}

TEST(AgoraEngineLife, OneEngineUntilReleaseAndCallsNeedAnInitialisedEngine) {
    control::reset();
    auto* engine = createRtcEngine();
    ASSERT_NE(engine, nullptr);
    // Creating again before release hands back the same engine rather than a second one.
    EXPECT_EQ(createRtcEngine(), engine);
    EXPECT_EQ(engine->joinChannel("", "room", "", 1), -agora::rtc::ERR_NOT_INITIALIZED);
    EXPECT_EQ(engine->createChannel("side"), nullptr);
    // A refused initialize must leave the engine as it was, so that the next attempt can succeed.
    EXPECT_EQ(engine->initialize({.appId = ""}), -agora::rtc::ERR_INVALID_ARGUMENT);
    EXPECT_EQ(engine->initialize({.appId = "app"}), 0);
    int build = 0;
    EXPECT_NE(std::strlen(engine->getVersion(&build)), 0u);
    EXPECT_GT(build, 0);
    agora::rtc::IRtcEngine::release(false);
    EXPECT_TRUE(control::engines().empty());
    control::reset();
}

TEST_F(EngineTest, AJoinYieldsACallIdAndTheEchoUserOnTheEngineThread) {
    join("room", 7);
    char callId[128] = {};
    ASSERT_EQ(engine->getCallId(callId, sizeof callId), 0);
    EXPECT_NE(std::strlen(callId), 0u);

    // The connection event is the last of the three that are read below, so waiting for it covers
    // joined and userJoined as well.
    ASSERT_TRUE(log.waitFor("connection"));
    auto joined = log.named("joined");
    ASSERT_EQ(joined.size(), 1u);
    EXPECT_EQ(joined[0].channel, "room");
    EXPECT_EQ(joined[0].uid, 7u);
    EXPECT_NE(joined[0].thread, std::this_thread::get_id());
    EXPECT_EQ(log.named("userJoined")[0].uid, sim::kEchoUser);
    EXPECT_EQ(log.named("connection")[0].first, agora::rtc::CONNECTION_STATE_CONNECTED);
    // A join is refused while the engine is in a room, even when it names another room.
    EXPECT_EQ(engine->joinChannel("token", "other", "", 7), -agora::rtc::ERR_ALREADY_IN_USE);
}

TEST_F(EngineTest, EveryCallIsLoggedWithItsArgumentsAndAForcedResultReplacesTheCall) {
    control::force("joinChannel", -5);
    EXPECT_EQ(engine->joinChannel("token", "room", "{}", 7), -5);
    // Checked before the real join below, so this entry can come only from the forced call: a call
    // is logged even when its result is replaced.
    EXPECT_TRUE(logged("joinChannel", "channelId=room"));
    EXPECT_TRUE(logged("initialize", "appId=app"));
    // The forced call did nothing: the room is still free to join.
    join("room", 7);
    EXPECT_EQ(log.named("joined").size(), 1u);
}

TEST_F(EngineTest, ARaisedEventReachesTheHandlerWithItsArguments) {
    sim::Event error{.kind = "onError"};
    error.args.set("err", 1003).set("msg", "camera busy");
    ASSERT_TRUE(control::raise(simId(), error));
    // Without a "msg" field the handler's entry reads "(null)", which keeps a missing text
    // distinct from an empty one.
    sim::Event noText{.kind = "onError"};
    noText.args.set("err", 110);
    ASSERT_TRUE(control::raise(simId(), noText));
    sim::Event lost{.kind = "onConnectionStateChanged"};
    lost.args.set("state", 5).set("reason", 3);
    ASSERT_TRUE(control::raise(simId(), lost));

    // Events arrive in the order they were raised, so once the connection change is logged both
    // errors are too.
    ASSERT_TRUE(log.waitFor("connection"));
    auto errors = log.named("error");
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors[0].first, 1003);
    EXPECT_EQ(errors[0].text, "camera busy");
    EXPECT_EQ(errors[1].text, "(null)");
    EXPECT_EQ(log.named("connection")[0].second, 3);
}

TEST_F(EngineTest, AnUnregisteredHandlerIsNotCalled) {
    ASSERT_EQ(engine->unregisterEventHandler(&handler), 0);
    EXPECT_EQ(engine->unregisterEventHandler(&handler), -agora::rtc::ERR_NOT_FOUND);
    ASSERT_EQ(engine->joinChannel("token", "room", "", 7), 0);
    advance(1);
    EXPECT_TRUE(log.all().empty());
}

// A handler and observer that note any call made once release has returned. A second engine is
// then driven, so that the first one's threads had every chance to call.
TEST(AgoraEngineLife, NothingIsCalledAfterRelease) {
    struct Late : agora::rtc::IRtcEngineEventHandler, agoratest::Observer {
        explicit Late(Log& log) : Observer(log) {}
        void onUserJoined(agora::rtc::uid_t, int) override { note(); }
        void onRtcStats(const agora::rtc::RtcStats&) override { note(); }
        bool onCaptureVideoFrame(agora::media::VideoFrame&) override { return note(); }
        // Counts a call only after the flag is set, so callbacks that run before or during release
        // are allowed. Both fields are atomic because callbacks run on the engine's threads while
        // the test writes and reads them.
        bool note() {
            if (released) ++late;
            return true;
        }
        std::atomic<bool> released{false};
        std::atomic<int> late{0};
    };
    control::reset();
    Log log;
    Late late(log);
    auto* engine = createRtcEngine();
    ASSERT_EQ(engine->initialize({.eventHandler = &late, .appId = "app"}), 0);
    agora::rtc::InterfaceHolder<agora::media::IMediaEngine> media;
    ASSERT_TRUE(media.queryInterface(engine, agora::rtc::AGORA_IID_MEDIA_ENGINE));
    ASSERT_EQ(media->registerVideoFrameObserver(&late), 0);
    ASSERT_EQ(engine->joinChannel("token", "room", "", 7), 0);
    agora::rtc::IRtcEngine::release(false);
    // Set only once release has returned; setting it earlier would count calls that release is
    // still entitled to wait for.
    late.released = true;
    // Interfaces still held fail instead of reaching the released engine.
    EXPECT_EQ(media->registerVideoFrameObserver(nullptr), -agora::rtc::ERR_NOT_INITIALIZED);
    media.reset();

    control::setManualClock(true);
    auto* second = createRtcEngine();
    ASSERT_EQ(second->initialize({.appId = "app"}), 0);
    auto id = control::engines().back().id;
    // Runs 100 steps and waits for their deliveries, which gives a leftover thread of the first
    // engine time to make a late call.
    control::tick(id, 100);
    control::settle(id);
    agora::rtc::IRtcEngine::release(false);
    EXPECT_EQ(late.late, 0);
    control::reset();
}

}  // namespace
