/*
 * Checks the processor load computed from successive time readings, and that the machine probes
 * give plausible values. Kernel time includes idle time, so the total is kernel plus user and the
 * busy share is what remains after idle. CpuLoadState carries the previous reading and the last
 * load from call to call.
 */
#include <gtest/gtest.h>

#include "diagnostics/system/system_info.h"

namespace {

using corvane::platform::SystemTimes;
using corvane::system::cpuLoadSince;
using corvane::system::CpuLoadState;

TEST(CpuLoad, IsTheBusyShareOfTheTimeSinceThePreviousReading) {
    CpuLoadState state;
    // The first reading measures from zero: 25 idle of 100.
    EXPECT_DOUBLE_EQ(cpuLoadSince(state, SystemTimes{.idle = 25, .kernel = 60, .user = 40}), 75.0);
    // Then 30 idle of 40 more.
    EXPECT_DOUBLE_EQ(cpuLoadSince(state, SystemTimes{.idle = 55, .kernel = 90, .user = 50}), 25.0);
}

TEST(CpuLoad, KeepsThePreviousValueWhenNoTimePassedOrTheReadingFailed) {
    CpuLoadState state;
    const SystemTimes reading{.idle = 50, .kernel = 80, .user = 20};
    ASSERT_DOUBLE_EQ(cpuLoadSince(state, reading), 50.0);
    EXPECT_DOUBLE_EQ(cpuLoadSince(state, reading), 50.0);
    EXPECT_DOUBLE_EQ(cpuLoadSince(state, std::nullopt), 50.0);
}

TEST(CpuLoad, StaysWithinZeroAndAHundred) {
    CpuLoadState state;
    EXPECT_DOUBLE_EQ(cpuLoadSince(state, SystemTimes{.idle = 200, .kernel = 50, .user = 50}), 0.0);
    // Clears the earlier reading, so that the result comes from lastLoad alone and shows that a
    // kept value is limited too.
    state = {};
    state.lastLoad = 250;
    EXPECT_DOUBLE_EQ(cpuLoadSince(state, std::nullopt), 100.0);
}

TEST(MachineProbes, GiveSaneValuesHere) {
    const double usage = getCpuUsage();
    EXPECT_GE(usage, 0.0);
    EXPECT_LE(usage, 100.0);
    EXPECT_GT(getTotalMemoryMB(), 0);
    // Integer division: the megabyte figure is the kilobyte figure rounded down.
    EXPECT_EQ(getTotalMemoryKB() / 1024, getTotalMemoryMB());
    EXPECT_GE(getMemoryLoad(), 0.0);
    EXPECT_LE(getMemoryLoad(), 100.0);
    EXPECT_EQ(getAudioPermission(), 1);
    EXPECT_EQ(getVideoPermission(), 1);
#if defined(__x86_64__) || defined(__i386__)
    EXPECT_FALSE(getCpuBrand().empty());
#endif
}

}  // namespace
