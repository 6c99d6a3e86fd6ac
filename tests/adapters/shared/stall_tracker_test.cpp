#include "adapters/shared/stall_tracker.h"

#include <gtest/gtest.h>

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
