#pragma once
// A fixture for tests of the log sink and its destinations: the library's data folder in a scratch
// folder, no log function, nothing collected yet (support/log_capture.h), and an uploader without
// its timer, all as at start-up again afterwards.

#include <gtest/gtest.h>

#include <string>

#include "support/scratch_folder.h"

namespace corvane::test {

class LogTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    // The default log folder inside the scratch data folder.
    std::string defaultLogFolder() const { return m_data / "Kestova/corertclog"; }

    ScratchFolder m_data;
};

}  // namespace corvane::test
