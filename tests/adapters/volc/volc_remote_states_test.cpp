// The per-user remote stream rules that the main room and the channels share.
#include "adapters/volc/volc_remote_states.h"

#include <gtest/gtest.h>

#include <unordered_map>

namespace corvane::test {
namespace {

using rtc::BufferingChange;
using rtc::StateFollowUp;

// The two maps live as long as one test, so a mute or a state noted by one call is still there for
// the next, and no test sees another's users.
class RemoteStates : public ::testing::Test {
  protected:
    // Built afresh at each use, yet what one call writes is seen by the next, so the bundle refers
    // to the fixture's maps and does not copy them.
    rtc::RemoteMediaMaps maps() { return {.lastState = m_states, .wanted = m_wanted}; }

    std::unordered_map<unsigned, int> m_states;
    std::unordered_map<unsigned, bool> m_wanted;
};

TEST_F(RemoteStates, AMutedUsersAudioIsToldAsStoppedAndItsVideoNotAtAll) {
    rtc::setRemoteWanted(maps(), 7, false);
    // The same raw input, state 2 with reason 0, is rewritten to state 0 with reason 3 for the
    // muted user's audio.
    const rtc::RemoteStateReport audio = rtc::filterRemoteAudioState(maps(), 7, 2, 0);
    EXPECT_TRUE(audio.report);
    EXPECT_EQ(audio.state, 0);
    EXPECT_EQ(audio.reason, 3);
    EXPECT_FALSE(rtc::filterRemoteVideoState(maps(), 7, 2, 0).report);
    // Other states of a muted user, and every state of another user, are told as they come.
    EXPECT_TRUE(rtc::filterRemoteVideoState(maps(), 7, 1, 0).report);
    // User 8 has no entry in m_wanted, and a user without one counts as not muted, so state 2
    // passes through.
    EXPECT_EQ(rtc::filterRemoteAudioState(maps(), 8, 2, 6).state, 2);
}

TEST_F(RemoteStates, AStateIsCountedUnlessItCameFromAMuteHere) {
    rtc::filterRemoteAudioState(maps(), 7, 2, 0);
    // Reasons 3 and 4 mark a mute made here: states 0 and 1 that arrive with them leave the stored
    // 2 alone.
    rtc::filterRemoteAudioState(maps(), 7, 0, 3);
    rtc::filterRemoteAudioState(maps(), 7, 1, 4);
    EXPECT_EQ(rtc::lastRemoteState(maps(), 7), 2);
    // Audio and video write the same entry, so this video state replaces the 2 that audio left.
    rtc::filterRemoteVideoState(maps(), 7, 3, 1);
    EXPECT_EQ(rtc::lastRemoteState(maps(), 7), 3);
    EXPECT_EQ(rtc::lastRemoteState(maps(), 8), std::nullopt);
}

TEST_F(RemoteStates, BufferingOpensOnAFreezeOrFailureAndClosesOnDecoding) {
    std::unordered_map<unsigned, bool> buffering;
    // The order matters, as the map carries over from step to step: 3 opens, 4 and 1 leave it
    // open, 2 closes it, a second 2 finds nothing to close, and 4 opens it again.
    const std::pair<int, BufferingChange> steps[] = {
        {2, BufferingChange::None},    {3, BufferingChange::Started}, {4, BufferingChange::None},
        {1, BufferingChange::None},    {2, BufferingChange::Ended},   {2, BufferingChange::None},
        {4, BufferingChange::Started},
    };
    for (const auto& [state, change] : steps) {
        SCOPED_TRACE(state);
        EXPECT_EQ(rtc::updateVideoBuffering(buffering, 7, state), change);
    }
}

TEST(RemoteStateFollowUps, DecodingIsFollowedByAFirstFrameOrARestartByItsReason) {
    struct Row {
        int state;
        int reason;
        bool restartOnUnmute;
        StateFollowUp followUp;
    };
    // Reason 6 restarts whatever the flag says, while reason 4 does so just with restartOnUnmute
    // set. The last two rows show that a state other than 2 has no follow-up even with a reason
    // that otherwise would.
    const Row rows[] = {
        {2, 0, true, StateFollowUp::FirstFrame}, {2, 6, true, StateFollowUp::Restart},
        {2, 4, true, StateFollowUp::Restart},    {2, 4, false, StateFollowUp::None},
        {2, 6, false, StateFollowUp::Restart},   {2, 3, true, StateFollowUp::None},
        {1, 0, true, StateFollowUp::None},       {0, 6, true, StateFollowUp::None},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(::testing::Message() << row.state << "/" << row.reason << "/" << row.restartOnUnmute);
        EXPECT_EQ(rtc::followUpOf(row.state, row.reason, row.restartOnUnmute), row.followUp);
    }
}

}  // namespace
}  // namespace corvane::test
