/*
 * Checks that getLogDirectory creates its folder under the fixture's data folder on the first call
 * and returns the same path once the folder is there.
 */
#include "diagnostics/log/log_directory.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/log_fixture.h"
#include "support/scratch_folder.h"

namespace {

class LogDirectory : public corvane::test::LogTest {};

TEST_F(LogDirectory, CreatesTheDataFolderInsideTheApplicationDataFolder) {
    const std::string expected = m_data / "Kestova";
    EXPECT_EQ(getLogDirectory(), expected);
    EXPECT_TRUE(std::filesystem::is_directory(expected));
    EXPECT_EQ(getLogDirectory(), expected);  // and finds it again
}

}  // namespace
