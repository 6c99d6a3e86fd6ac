#include "adapters/shared/stall_tracker.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace corvane::adapters {
namespace {

TEST(StallTracker, DurationRunsFromTheUsersOwnStart) {
    StallTracker tracker;
    tracker.begin(7, 1000);
    tracker.begin(8, 1500);
    EXPECT_EQ(tracker.end(7, 1750), 750);
    EXPECT_FALSE(tracker.isStalled(7));
    EXPECT_TRUE(tracker.isStalled(8));
}

TEST(StallTracker, AnEndWithoutAStartCountsFromZeroAndLeavesNothing) {
    StallTracker tracker;
    EXPECT_EQ(tracker.end(7, 1750), 1750);
    EXPECT_FALSE(tracker.isStalled(7));
}

TEST(StallTracker, DurationIsTakenOnTheLow32BitsOfBothTimes) {
    StallTracker tracker;
    const std::int64_t start = 0x1'FFFF'FF00;  // wraps within the stall
    tracker.begin(7, start);
    EXPECT_EQ(tracker.end(7, start + 0x200), 0x200);
    // Without a start, only the low 32 bits of the end count.
    EXPECT_EQ(tracker.end(7, 0x5'0000'0010), 0x10);
}

class RemoteStalls : public ::testing::Test {
  protected:
    void report(unsigned uid, int stall) {
        m_tracker.update({.uid = uid,
                          .stall = stall,
                          .begin = [&](unsigned u, int ms) { note("begin", u, ms); },
                          .end = [&](unsigned u, int ms) { note("end", u, ms); }});
    }
    void note(const char* what, unsigned uid, int ms) {
        m_calls.push_back(std::string(what) + " " + std::to_string(uid) + " " + std::to_string(ms));
    }

    RemoteStallTracker m_tracker;
    std::vector<std::string> m_calls;
};

TEST_F(RemoteStalls, AStallRunsFromTheFirstReportWithStallTimeToTheFirstWithout) {
    report(7, 0);  // nothing runs yet
    report(7, 300);
    report(7, 400);
    report(7, 0);
    report(7, 0);
    EXPECT_EQ(m_calls, (std::vector<std::string>{"begin 7 300", "end 7 700"}));
    EXPECT_EQ(m_tracker.size(), 0u);
}

TEST_F(RemoteStalls, ReportsAreClampedToOneSecondAndNothingBelowZero) {
    report(7, 2500);
    report(7, -20);
    EXPECT_EQ(m_calls, (std::vector<std::string>{"begin 7 1000", "end 7 1000"}));
}

TEST_F(RemoteStalls, ForgettingAUserEndsItsStallSilently) {
    report(7, 100);
    report(8, 100);
    m_tracker.remove(7);
    report(7, 0);
    m_tracker.clear();
    report(8, 0);
    report(7, 50);  // a new stall begins
    EXPECT_EQ(m_calls, (std::vector<std::string>{"begin 7 100", "begin 8 100", "begin 7 50"}));
}

TEST(StallTracker, RecordKindsByMediaAndEdge) {
    const rtc::logReport::RemoteJamInfo identity{.roomStr = "r", .senderId = 7};
    struct Row {
        StallMedia media;
        bool began;
        int kind;
    };
    for (const Row& row : {Row{StallMedia::Video, true, 0}, Row{StallMedia::Video, false, 1},
                           Row{StallMedia::Audio, true, 2}, Row{StallMedia::Audio, false, 3}}) {
        const auto record = stallRecord(row.media, row.began, identity);
        EXPECT_EQ(record.jamKind, row.kind);
        EXPECT_EQ(record.roomStr, "r");
        EXPECT_EQ(record.senderId, 7u);
    }
}

}  // namespace
}  // namespace corvane::adapters
