#include <gtest/gtest.h>

#include <chrono>
#include <regex>
#include <set>

#include "diagnostics/system/system_info.h"

namespace {

TEST(WindowsVersion, NamesVersionsByPrefix) {
    const std::pair<std::string, std::string> cases[] = {
        {"5.1", "Windows XP"},       {"5.2", "Windows XP 64-Bit Edition"},
        {"6.0", "Windows Vista"},    {"6.1", "Windows 7"},
        {"6.2", "Windows 8"},        {"6.3", "Windows 8.1"},
        {"10.0", "Windows 10"},      {"0.0", "Windows-Unknown"},
        {"6.4", "Windows-Unknown"},  {"6.10", "Windows 7"},
        {"11.0", "Windows-Unknown"},
    };
    for (const auto& [number, name] : cases) {
        EXPECT_EQ(corvane::system::windowsVersionName(number), name) << number;
    }
}

TEST(WindowsVersion, TheRunningSystemGivesANumberAndAStableName) {
    EXPECT_TRUE(std::regex_match(getWindowsVersionNumber(), std::regex(R"(\d+\.\d+)")));
    EXPECT_EQ(getWindowsVersionName(), getWindowsVersionName());
}

TEST(Uuid, IsRandomVersionFourInLowercase) {
    const std::regex form("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}");
    std::set<std::string> seen;
    for (int i = 0; i < 100; ++i) {
        const std::string id = createUuidString();
        EXPECT_TRUE(std::regex_match(id, form)) << id;
        seen.insert(id);
    }
    EXPECT_EQ(seen.size(), 100U);
}

TEST(Clock, MillisecondsFollowTheSystemClock) {
    const auto before = std::chrono::duration_cast<std::chrono::milliseconds>(
                            std::chrono::system_clock::now().time_since_epoch())
                            .count();
    const std::uint64_t now = getCurrentTimeMs();
    const auto after = std::chrono::duration_cast<std::chrono::milliseconds>(
                           std::chrono::system_clock::now().time_since_epoch())
                           .count();
    EXPECT_GE(now, static_cast<std::uint64_t>(before));
    EXPECT_LE(now, static_cast<std::uint64_t>(after));
}

}  // namespace
