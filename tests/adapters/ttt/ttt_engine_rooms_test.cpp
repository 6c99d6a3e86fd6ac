// The adapter of engine type 7 in the main room: what a join, a leave and a role change ask of the
// vendor, and what destruction does with a room still joined.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "adapters/ttt/ttt_fixture.h"
#include "diagnostics/system/system_info.h"
#include "support/tokens.h"

namespace corvane::test {
namespace {

bool hasArg(const sim::control::Call& call, const std::string& fragment) {
    return call.args.find(fragment) != std::string::npos;
}

// The names of the vendor calls from the first `from` on.
std::vector<std::string> namesFrom(const std::vector<std::string>& names, const std::string& from) {
    // If `from` was never called, find() gives the end and the result is empty, so a comparison
    // with an expected list fails plainly.
    return {std::find(names.begin(), names.end(), from), names.end()};
}

class TTTRooms : public TTTTest {
  protected:
    void SetUp() override {
        TTTTest::SetUp();
        initEngine();
    }
};

TEST_F(TTTRooms, AJoinSetsUpTheRoomThenJoinsAndOpensADataStream) {
    EXPECT_EQ(m_engine->joinStartMs(), 0) << "no join yet";
    // Taken before the join, so it is a lower bound for the start time that the join stores and
    // the last line of this test reads.
    const auto before = static_cast<std::int64_t>(getCurrentTimeMs());
    ASSERT_TRUE(m_engine->joinRoom());

    // Starting at setChannelProfile leaves out the calls made by the initialisation. The
    // comparison fixes the order as well: profile, role, mutes and encoder settings come before
    // joinChannel, the data stream and the stats interval after it.
    EXPECT_EQ(namesFrom(vendorCallNames(), "setChannelProfile"),
              (std::vector<std::string>{"setChannelProfile", "setClientRole", "muteLocalAudioStream",
                                        "muteLocalVideoStream", "setVideoEncoderConfiguration", "joinChannel",
                                        "createDataStream", "setStatsReportInterval"}));
    const sim::control::Call join = vendorCalls("joinChannel").at(0);
    EXPECT_TRUE(hasArg(join, "channelName=4711"));
    EXPECT_TRUE(hasArg(join, "uid=1234"));
    EXPECT_TRUE(hasArg(join, R"(info={"owner":true,"width":320,"height":240,"bitrate":350})"));
    EXPECT_TRUE(hasArg(vendorCalls("setClientRole").back(), "role=1"));
    EXPECT_TRUE(hasArg(vendorCalls("setStatsReportInterval").at(0), "intervalMs=500"));
    EXPECT_GE(m_engine->joinStartMs(), before);
}

TEST_F(TTTRooms, ARefusedJoinStillCountsAsInTheRoom) {
    // The refusal does not cut the join short. The data stream is still created and the stats
    // interval still set, one call each, although joinRoom() answers false.
    sim::control::force("joinChannel", -5);
    EXPECT_FALSE(m_engine->joinRoom());
    EXPECT_EQ(vendorCalls("createDataStream").size(), 1U);
    EXPECT_EQ(vendorCalls("setStatsReportInterval").size(), 1U);
    const std::vector<std::string> lines = messagesOf("joinRoom");
    ASSERT_FALSE(lines.empty());
    // rfind() with position 0 tests for a prefix. What follows in the line is left open, and the
    // whole line is printed on failure.
    EXPECT_EQ(lines.back().rfind("INFO joinRoom : 4711 with ret : -5;  create data stream ret:0", 0), 0U)
        << lines.back();

    // The destructor leaves the room that the refused join entered.
    m_engine.reset();
    EXPECT_EQ(vendorCalls("leaveChannel").size(), 1U);
}

TEST_F(TTTRooms, AnExplicitJoinWithoutATokenKeepsTheStoredOneAndTakesTheNewRoomAndUser) {
    // This join answers 1 when the vendor accepts, not the vendor's own 0.
    EXPECT_EQ(m_engine->joinRoomWithRealToken("", "other-room", 99), 1);
    const sim::control::Call join = vendorCalls("joinChannel").at(0);
    // The recorded call shows whether a token was given, not its text. An empty one was passed in,
    // so true means that the token stored at initialisation took its place.
    EXPECT_TRUE(hasArg(join, "token=true"));
    EXPECT_TRUE(hasArg(join, "channelName=other-room"));
    EXPECT_TRUE(hasArg(join, "uid=99"));
    EXPECT_EQ(m_engine->roomId(), "other-room");
}

TEST_F(TTTRooms, ALeaveStopsThePreviewAndAnswersAsTheVendorDid) {
    for (const int vendorResult : {0, -3}) {
        SCOPED_TRACE(vendorResult);
        // Each pass needs a join of its own, because the pass before has left the room. A leave
        // counts as done even when the vendor answered -3, or the second pass could not start
        // alike.
        m_engine->joinRoom();
        sim::control::force("leaveChannel", vendorResult);
        // The call list keeps growing across passes. Remembering its length here lets the
        // comparison cover just the calls of this leave.
        const std::size_t callsBefore = vendorCallNames().size();
        EXPECT_EQ(m_engine->leaveRoom(), vendorResult == 0);
        const std::vector<std::string> names = vendorCallNames();
        EXPECT_EQ(
            std::vector<std::string>(names.begin() + static_cast<std::ptrdiff_t>(callsBefore), names.end()),
            (std::vector<std::string>{"stopPreview", "leaveChannel"}));
    }
}

TEST_F(TTTRooms, ARoleIsKeptForTheNextJoinWhateverTheVendorSaid) {
    sim::control::force("setClientRole", -2);
    EXPECT_FALSE(m_engine->setClientRole(rtc::CLIENT_ROLE_AUDIENCE));
    // The log names the kept role, the wanted one and the vendor's result, so a change from 1 to 2
    // is written down with its refusal of -2.
    EXPECT_EQ(messagesOf("setClientRole"),
              std::vector<std::string>{"INFO roomid4711old role=1, new role=2, ret=-2"});

    m_engine->joinRoom();
    // The join sends role 2, so the adapter kept the audience role although setClientRole() had
    // answered false.
    EXPECT_TRUE(hasArg(vendorCalls("setClientRole").back(), "role=2"));
    // The forced refusal no longer applies by this call, so the same method now answers true.
    EXPECT_TRUE(m_engine->setClientRole(rtc::CLIENT_ROLE_BROADCASTER));
}

TEST_F(TTTRooms, PublishingIsNotTheAdaptersToDo) {
    const std::size_t callsBefore = vendorCallNames().size();
    EXPECT_EQ(m_engine->publish(), -1);
    EXPECT_EQ(m_engine->unpublish(), -1);
    EXPECT_EQ(messagesOf("publish"), std::vector<std::string>{"WARN publish  not implemented !!"});
    EXPECT_EQ(messagesOf("unpublish"), std::vector<std::string>{"WARN unpublish  not implemented !!"});
    // Both operations end in the adapter with -1 and a warning; the number of vendor calls is
    // unchanged.
    EXPECT_EQ(vendorCallNames().size(), callsBefore);
}

TEST_F(TTTRooms, DestructionDetachesEverythingAndLeavesOnlyARoomStillJoined) {
    struct Case {
        const char* name;
        bool leaveFirst;
        std::vector<std::string> expected;
    };
    // The two lists differ in stopPreview and leaveChannel. In the second case leaveRoom() has
    // already made those calls before the destruction, so repeating them would be an error.
    // Detaching the observers comes first and release last in both.
    const std::vector<Case> cases = {
        {"joined",
         false,
         {"registerVideoFrameObserver", "registerAudioFrameObserver", "disableAudio", "disableVideo",
          "stopPreview", "leaveChannel", "setLogCallback", "release"}},
        {"left",
         true,
         {"registerVideoFrameObserver", "registerAudioFrameObserver", "disableAudio", "disableVideo",
          "setLogCallback", "release"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The pass before has destroyed its engine, so each case builds and initialises a new one.
        makeEngine();
        initEngine();
        m_engine->joinRoom();
        if (c.leaveFirst) {
            m_engine->leaveRoom();
        }
        const std::size_t callsBefore = vendorCallNames().size();
        m_engine.reset();
        std::vector<std::string> names = vendorCallNames();
        // Drops the calls made before the destruction, so the joins and leaves that prepared the
        // case are not compared.
        names.erase(names.begin(), names.begin() + static_cast<std::ptrdiff_t>(callsBefore));
        // These calls are taken out wherever they occur, so the expected lists say nothing about
        // their number or place.
        names.erase(std::remove(names.begin(), names.end(), "setExternalAudioSource"), names.end());
        // The device managers give their vendor objects back first; their own tests cover that.
        names.erase(
            std::remove_if(names.begin(), names.end(),
                           [](const std::string& name) { return name.find("::") != std::string::npos; }),
            names.end());
        EXPECT_EQ(names, c.expected);
    }
}

TEST_F(TTTRooms, AChannelMayOutliveItsAdapter) {
    const std::string channelToken = makeToken(
        {{"type", 7}, {"roomStr", "side-1"}, {"user", 78}, {"appid", "app"}, {"token", "side-join"}});
    rtc::IRTCChannel* channel = keep(m_engine->initChannelToken(channelToken.c_str(), nullptr));
    ASSERT_NE(channel, nullptr);
    // The channel is still held when its adapter goes. Its release afterwards must not reach into
    // the destroyed adapter; there is no further check, and a crash or a sanitizer report is what
    // would fail the test.
    m_engine.reset();
    channel->release();
}

}  // namespace
}  // namespace corvane::test
