#pragma once
// A fixture for tests of the log sink and its destinations: the library's data folder in a scratch
// folder, no log function, and an uploader without its timer, all as at start-up again afterwards.
// Also a log function that keeps the lines it receives.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/scratch_folder.h"

namespace corvane::test {

// A log function that records every line it receives.
void recordLine(const char* line);
std::vector<std::string> recordedLines();
void forgetRecordedLines();

class LogTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The default log folder inside the scratch data folder.
    std::string defaultLogFolder() const { return m_data / "Kestova/corertclog"; }

    ScratchFolder m_data;
};

}  // namespace corvane::test
