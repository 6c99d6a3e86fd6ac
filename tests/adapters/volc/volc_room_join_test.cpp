// What the main room and the channels of engine type 8 share when they join: the user and room
// configuration they hand the vendor, the reading of a join's extra information, and the record of
// a room error that refuses the join.
#include "adapters/volc/volc_room_join.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "support/log_capture.h"

namespace rtc {
namespace {

using corvane::test::LogCapture;

TEST(VolcRoomJoin, TheUserIsTheDecimalIdWithEmptyExtraInformation) {
    // The largest 32-bit unsigned id: formatted as a signed number it would read -1.
    const JoinUser user = joinUser(4294967295u);
    EXPECT_STREQ(user.info().uid, "4294967295");
    EXPECT_STREQ(user.info().extra_info, "");
}

TEST(VolcRoomJoin, TheConfigurationKeepsTheSubscriptionsAndPublishesNothingByItself) {
    // The profile 0 in the options has to lose to the 18 passed beside them. The two subscribe
    // flags differ so that an exchange of audio and video would be noticed.
    const bytertc::RTCRoomConfig config = joinRoomConfig(
        {.room_profile_type = 0, .is_auto_subscribe_audio = false, .is_auto_subscribe_video = true}, 18);
    EXPECT_EQ(config.room_profile_type, 18);
    EXPECT_FALSE(config.is_auto_publish_audio);
    EXPECT_FALSE(config.is_auto_publish_video);
    EXPECT_FALSE(config.is_auto_subscribe_audio);
    EXPECT_TRUE(config.is_auto_subscribe_video);
}

TEST(VolcRoomJoin, AJoinIsAcceptedWhenItBeganOrIsUnderWay) {
    EXPECT_TRUE(isAcceptedJoin(0));
    // The answer depends on the exact code and not on its sign: -2 is accepted while -1 is
    // refused, and so is the positive 1.
    EXPECT_TRUE(isAcceptedJoin(-2));
    EXPECT_FALSE(isAcceptedJoin(-1));
    EXPECT_FALSE(isAcceptedJoin(1));
}

TEST(VolcRoomJoin, ExtraInformationGivesTheJoinOnlyWithElapsedAndAKnownJoinType) {
    struct Case {
        const char* extra;
        std::optional<int> joinType;
        const char* line;  // the caller's line when the join is not told
    };
    // A value of the wrong type counts as missing, as "soon" shows. Text that is not JSON and a
    // null pointer end in the same warning about elapsed, so neither may crash the reader.
    const std::vector<Case> cases = {
        {R"({"elapsed":120,"join_type":0})", 0, nullptr},
        {R"({"elapsed":120,"join_type":1})", 1, nullptr},
        {R"({"elapsed":120,"join_type":2})", std::nullopt, "ERROR join_type is invalid 2"},
        {R"({"join_type":0})", std::nullopt, "WARN elapsed is null"},
        {R"({"elapsed":"soon","join_type":0})", std::nullopt, "WARN elapsed is null"},
        {R"({"elapsed":120})", std::nullopt, "WARN join_type is null"},
        {"not json", std::nullopt, "WARN elapsed is null"},
        {nullptr, std::nullopt, "WARN elapsed is null"},
    };
    LogCapture capture;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.extra ? c.extra : "null");
        // Emptied for each case, as several cases expect the same line and an earlier one would
        // otherwise satisfy a later case.
        LogCapture::clear();
        const std::optional<JoinFacts> facts = readJoinExtraInfo(c.extra);
        // Ends the test on a mismatch, so the optional read below is known to hold a value and
        // c.line is non-null whenever facts is empty.
        ASSERT_EQ(facts.has_value(), c.joinType.has_value());
        if (facts) {
            EXPECT_EQ(facts->elapsed, 120);
            EXPECT_EQ(facts->joinType, *c.joinType);
            continue;
        }
        bool found = false;
        for (const auto& line : LogCapture::lines()) {
            // Level and message are joined with a space and must equal the expected line in full;
            // other lines logged in the same case are tolerated.
            found = found || line.level + " " + line.message == c.line;
        }
        EXPECT_TRUE(found);
    }
}

TEST(VolcRoomJoin, OnlyARefusedJoinStateMakesAFailureRecord) {
    // The room state becomes part of the text, -1001 giving ErrorChannel_-1001, while code is 1
    // and delay and joinType are 0. State -1011 makes no record.
    const auto record = joinFailureRecord(-1001, "room-1", "call-1");
    ASSERT_TRUE(record.has_value());
    EXPECT_EQ(record->code, 1);
    EXPECT_EQ(record->msg, "ErrorChannel_-1001");
    EXPECT_EQ(record->roomStr, "room-1");
    EXPECT_EQ(record->sessionId, "call-1");
    EXPECT_EQ(record->delay, 0u);
    EXPECT_EQ(record->joinType, 0);
    EXPECT_FALSE(joinFailureRecord(-1011, "room-1", "call-1").has_value());
}

}  // namespace
}  // namespace rtc
