// The adapter of engine type 1 in the main room: joining, leaving, switching rooms, roles and
// publishing, as the vendor sees them.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <string>
#include <vector>

#include "adapters/agora/agora_fixture.h"
#include "support/tokens.h"

namespace corvane::test {
namespace {

using ::testing::ElementsAre;

// The vendor's join arguments are compared as one string, so this text has to match character for
// character. The size agrees with the encoder configuration expected below, but the bitrate of 350
// here is separate from the 200 expected there.
constexpr const char* kJoinInfo = R"(info={"owner":true,"width":320,"height":240,"bitrate":350})";

// The token's own user and attached token are what the vendor join must carry. roomToken("room-a",
// "vendor-a") leads to a joinChannel with token=vendor-a, channelId=room-a and uid=77, not the
// fixture's 4711 and 1234.
std::string roomToken(const std::string& roomId, const std::string& joinToken) {
    return makeToken({{"type", 1},
                      {"roomStr", roomId},
                      {"user", 77},
                      {"attachAppid", "token-app"},
                      {"attachToken", joinToken}});
}

// Builds the whole argument text that the simulation records for joinChannel. One changed
// separator or a different field order fails every comparison made through it.
std::string joinArgs(const std::string& token, const std::string& roomId, unsigned uid) {
    return "token=" + token + ", channelId=" + roomId + ", " + kJoinInfo + ", uid=" + std::to_string(uid);
}

// The vendor calls since the last reset, without the interface look-ups.
std::vector<std::string> callsWithoutLookups() {
    std::vector<std::string> names;
    for (const sim::control::Call& call : sim::control::calls()) {
        // The call id is also read by the join's event, on its own thread, when it comes first.
        if (call.name != "queryInterface" && call.name != "getCallId") {
            names.push_back(call.name);
        }
    }
    return names;
}

bool logged(const std::string& method, const std::string& message) {
    const std::vector<LogLine> lines = LogCapture::linesOf(method);
    // The message must be equal as a whole; a line that merely contains the text does not count.
    return std::any_of(lines.begin(), lines.end(),
                       [&](const LogLine& line) { return line.message == message; });
}

using AgoraRooms = AgoraTest;

TEST_F(AgoraRooms, JoinSetsUpTheRoomAndJoinsWithTheVendorToken) {
    ASSERT_EQ(m_engine->initWithToken(roomToken("room-a", "vendor-a").c_str(), nullptr), 0);
    // Drops the calls made by both initialisations, the fixture's and the one with the token, so
    // that the list below holds the join alone.
    sim::control::reset();

    EXPECT_TRUE(m_engine->joinRoom());

    // ElementsAre fixes the order and allows no extra call: role, encoder and parameters come
    // before joinChannel, and the data stream is made after it.
    EXPECT_THAT(callsWithoutLookups(),
                ElementsAre("setClientRole", "setVideoEncoderConfiguration",
                            "IRtcEngineParameter::setParameters", "IRtcEngineParameter::setParameters",
                            "IRtcEngineParameter::setParameters", "IRtcEngineParameter::setParameters",
                            "enableWebSdkInteroperability", "joinChannel", "createDataStream"));
    EXPECT_FALSE(vendorCalls("getCallId").empty());
    std::vector<std::string> parameters;
    for (const sim::control::Call& call : vendorCalls("IRtcEngineParameter::setParameters")) {
        parameters.push_back(call.args);
    }
    // The blanks around the values 200, 0 and 10 are part of the expected text.
    EXPECT_THAT(parameters, ElementsAre(R"(parameters={"che.audio.loopback.aggressiveness":2})",
                                        R"(parameters={"rtc.min_playout_delay": 200 })",
                                        R"(parameters={"rtc.remote_subscribe_fallback_option": 0 })",
                                        R"(parameters={"rtc.video.downMaxRetryTimes": 10 })"));
    EXPECT_EQ(vendorCalls("setVideoEncoderConfiguration")[0].args,
              "width=320, height=240, frameRate=10, bitrate=200, orientationMode=1");
    EXPECT_EQ(vendorCalls("enableWebSdkInteroperability")[0].args, "enabled=true");
    EXPECT_EQ(vendorCalls("joinChannel")[0].args, joinArgs("vendor-a", "room-a", 77));
    EXPECT_EQ(vendorCalls("createDataStream")[0].args, "reliable=false, ordered=false");
    EXPECT_FALSE(std::string(m_engine->getChannelCallId()).empty());
    EXPECT_EQ(m_engine->getChannelCallId(), m_engine->callId());
}

TEST_F(AgoraRooms, JoinGivesTheVendorBroadcasterOrAudience) {
    // Role 5 is neither 1 nor 2 and still reaches the vendor as 2, so whatever this table holds
    // besides 1 is joined as audience.
    const std::vector<std::pair<int, std::string>> cases = {{1, "role=1"}, {2, "role=2"}, {5, "role=2"}};
    for (const auto& [role, vendorRole] : cases) {
        SCOPED_TRACE(role);
        m_engine->setClientRole(static_cast<rtc::CLIENT_ROLE_TYPE>(role));
        // setClientRole calls the vendor itself. Without this reset, at(0) would find that call
        // and not the one made by joinRoom.
        sim::control::reset();
        m_engine->joinRoom();
        m_engine->leaveRoom();
        EXPECT_EQ(vendorCalls("setClientRole").at(0).args, vendorRole);
    }
}

TEST_F(AgoraRooms, ARefusedJoinStillSetsUpTheStreamAndIsLeftAtDestruction) {
    // The vendor's -2 turns the answer into false, yet the set-up runs on to createDataStream.
    sim::control::force("joinChannel", -2);

    EXPECT_FALSE(m_engine->joinRoom());
    EXPECT_EQ(vendorCalls("createDataStream").size(), 1U);
    EXPECT_TRUE(logged("rtc::AgoraRtcEngine::joinRoom", "joinRoom : 4711 with ret : -2"));

    // Only calls made by the destruction are to be counted. The adapter leaves the channel
    // although the join was refused, and the fixture's TearDown then resets a pointer that is
    // already empty.
    sim::control::reset();
    m_engine.reset();
    EXPECT_EQ(vendorCalls("leaveChannel").size(), 1U);
}

TEST_F(AgoraRooms, AnExplicitJoinKeepsTheStoredTokenUnlessGivenOne) {
    struct Case {
        const char* token;
        const char* joinedWith;
    };
    // The order of the rows matters: the first one stores "fresh", and the empty and the null
    // token after it must fall back on that.
    const std::vector<Case> cases = {{"fresh", "fresh"}, {"", "fresh"}, {nullptr, "fresh"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.token != nullptr ? c.token : "null");
        sim::control::reset();
        // Success is 1 here, not 0. The room and uid given in the call, room-x and 55, are used
        // instead of the fixture's.
        EXPECT_EQ(m_engine->joinRoomWithRealToken(c.token, "room-x", 55), 1);
        EXPECT_EQ(vendorCalls("joinChannel").at(0).args, joinArgs(c.joinedWith, "room-x", 55));
        m_engine->leaveRoom();
    }
}

TEST_F(AgoraRooms, LeaveAnswersWhetherTheVendorLeft) {
    m_engine->joinRoom();
    sim::control::force("leaveChannel", -3);
    EXPECT_FALSE(m_engine->leaveRoom());
    // The calls of the join are still in the list, so this only asks that both names occur, in
    // whatever order.
    EXPECT_THAT(callsWithoutLookups(), testing::IsSupersetOf({"stopPreview", "leaveChannel"}));
    EXPECT_TRUE(logged("rtc::AgoraRtcEngine::leaveRoom", "leaveRoom : 4711 ret:-3"));

    // The forced -3 was used up by the first leave, so a second round succeeds without a reset.
    m_engine->joinRoom();
    EXPECT_TRUE(m_engine->leaveRoom());
}

TEST_F(AgoraRooms, SwitchingLeavesFirstAndJoinsOnlyWithATokenThatReads) {
    m_engine->joinRoom();

    sim::control::reset();
    // A null token is turned away before the vendor is touched: no call at all, hence no leave
    // either.
    EXPECT_FALSE(m_engine->switchRoomWithToken(nullptr));
    EXPECT_TRUE(sim::control::calls().empty());

    // The leave comes before the token is read, so an unreadable token costs the user the old room
    // without a new one. The log gives the token's length, 11 characters for "not.a.token", and
    // not its text.
    EXPECT_FALSE(m_engine->switchRoomWithToken("not.a.token"));
    EXPECT_EQ(vendorCalls("leaveChannel").size(), 1U);
    EXPECT_TRUE(vendorCalls("joinChannel").empty());
    EXPECT_TRUE(
        logged("rtc::AgoraRtcEngine::switchRoomWithToken", "parse switch room token failed, token:11"));

    sim::control::reset();
    // The failed switch has already left the room, but the next one asks the vendor to leave again
    // before it joins with the room, user and token read from the new token.
    EXPECT_TRUE(m_engine->switchRoomWithToken(roomToken("room-b", "vendor-b").c_str()));
    EXPECT_THAT(callsWithoutLookups(), testing::Contains("leaveChannel"));
    EXPECT_EQ(vendorCalls("joinChannel").at(0).args, joinArgs("vendor-b", "room-b", 77));
}

TEST_F(AgoraRooms, ARoleIsStoredEvenWhenTheVendorRefusesIt) {
    sim::control::force("setClientRole", -5);
    EXPECT_FALSE(m_engine->setClientRole(rtc::CLIENT_ROLE_AUDIENCE));
    EXPECT_TRUE(logged("rtc::AgoraRtcEngine::setClientRole", "old role=1, new role=2, ret=-5"));

    // Clears the refused call, so that at(0) is the role which the join sends: the stored 2,
    // although the vendor had answered -5.
    sim::control::reset();
    m_engine->joinRoom();
    EXPECT_EQ(vendorCalls("setClientRole").at(0).args, "role=2");

    EXPECT_TRUE(m_engine->setClientRole(rtc::CLIENT_ROLE_BROADCASTER));
    // The join's own role call is recorded earlier, so the latest one is the one to read.
    EXPECT_EQ(vendorCalls("setClientRole").back().args, "role=1");
}

// The sent frame rate of the last local video statistics that reached the application.
class SentVideo : public rtc::IRTCEngineEventHandler {
  public:
    void onLocalVideoStats(rtc::LocalVideoStats stats) override { sentFrameRate = stats.sentFrameRate; }
    // The starting -1 tells "no statistics arrived" from a true rate of 0. It is atomic so that
    // the callback may come on another thread than the test's.
    std::atomic<int> sentFrameRate{-1};
};

TEST_F(AgoraRooms, PublishPutsBothStreamsOnAirAndUnpublishTakesThemOff) {
    struct Case {
        const char* name;
        std::function<int(rtc::AgoraRtcEngine&)> run;
        const char* muteArgs;
        const char* line;
        int sentFrameRate;  // in the statistics that follow: none while the video is off the air
    };
    // Unpublish goes first, so that publish has muted streams to bring back: the rate falls to 0
    // and then returns to 15.
    const std::vector<Case> cases = {
        {"unpublish", [](auto& e) { return e.unpublish(); }, "mute=true", "call unpublish, ret=0", 0},
        {"publish", [](auto& e) { return e.publish(); }, "mute=false", "call publish, ret=0", 15},
    };
    SentVideo video;
    // Takes the place of the fixture's handler. The old one is put back at the end because this
    // object dies with the test body, while the adapter lives until TearDown.
    m_engine->registerEventHandler(&video);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sim::control::reset();
        EXPECT_EQ(c.run(*m_engine), 0);
        EXPECT_THAT(callsWithoutLookups(), ElementsAre("muteLocalAudioStream", "muteLocalVideoStream"));
        EXPECT_EQ(vendorCalls("muteLocalAudioStream")[0].args, c.muteArgs);
        EXPECT_EQ(vendorCalls("muteLocalVideoStream")[0].args, c.muteArgs);
        EXPECT_TRUE(logged(std::string("rtc::AgoraRtcEngine::") + c.name, c.line));
        // Forgets the previous rate, so that a value left from the case before cannot pass for a
        // new one.
        video.sentFrameRate = -1;
        EXPECT_TRUE(sim::control::raise(simEngine(), sim::Event{.kind = "onLocalVideoStats"}));
        // The event has to be delivered before the rate is read.
        sim::control::settle(simEngine());
        EXPECT_EQ(video.sentFrameRate.load(), c.sentFrameRate);
    }
    m_engine->registerEventHandler(&m_events);
}

TEST_F(AgoraRooms, PublishAnswersTheVendorResultsTogether) {
    // One stream refuses at a time. The video's -2 comes out although the audio succeeded, and
    // then the audio's -5 although the video did, so neither result hides the other.
    sim::control::force("muteLocalVideoStream", -2);
    EXPECT_EQ(m_engine->publish(), -2);
    sim::control::force("muteLocalAudioStream", -5);
    EXPECT_EQ(m_engine->unpublish(), -5);
}

}  // namespace
}  // namespace corvane::test
