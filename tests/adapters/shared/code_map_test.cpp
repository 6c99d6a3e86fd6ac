#include "adapters/shared/code_map.h"

#include <gtest/gtest.h>

#include <array>

namespace corvane::adapters {
namespace {

TEST(CodeMap, FirstMatchingRowWinsAndTheFallbackCoversTheRest) {
    constexpr std::array<CodeRange, 2> table = {{{5, 5, 50}, {1, 10, 24}}};
    EXPECT_EQ(mapCode(table, 5, -1), 50);  // the single code before its range
    EXPECT_EQ(mapCode(table, 1, -1), 24);
    EXPECT_EQ(mapCode(table, 10, -1), 24);  // ranges are inclusive
    EXPECT_EQ(mapCode(table, 11, -1), -1);
    EXPECT_FALSE(findCode(table, 0).has_value());
}

}  // namespace
}  // namespace corvane::adapters
