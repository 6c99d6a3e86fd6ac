/*
 * Looks up the loopback entry by its address in the platform layer's adapter list and checks its
 * mask and type.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/platform.h"

namespace {

namespace platform = corvane::platform;

// Windows leaves the loopback interface out of its adapter list.
TEST(PlatformMachineFacts, ListsTheLoopbackAdapter) {
    const auto adapters = platform::networkAdapters();
    ASSERT_TRUE(adapters.has_value());
    const auto loopback =
        std::find_if(adapters->begin(), adapters->end(),
                     [](const platform::NetworkAdapter& a) { return a.ipAddress == "127.0.0.1"; });
    // Stops the test here, because the end iterator must not be dereferenced below.
    ASSERT_NE(loopback, adapters->end());
    EXPECT_EQ(loopback->ipMask, "255.0.0.0");
    EXPECT_EQ(loopback->type, 24);
}

}  // namespace
