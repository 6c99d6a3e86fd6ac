// The vendor fails one call at a time. The scripted call runs once with the first vendor call
// failing, then the second, and so on until a run makes no call that is set to fail: every run
// ends within its deadline and gives back every engine, frame and list it was handed.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "robustness/robustness_fixture.h"
#include "sim/control.h"
#include "sim/live.h"

namespace corvane::robustness {
namespace {

// A run of the call makes fewer vendor calls than this; the walk stops well before.
constexpr std::size_t kMostFailurePoints = 5000;

using VendorFaultsTest = RobustnessTest;

TEST_P(VendorFaultsTest, EveryVendorCallMayFailWithoutCrashHangOrLeak) {
    std::size_t walked = 0;
    for (; walked < kMostFailurePoints; ++walked) {
        sim::control::reset();
        sim::control::failCall(walked);
        const std::string what = "vendor call " + std::to_string(walked) + " failing";
        runCall(what.c_str());
        EXPECT_TRUE(sim::control::engines().empty()) << "a vendor engine is left with " << what;
        EXPECT_EQ(sim::liveCounts(), sim::LiveCounts{}) << "frames or lists are left with " << what;
        if (sim::control::failurePending()) {
            break;  // the run ended before the call set to fail
        }
    }
    EXPECT_GT(walked, 0U);
    EXPECT_LT(walked, kMostFailurePoints);
    std::printf("%s: %zu vendor failure points walked\n", engineCase().name, walked);
}

CORVANE_CONTRACT_SUITE(VendorFaultsTest);

}  // namespace
}  // namespace corvane::robustness
