/*
 * Checks facts about the running machine by relations that hold on any host, since exact values
 * differ from one to the next.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <thread>

#include "platform/platform.h"

namespace {

namespace platform = corvane::platform;

TEST(PlatformMachineFacts, ReadsTheSystemsCounters) {
    const auto version = platform::osVersion();
    ASSERT_TRUE(version.has_value());
    EXPECT_GT(version->major, 0);

    const auto times = platform::systemTimes();
    ASSERT_TRUE(times.has_value());
    // Kernel time includes idle time, so subtracting idle from kernel cannot wrap below zero.
    EXPECT_GE(times->kernel, times->idle);
    EXPECT_GT(times->kernel + times->user, 0U);

    const auto memory = platform::memoryStatus();
    ASSERT_TRUE(memory.has_value());
    EXPECT_GT(memory->totalPhysical, 0U);
    EXPECT_LE(memory->loadPercent, 100U);
}

TEST(PlatformMachineFacts, SmbiosDataCarriesItsOwnTableLength) {
    const std::vector<std::uint8_t> data = platform::smbiosData();
    if (data.empty()) {
        GTEST_SKIP() << "the tables are not readable here";
    }
    ASSERT_GE(data.size(), 8U);
    std::uint32_t length = 0;
    // Visits bytes 7 down to 4, which hold the length with its lowest byte first. Bytes 10 02 00
    // 00 in hexadecimal give 0x210 = 528, so the whole block would be 536 bytes with its 8-byte
    // header.
    for (std::size_t i = 8; i-- > 4;) {
        length = length << 8 | data[i];
    }
    EXPECT_EQ(length, data.size() - 8);
}

#if defined(__i386__) || defined(__x86_64__)
TEST(PlatformMachineFacts, AnswersProcessorIdentification) {
    const platform::CpuidRegisters vendor = platform::cpuid(0);
    EXPECT_NE(vendor.ebx, 0U);
    EXPECT_EQ(platform::cpuid(0x7fffffff).eax, 0U);  // beyond the highest leaf
}
#endif

TEST(PlatformMachineFacts, ThreadIdsDiffer) {
    std::uint64_t other = 0;
    // Joining first makes the write to `other` visible here and leaves no race on it.
    std::thread([&] { other = platform::currentThreadId(); }).join();
    EXPECT_NE(other, platform::currentThreadId());
    EXPECT_NE(other, 0U);
}

}  // namespace
