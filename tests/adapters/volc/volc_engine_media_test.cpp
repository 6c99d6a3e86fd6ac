// Local and remote media control of the adapter of engine type 8: the vendor calls each operation
// makes, what it keeps for the next join, and what it refuses.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "adapters/volc/volc_fixture.h"

namespace corvane::test {
namespace {

// Media operations run against the simulated vendor engine and are judged by the vendor calls they
// make, their arguments as text, the values returned and the lines logged. callsOf isolates the
// calls of a single action, whereas vendorCalls searches the whole log by name, so tests count its
// result or take the last entry. Local mutes and subscription choices made before a join are kept
// and appear as arguments of joinRoom; remote mutes outside a room are forgotten. Tests that need
// a room call join(), which waits until the events of the join have been dealt with.
bool hasArg(const sim::control::Call& call, const std::string& arg) {
    return call.args.find(arg) != std::string::npos;
}

class VolcEngineMedia : public VolcTest {
  protected:
    // Joins the main room; the room object exists from here on, whatever the vendor reports later.
    // What the join's events do on the vendor's thread is done when it returns.
    void join() {
        ASSERT_TRUE(m_engine->joinRoom());
        // Without this, calls made on the vendor's thread by the join's events could fall in the
        // middle of what a test checks.
        sim::control::settle(simEngine());
    }

    // The names of the vendor calls made by `action`.
    std::vector<std::string> callsOf(const std::function<void()>& action) {
        // The log is not cleared but counted: with 5 calls before and 8 after, the last 3 are
        // returned. The action must therefore not reset the log, or the erase would run past its
        // end.
        const std::size_t before = sim::control::calls().size();
        action();
        std::vector<std::string> names = vendorCallNames();
        names.erase(names.begin(), names.begin() + static_cast<std::ptrdiff_t>(before));
        // The join's success, reported on the vendor's thread meanwhile, asks the room for its call id,
        // and a remote user's stream arriving meanwhile gets its sink.
        std::erase(names, "getCallId");
        std::erase(names, "setRemoteVideoSink");
        return names;
    }
};

TEST_F(VolcEngineMedia, WithoutTheVideoEngineEveryOperationFailsAndCallsNothing) {
    // Makes the adapter alone, without initEngine, so there is no vendor engine behind it.
    makeEngine();
    auto& engine = *m_engine;
    struct Row {
        const char* what;
        std::function<int()> call;
    };
    // The operations are wrapped to return int, so that one loop can check them; the volume
    // indication returns a bool, mapped here to 0 or -1.
    const std::vector<Row> rows{
        {"enableLocalAudio", [&] { return engine.enableLocalAudio(true); }},
        {"adjustRecordingSignalVolume", [&] { return engine.adjustRecordingSignalVolume(50); }},
        {"adjustPlaybackSignalVolume", [&] { return engine.adjustPlaybackSignalVolume(50); }},
        {"enableAudioVolumeIndication", [&] { return engine.enableAudioVolumeIndication(300) ? 0 : -1; }},
        {"enableLoopbackRecording", [&] { return engine.enableLoopbackRecording(true, "speakers"); }},
        {"enableLastmileTest", [&] { return engine.enableLastmileTest(); }},
        {"disableLastmileTest", [&] { return engine.disableLastmileTest(); }},
        {"setRemoteSubscribeFallbackOption", [&] { return engine.setRemoteSubscribeFallbackOption(1); }},
        {"setDefaultMuteAllRemoteAudioStreams",
         [&] { return engine.setDefaultMuteAllRemoteAudioStreams(true); }},
        {"setDefaultMuteAllRemoteVideoStreams",
         [&] { return engine.setDefaultMuteAllRemoteVideoStreams(true); }},
        {"playEffect", [&] { return engine.playEffect(1, "a.wav", 1, 1.0, 0.0, 100, true, 0); }},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(row.call(), -1) << row.what;
    }
    // These give no result to check, so the empty call log below is the evidence that they did
    // nothing.
    engine.muteLocalAudio(true);
    engine.muteRemoteVideo(7, true);
    engine.muteAllRemoteAudio(true);
    engine.setRemoteVolume(7, 50, nullptr);
    EXPECT_TRUE(sim::control::calls().empty());
    EXPECT_TRUE(messagesOf("enableLastmileTest").empty()) << "no line without a video engine";
}

TEST_F(VolcEngineMedia, LocalMutesBeforeTheJoinAreKeptAndPublishedByIt) {
    // Without a room there is nothing to publish to, so both mutes stay inside the adapter.
    EXPECT_TRUE(callsOf([&] {
                    m_engine->muteLocalAudio(true);
                    m_engine->muteLocalVideo(true);
                }).empty());
    join();
    const auto joins = vendorCalls("joinRoom");
    ASSERT_EQ(joins.size(), 1U);
    // The calls before the join are visible only here, in the arguments of the join itself.
    EXPECT_TRUE(hasArg(joins[0], "publishAudio=false, publishVideo=false")) << joins[0].args;

    // Inside the room the change takes effect at once through its own vendor call and need not
    // wait for another join.
    m_engine->muteLocalAudio(false);
    const auto publishes = vendorCalls("publishStreamAudio");
    ASSERT_FALSE(publishes.empty());
    EXPECT_TRUE(hasArg(publishes.back(), "publish=true")) << publishes.back().args;
}

TEST_F(VolcEngineMedia, RemoteMutesSwitchTheUsersStreamAndItsPlayFlag) {
    join();
    m_engine->muteRemoteVideo(77, true);
    m_engine->muteRemoteAudio(77, true);
    const auto unsubscribes = vendorCalls("unsubscribeStream");
    ASSERT_EQ(unsubscribes.size(), 2U);
    // Unsubscribing numbers video 2 and audio 1, which differs from pausing, checked further down.
    EXPECT_TRUE(hasArg(unsubscribes[0], "uid=77, type=2")) << unsubscribes[0].args;
    EXPECT_TRUE(hasArg(unsubscribes[1], "uid=77, type=1")) << unsubscribes[1].args;
    // Both flags are off, but the entry for the user remains: at() would throw if it had been
    // removed.
    EXPECT_EQ(m_engine->remoteStreams().at(77).to_ulong(), 0U);

    m_engine->muteRemoteVideo(77, false);
    const auto subscribes = vendorCalls("subscribeStream");
    ASSERT_EQ(subscribes.size(), 1U);
    EXPECT_TRUE(hasArg(subscribes[0], "uid=77, type=2")) << subscribes[0].args;
    // Only the video flag is tested; audio was muted above and has not been unmuted.
    EXPECT_TRUE(m_engine->remoteStreams().at(77).test(static_cast<std::size_t>(rtc::RemoteStream::Video)));

    // Muting everyone is one pause call for the whole room, not an unsubscribe for each user, yet
    // it must clear the flag of each known user too.
    m_engine->muteAllRemoteVideo(true);
    const auto pauses = vendorCalls("pauseAllSubscribedStream");
    ASSERT_EQ(pauses.size(), 1U);
    EXPECT_TRUE(hasArg(pauses[0], "type=1")) << pauses[0].args;  // pausing numbers video 1
    EXPECT_FALSE(m_engine->remoteStreams().at(77).test(static_cast<std::size_t>(rtc::RemoteStream::Video)));
}

TEST_F(VolcEngineMedia, RemoteMutesOutsideARoomKeepNothing) {
    m_engine->muteRemoteVideo(77, true);
    m_engine->muteAllRemoteAudio(true);
    // Unlike local mutes, these are not remembered, so the join that follows has nothing to apply.
    EXPECT_TRUE(m_engine->remoteStreams().empty());
    join();
    EXPECT_TRUE(vendorCalls("unsubscribeStream").empty()) << "the join does not mute that user";
}

TEST_F(VolcEngineMedia, VolumeProbeAndFallbackReachTheVendorWithTheirArguments) {
    struct Row {
        const char* call;
        std::function<void()> action;
        const char* args;
    };
    // A null room means the main room, 4711, while a given name is passed on. The fallback option
    // 7 reaches the vendor as 0, but 2 goes through unchanged.
    const std::vector<Row> rows{
        {"setRemoteAudioPlaybackVolume", [&] { m_engine->setRemoteVolume(7, 50, nullptr); },
         "room=4711, uid=7, volume=50"},
        {"setRemoteAudioPlaybackVolume", [&] { m_engine->setRemoteVolume(7, 60, "other"); },
         "room=other, uid=7, volume=60"},
        {"setCaptureVolume", [&] { m_engine->adjustRecordingSignalVolume(0); }, "index=0, volume=0"},
        {"setPlaybackVolume", [&] { m_engine->adjustPlaybackSignalVolume(80); }, "volume=80"},
        {"enableAudioPropertiesReport", [&] { m_engine->enableAudioVolumeIndication(300); },
         "intervalMs=300, spectrum=false, vad=true"},
        {"startNetworkDetection", [&] { m_engine->enableLastmileTest(); }, "uplink=true, uplinkKbps=0"},
        {"setRemoteSubscribeFallbackOption", [&] { m_engine->setRemoteSubscribeFallbackOption(7); },
         "option=0"},
        {"setRemoteSubscribeFallbackOption", [&] { m_engine->setRemoteSubscribeFallbackOption(2); },
         "option=2"},
    };
    for (const Row& row : rows) {
        // Requires exactly one vendor call for each action, so a second call of any other name
        // also fails.
        EXPECT_EQ(callsOf(row.action), std::vector<std::string>{row.call}) << row.call;
        const auto calls = vendorCalls(row.call);
        ASSERT_FALSE(calls.empty()) << row.call;
        // Some names appear in two rows, so the last call is the one that belongs to this row.
        EXPECT_TRUE(hasArg(calls.back(), row.args)) << calls.back().args;
    }
}

TEST_F(VolcEngineMedia, VendorResultsArePassedThroughAndLogged) {
    // force sets what the simulated vendor returns, so an unusual number such as -7 shows that the
    // result was passed on and not made up by the adapter.
    sim::control::force("startNetworkDetection", -7);
    EXPECT_EQ(m_engine->enableLastmileTest(), -7);
    EXPECT_EQ(messagesOf("enableLastmileTest"), std::vector<std::string>{"INFO ret = -7"});
    sim::control::force("setRemoteSubscribeFallbackOption", -3);
    EXPECT_EQ(m_engine->setRemoteSubscribeFallbackOption(9), -3);
    // The line shows the option as the caller gave it, 9.
    EXPECT_EQ(messagesOf("setRemoteSubscribeFallbackOption"),
              std::vector<std::string>{"INFO option = 9 nRet = -3"});
    sim::control::force("setCaptureVolume", -2);
    EXPECT_EQ(m_engine->adjustRecordingSignalVolume(500), -2);
    sim::control::force("stopNetworkDetection", -2);
    // Stopping the test differs from the others: it returns 0 although the vendor's result is -2.
    EXPECT_EQ(m_engine->disableLastmileTest(), 0);
}

TEST_F(VolcEngineMedia, LoopbackRecordingWaitsForARoomAndStartsInOrder) {
    // The -1 does not mean that the request is lost: it is kept, and the join below starts the
    // capture.
    EXPECT_EQ(m_engine->enableLoopbackRecording(true, nullptr), -1);
    EXPECT_TRUE(vendorCalls("startScreenAudioCapture").empty());
    join();
    EXPECT_EQ(vendorCalls("startScreenAudioCapture").size(), 1U)
        << "the join starts what was asked for before";
    // Stream index and channels have to be set before the capture starts, so the order of the
    // names is part of the check.
    EXPECT_EQ(callsOf([&] { EXPECT_EQ(m_engine->enableLoopbackRecording(true, "speakers"), 0); }),
              (std::vector<std::string>{"setScreenAudioStreamIndex", "setScreenAudioChannel",
                                        "startScreenAudioCapture"}));
    EXPECT_TRUE(hasArg(vendorCalls("setScreenAudioStreamIndex").back(), "index=0"));
    EXPECT_TRUE(hasArg(vendorCalls("setScreenAudioChannel").back(), "channels=2"));
    // Stopping is a single call and does not touch the index or the channels.
    EXPECT_EQ(callsOf([&] { EXPECT_EQ(m_engine->enableLoopbackRecording(false, nullptr), 0); }),
              std::vector<std::string>{"stopScreenAudioCapture"});
}

TEST_F(VolcEngineMedia, DefaultSubscriptionTakesEffectAtTheNextJoin) {
    // The empty list shows that no running subscription is changed; the choice waits for joinRoom.
    EXPECT_TRUE(callsOf([&] { EXPECT_EQ(m_engine->setDefaultMuteAllRemoteVideoStreams(true), 0); }).empty());
    join();
    // Only video is switched off: the default for audio stays true.
    EXPECT_TRUE(hasArg(vendorCalls("joinRoom").back(), "subscribeAudio=true, subscribeVideo=false"))
        << vendorCalls("joinRoom").back().args;
}

TEST_F(VolcEngineMedia, SubscribeOptionIsKeptBeforeInitialisation) {
    makeEngine();
    // Set before the vendor engine exists, so initEngine must not put the option back to its
    // default.
    m_engine->setSubscribeOption(false, true);
    initEngine();
    join();
    EXPECT_TRUE(hasArg(vendorCalls("joinRoom").back(), "subscribeAudio=false, subscribeVideo=true"))
        << vendorCalls("joinRoom").back().args;
}

TEST_F(VolcEngineMedia, UnsupportedOperationsWarnAndCallNothing) {
    EXPECT_TRUE(callsOf([&] {
                    EXPECT_EQ(m_engine->setRemoteUserPriority(7, 2), -1);
                    EXPECT_EQ(m_engine->enablePlayoutBlackNameDevice(true), -1);
                    EXPECT_EQ(m_engine->enableRecordingBlackNameDevice(true), -1);
                    m_engine->enableAudioDump(true);
                    // Unlike the operations above, this one returns 0 for both values, though it
                    // makes no vendor call either.
                    EXPECT_EQ(m_engine->enableLocalVideo(false), 0);
                    EXPECT_EQ(m_engine->enableLocalVideo(true), 0);
                }).empty());
    // The arguments are logged before the warning, and the complete list is compared, so no
    // further line may appear.
    EXPECT_EQ(messagesOf("setRemoteUserPriority"),
              (std::vector<std::string>{"INFO uid=7 userPriority=2",
                                        "WARN not support this function in volc wrapper"}));
    EXPECT_EQ(messagesOf("enableAudioDump"),
              std::vector<std::string>{"WARN not support this function in volc wrapper"});
}

TEST_F(VolcEngineMedia, EffectsPlayThroughTheMixingManager) {
    // Loop count 2 and position 250 go straight through. The flag before the position selects the
    // type: true gives 2 here, and false gives 0 in the next call.
    EXPECT_EQ(m_engine->playEffect(3, "ding.wav", 2, 1.0, 0.0, 100, true, 250), 0);
    EXPECT_EQ(m_engine->playEffect(4, nullptr, 1, 1.0, 0.0, 100, false, 0), 0);
    const auto mixes = vendorCalls("startAudioMixing");
    ASSERT_EQ(mixes.size(), 2U);
    EXPECT_TRUE(hasArg(
        mixes[0], "id=3, path=ding.wav, type=2, count=2, position=250, progressMs=0, syncToRecord=false"))
        << mixes[0].args;
    // A null file name reaches the vendor as an empty path, not as a null pointer.
    EXPECT_TRUE(hasArg(mixes[1], "id=4, path=, type=0")) << mixes[1].args;
}

TEST_F(VolcEngineMedia, CaptureSwitchStartsAndStopsTheMicrophone) {
    // Works without a room, and each switch must lead to one capture call and nothing else.
    EXPECT_EQ(callsOf([&] { EXPECT_EQ(m_engine->enableLocalAudio(false), 0); }),
              std::vector<std::string>{"stopAudioCapture"});
    EXPECT_EQ(callsOf([&] { EXPECT_EQ(m_engine->enableLocalAudio(true), 0); }),
              std::vector<std::string>{"startAudioCapture"});
}

}  // namespace
}  // namespace corvane::test
