#include "common/settings.h"

#include <gtest/gtest.h>

namespace {

using corvane::settings::Setting;

TEST(Settings, TestsCanReplaceABuildValueAndRestoreIt) {
    const std::string built = corvane::settings::get(Setting::LogCollectorHost);
    corvane::settings::setForTesting(Setting::LogCollectorHost, "127.0.0.1");
    EXPECT_EQ(corvane::settings::get(Setting::LogCollectorHost), "127.0.0.1");
    corvane::settings::setForTesting(Setting::LogCollectorHost, built);
    EXPECT_EQ(corvane::settings::get(Setting::LogCollectorHost), built);
}

}  // namespace
