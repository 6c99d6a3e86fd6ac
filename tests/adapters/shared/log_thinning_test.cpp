#include "adapters/shared/log_thinning.h"

#include <gtest/gtest.h>

#include <vector>

namespace corvane::adapters {
namespace {

TEST(EveryNth, LetsThroughTheFirstAndEveryNthAfterIt) {
    EveryNth counter(3);
    std::vector<int> passed;
    for (int event = 1; event <= 7; ++event) {
        if (counter.next()) {
            passed.push_back(event);
        }
    }
    EXPECT_EQ(passed, (std::vector<int>{1, 4, 7}));
}

TEST(EveryNth, NumbersTheEventsItCountsAndKeepsTheirTotal) {
    EveryNth counter(2);
    EXPECT_EQ(counter.total(), 0U);
    const EveryNth::Event first = counter.count();
    const EveryNth::Event second = counter.count();
    counter.next();
    EXPECT_EQ(first.number, 1U);
    EXPECT_TRUE(first.letThrough);
    EXPECT_EQ(second.number, 2U);
    EXPECT_FALSE(second.letThrough);
    EXPECT_EQ(counter.total(), 3U);
}

}  // namespace
}  // namespace corvane::adapters
