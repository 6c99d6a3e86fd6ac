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

}  // namespace
}  // namespace corvane::adapters
