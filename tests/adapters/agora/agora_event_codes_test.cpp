/*
 * Checks the tables that turn vendor error and warning numbers into the application's codes;
 * unlisted errors become 1, unlisted warnings no code.
 */
#include "adapters/agora/agora_event_codes.h"

#include <gtest/gtest.h>

namespace rtc {
namespace {

// Order decides where rows overlap: 1322 and 1323 lie between 1100 and 1360, which both give 24,
// yet they give 26 and 27. 1361 and 1604 lie just past their groups.
TEST(AgoraEventCodes, ErrorsMapByTheFirstMatchingRow) {
    struct Row {
        int vendor;
        int expected;
    };
    for (const Row& row :
         {Row{0, 0},      Row{101, 7},   Row{110, 7},   Row{109, 8},   Row{1003, 50}, Row{1004, 51},
          Row{1011, 26},  Row{1322, 26}, Row{1008, 27}, Row{1323, 27}, Row{1005, 24}, Row{1100, 24},
          Row{1360, 24},  Row{1361, 1},  Row{1500, 23}, Row{1603, 23}, Row{1604, 1},  Row{130, 1080},
          Row{461, 1060}, Row{3, 1},     Row{-5, 1}}) {
        EXPECT_EQ(agora_codes::mappedError(row.vendor), row.expected) << "vendor error " << row.vendor;
    }
}

TEST(AgoraEventCodes, OnlyFiveWarningsHaveACodeOfTheirOwn) {
    struct Row {
        int vendor;
        std::optional<int> expected;
    };
    for (const Row& row : {Row{1322, 26}, Row{1323, 27}, Row{103, 1051}, Row{104, 1050}, Row{106, 1050},
                           Row{105, std::nullopt}, Row{1000, std::nullopt}, Row{5, std::nullopt}}) {
        EXPECT_EQ(agora_codes::mappedWarning(row.vendor), row.expected) << "vendor warning " << row.vendor;
    }
}

}  // namespace
}  // namespace rtc
